// Writes the seed inputs of the binary-file fuzz targets, made by the game's own savers:
//   vorlin_fuzz_seeds <folder>   makes <folder>/settings, <folder>/profile, <folder>/progress and
//                                <folder>/scenestate
// The settings and profile seeds are the files without their checksum, after the harness's mode byte
// (0: the harness adds the checksum); the progress seeds are whole files for the 4 x 3 fuzz picture;
// the scene-state seeds are records of the scene fuzz targets' object tree.
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "FuzzSupport.h"
#include "SceneFuzzFixture.h"
#include "app/TBufferBin.h"
#include "app/TMySettings.h"
#include "app/TUserInfo.h"

namespace fs = std::filesystem;

namespace {
void WriteSeed(const fs::path& file, const std::vector<uint8_t>& bytes, bool modeByte)
{
    fs::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    if (modeByte) out.put(0);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

std::vector<uint8_t> SettingsBytes(TMySettings& settings)
{
    TBufferBin stream;
    stream.WriteFloat(1.0f);
    stream.WriteBool(false);
    stream.WriteBool(false);
    stream.WriteInt32(settings.GetGameState());
    stream.WriteBool(settings.IsFullscreen());
    stream.WriteBool(settings.IsWidescreenOff());
    stream.WriteBool(settings.IsCustomCursor());
    settings.WriteUsersList(&stream);
    return stream.GetBytes();
}

std::vector<uint8_t> ProfileBytes(TUserInfo& user)
{
    TBufferBin stream;
    stream.WriteFloat(1.0f);
    user.Write(&stream);
    user.WriteExtra(&stream);
    return stream.GetBytes();
}

std::vector<uint8_t> SceneRecord(bool played)
{
    TGameSpace scene;
    scene.SetName("hall");
    auto tree = FuzzLoadObjectText(kFuzzObjectTree, &scene);
    if (played) {
        tree->SetPosition(33.5f, -7.0f, true);
        tree->SetClickCount(1);
        tree->MarkToolUsed(1, tree->GetToolEntries());
        tree->GetChildren()[0]->SetClickCount(3);
        tree->GetChildren()[0]->SetHintIndex(2);
        tree->GetChildren()[1]->Unlock();
    }
    TBufferBin stream;
    tree->SaveState(stream);
    return stream.GetBytes();
}
}  // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        fprintf(stderr, "usage: %s <seed folder>\n", argv[0]);
        return 2;
    }
    const fs::path out = fs::absolute(argv[1]);
    FuzzInit(false);

    TMySettings settings;
    WriteSeed(out / "settings" / "empty", SettingsBytes(settings), true);
    for (const char* name : {"Anna", "Bo", "Chidi with a long name"}) settings.AddUser(name);
    settings.SelectUser(1);
    WriteSeed(out / "settings" / "three-players", SettingsBytes(settings), true);

    TUserInfo user;
    WriteSeed(out / "profile" / "fresh", ProfileBytes(user), true);
    user.SetProperty("tutorial", "seen");
    user.AddProperty("tip", "fill");
    user.AddProperty("tip", "zoom");
    user.mDifficultyMode = 2;
    user.SetCurrentMode(1);
    user.AddScore(1234);
    user.GetCurrentModeProgress().mResults.resize(3);
    user.GetCurrentModeProgress().mResults[1] = {0, 95, 800, 3};
    WriteSeed(out / "profile" / "played", ProfileBytes(user), true);

    std::vector<uint8_t> progress = {3, 0, 0, 0};
    for (uint8_t cell : {0, 1, 1, 2, 255, 1, 2, 255, 2, 2, 0, 255}) progress.push_back(cell);
    WriteSeed(out / "progress" / "half-painted", progress, false);

    WriteSeed(out / "scenestate" / "as-loaded", SceneRecord(false), false);
    WriteSeed(out / "scenestate" / "played", SceneRecord(true), false);
    return 0;
}
