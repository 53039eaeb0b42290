// The whole game started on the shipped assets with one file missing, empty or damaged: start-up logs
// the file by name, goes on with that part's defaults, and the game runs; with files made to cost
// the most, it stays within its memory. And what a start finds after the last run was cut short:
// leftovers of killed saves, a second copy, a folder deleted while the game ran, a quit or a kill
// right after a finished picture.
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <utility>
#include <vector>

#include "PaintCellPoint.h"
#include "SettingsData.h"
#include "TGameStartTest.h"
#include "THeadlessTest.h"
#include "TestCaseName.h"
#include "app/AppGlobals.h"
#include "app/Constants.h"
#include "app/File.h"
#include "app/SaveSeeds.h"
#include "app/TBufferBin.h"
#include "app/TLog.h"
#include "app/TMySettings.h"
#include "app/TPlatform.h"
#include "app/TSettings.h"
#include "app/TUserInfo.h"
#include "gfx/Trajectory.h"
#include "gfx/font/TFontRegistry.h"
#include "puzzle/TBoardMahjong.h"
#include "puzzle/TLevelCatalogue.h"
#include "puzzle/TLevelInfoMosaic.h"
#include "puzzle/TPaintByNumber.h"
#include "screens/TGameShell.h"
#include "screens/TLevelCompleteWindow.h"
#include "screens/TMainMenu.h"
#include "screens/TMapWindow.h"
#include "screens/TRoomWindow.h"
#include "screens/TSelectUserWindow.h"
#include "ui/TMyButton.h"
#include "ui/TMyWindow.h"
#include "ui/TMyWindowManager.h"

namespace fs = std::filesystem;

namespace {
const fs::path kShipped = fs::path(VORLIN_SOURCE_DIR) / "assets";

enum class Bad { kMissing, kEmpty, kCut, kGarbage, kNestedTooDeep, kByteFlipped };

struct BadFileCase {
    const char* name;
    const char* file;  // under assets/, or "user:" + a name in the user folder
    Bad bad;
    // What shows that the part went on with its defaults; null when nothing simple does.
    bool (*defaults)();
};

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
// The sanitizers' quarantine and shadow memory grow by design; a peak measured under them says nothing.
constexpr bool kPeakMeasurable = false;
#else
constexpr bool kPeakMeasurable = true;
#endif
constexpr long kMostPeakKb = 512 * 1024;

class StartupFixture : public THeadlessTest {
protected:
    // The shipped assets, linked file by file, without the one under test.
    void MirrorShippedAssets(const std::string& except)
    {
        for (auto it = fs::recursive_directory_iterator(kShipped); it != fs::recursive_directory_iterator(); ++it) {
            const fs::path relative = fs::relative(it->path(), kShipped);
            const fs::path target = fs::path(mRoot) / "assets" / relative;
            if (relative == except) continue;
            if (it->is_directory())
                fs::create_directories(target);
            else
                fs::create_symlink(it->path(), target);
        }
    }
    // A settings file with one player, id 1, and that player's profile with its own volumes.
    void WriteOnePlayer()
    {
        {
            TMySettings settings;
            settings.AddUser("Ann");
            GetUserInfo()->mMusicVolume = 0.25f;
            ASSERT_TRUE(settings.SaveCurrentUser());
        }
        DestroyUserInfo();
    }
    // The play in a child, whose answer is the child's exit status: that status (-1 when the child
    // did not exit) and its peak resident size in kilobytes.
    static std::pair<int, long> RunInAChild(const std::function<int()>& play)
    {
        fflush(nullptr);
        const pid_t child = fork();
        if (child == 0) _exit(play());
        int status = 0;
        struct rusage usage = {};
        if (child < 0 || wait4(child, &status, 0, &usage) != child) return {-1, -1};
        return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, usage.ru_maxrss};
    }
    // The peak kept with the test's result, and under 512 MB where it can be measured.
    static void ExpectPeakUnder512MB(long peakKb)
    {
        RecordProperty("peak_kb", std::to_string(peakKb));
        if (kPeakMeasurable) {
            EXPECT_GT(peakKb, 0);
            EXPECT_LT(peakKb, kMostPeakKb) << "peak " << peakKb / 1024 << " MB";
        }
    }
    static constexpr double kSlowFrameMilliseconds = 100.0;  // the longest step a frame takes: fewer frames to draw

    // Through the fader, as the game changes screens.
    void ShowScreen(TMyWindow* screen)
    {
        TMyWindowManager* windows = TMyWindowManager::Instance();
        windows->SetScreen(screen, true, 1);
        for (int frame = 0; frame < 100 && (windows->IsFadeRunning() || windows->GetTopScreen() != screen); ++frame)
            RunFrames(1, kSlowFrameMilliseconds);
    }
    std::string Bytes(const std::string& good, Bad bad) const
    {
        switch (bad) {
        case Bad::kEmpty:
            return "";
        case Bad::kCut:
            return good.substr(0, good.size() / 2);
        case Bad::kGarbage:
            return std::string("\x89PNG\r\n\x1a\n\0\0\xff\xfe<<<>>>", 16) + std::string(200, '\x5a');
        case Bad::kNestedTooDeep: {
            std::string deep;
            for (int i = 0; i < 100000; ++i) deep += "<a>";
            return deep;
        }
        case Bad::kByteFlipped: {
            std::string flipped = good;  // in the middle: a picture's pixels
            flipped[flipped.size() / 2] = static_cast<char>(flipped[flipped.size() / 2] ^ 0x55);
            return flipped;
        }
        case Bad::kMissing:
            break;
        }
        return good;
    }

    TGameShell mShell;
};

class BadDataStartupTest : public StartupFixture, public ::testing::WithParamInterface<BadFileCase> {};

TEST_P(BadDataStartupTest, LogsTheFileAndPlaysOn)
{
    const BadFileCase& c = GetParam();
    const std::string file = c.file;
    const bool user = file.rfind("user:", 0) == 0;
    const std::string name = user ? file.substr(5) : file;
    MirrorShippedAssets(user ? "" : name);
    WriteOnePlayer();
    const std::string userPath = mUserFolder + "/" + name;
    const std::string good = user ? ReadWholeFile(userPath) : ReadWholeFile((kShipped / name).string());
    if (c.bad == Bad::kMissing) {
        if (user) {
            fs::remove(userPath);
        }
    } else if (user) {
        WriteUserFile(name, Bytes(good, c.bad));
    } else {
        WriteAssetFile(name, Bytes(good, c.bad));
    }

    ASSERT_EQ(StartApplication(&mShell), 0);
    EXPECT_EQ(RunFrames(60), 60) << "the game runs on";
    ASSERT_NE(TMyWindowManager::Instance()->GetTopScreen(), nullptr);
    bool named = false;
    for (const std::string& line : ReadLogLines()) named |= line.find(name) != std::string::npos;
    EXPECT_TRUE(named) << "a log line names " << name;
    if (c.defaults) {
        EXPECT_TRUE(c.defaults()) << "the defaults are in use";
    }
}

bool NoStages()
{
    return TLevelCatalogue::Instance()->GetStageCount(0) == 0 && TLevelCatalogue::Instance()->GetStageCount(1) == 0;
}
bool NoFonts()
{
    return TFontRegistry::Instance()->GetCount() == 0;
}
bool NoTrajectories()
{
    return GetTrajectoryStore()->GetLoadedCount() == 0;
}
bool NoPlayers()
{
    return gSettings->GetUserCount() == 0 && gSettings->GetCurrentUserIndex() == -1;
}
bool DefaultProfile()
{
    // The player is still there, with the volumes of a new profile.
    return gSettings->GetUserCount() == 1 && GetUserInfo()->mMusicVolume == 0.4f;
}
bool StagesLoaded()
{
    return TLevelCatalogue::Instance()->GetStageCount(0) > 0;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BadDataStartupTest,
    ::testing::Values(BadFileCase{"stages_missing", "stages.xml", Bad::kMissing, NoStages},
                      BadFileCase{"stages_cut", "stages.xml", Bad::kCut, NoStages},
                      BadFileCase{"stages_garbage", "stages.xml", Bad::kGarbage, NoStages},
                      BadFileCase{"stages_nested_too_deep", "stages.xml", Bad::kNestedTooDeep, NoStages},
                      BadFileCase{"interface_nested_too_deep", "ui/interface.xml", Bad::kNestedTooDeep, nullptr},
                      BadFileCase{"difficulty_empty", "settings.xml", Bad::kEmpty, StagesLoaded},
                      BadFileCase{"difficulty_cut", "settings.xml", Bad::kCut, StagesLoaded},
                      BadFileCase{"fonts_missing", "fonts.xml", Bad::kMissing, NoFonts},
                      BadFileCase{"fonts_garbage", "fonts.xml", Bad::kGarbage, NoFonts},
                      BadFileCase{"font_descriptor_garbage", "fonts/default.txt", Bad::kGarbage, nullptr},
                      BadFileCase{"font_image_cut", "fonts/default.png", Bad::kCut, nullptr},
                      BadFileCase{"sounds_missing", "sounds.xml", Bad::kMissing, nullptr},
                      BadFileCase{"sounds_cut", "sounds.xml", Bad::kCut, nullptr},
                      BadFileCase{"sound_file_garbage", "sounds/fillcell.ogg", Bad::kGarbage, nullptr},
                      BadFileCase{"music_file_garbage", "music/mainmenu.ogg", Bad::kGarbage, nullptr},
                      BadFileCase{"rewards_empty", "rewards.xml", Bad::kEmpty, nullptr},
                      BadFileCase{"rewards_cut", "rewards.xml", Bad::kCut, nullptr},
                      BadFileCase{"termins_missing", "termins.xml", Bad::kMissing, nullptr},
                      BadFileCase{"termins_cut", "termins.xml", Bad::kCut, nullptr},
                      BadFileCase{"interface_garbage", "ui/interface.xml", Bad::kGarbage, nullptr},
                      BadFileCase{"buy_garbage", "buy.xml", Bad::kGarbage, nullptr},
                      BadFileCase{"cursors_garbage", "cursors.xml", Bad::kGarbage, nullptr},
                      BadFileCase{"resources_garbage", "resources.xml", Bad::kGarbage, nullptr},
                      BadFileCase{"tilesets_garbage", "tilesets/tilesets.xml", Bad::kGarbage, nullptr},
                      BadFileCase{"trajectories_missing", "trajectories.dat", Bad::kMissing, NoTrajectories},
                      BadFileCase{"trajectories_empty", "trajectories.dat", Bad::kEmpty, NoTrajectories},
                      BadFileCase{"trajectories_cut", "trajectories.dat", Bad::kCut, NoTrajectories},
                      BadFileCase{"trajectories_garbage", "trajectories.dat", Bad::kGarbage, NoTrajectories},
                      BadFileCase{"settings_file_missing", "user:settings.dat", Bad::kMissing, NoPlayers},
                      BadFileCase{"settings_file_empty", "user:settings.dat", Bad::kEmpty, NoPlayers},
                      BadFileCase{"settings_file_cut", "user:settings.dat", Bad::kCut, NoPlayers},
                      BadFileCase{"settings_file_garbage", "user:settings.dat", Bad::kGarbage, NoPlayers},
                      BadFileCase{"profile_missing", "user:user1", Bad::kMissing, DefaultProfile},
                      BadFileCase{"profile_empty", "user:user1", Bad::kEmpty, DefaultProfile},
                      BadFileCase{"profile_cut", "user:user1", Bad::kCut, DefaultProfile},
                      BadFileCase{"profile_garbage", "user:user1", Bad::kGarbage, DefaultProfile}),
    [](const auto& info) { return std::string(info.param.name); });

// Files made as a hostile player would make them, to cost the most their kind can: lists nested or
// values repeated without end, a pipe or an endless device at a file's name, saves and pictures
// padded to 1.5 GB, pictures of 8000 x 8000, a backdrop room of hundreds of thousands of elements or
// naming one missing file 200,000 times, music of 20,000 chained links. The real game is started on
// them in a process of its own, shows the main menu with its backdrop and music and the stage map
// with its pictures, and shuts down: it ends with status 0, says each refusal in one line, and its
// peak resident size, as the kernel reports it for the ended process, stays under 512 MB. Files
// that do not bear on each other share a run, so that the table costs a few starts of the game.
using Maker = std::function<void(const std::string& path)>;

struct PlantedFile {
    std::string file;  // under assets/, or "user:" + a name in the user folder
    Maker make;
    std::vector<std::string> said;  // each in exactly one line of the log
};

struct CostlyFilesCase {
    const char* name;
    std::vector<PlantedFile> files;
};

void PrintTo(const CostlyFilesCase& c, std::ostream* out)
{
    *out << c.name;
}

class CostlyFilesTest : public StartupFixture, public ::testing::WithParamInterface<CostlyFilesCase> {
protected:
    // The whole game in a child: its exit status and its peak resident size in kilobytes.
    std::pair<int, long> PlayInAChild()
    {
        return RunInAChild([this] {
            int status = 2;
            if (StartApplication(&mShell) == 0) {
                ShowScreen(new TMainMenu());
                RunFrames(5, kSlowFrameMilliseconds);
                ShowScreen(new TMapWindow());
                RunFrames(5, kSlowFrameMilliseconds);
                status = TMyWindowManager::Instance()->GetTopScreen() ? 0 : 3;
            }
            StopApplication();
            return status;
        });
    }
};

constexpr int64_t kPadded = int64_t{3} << 29;  // 1.5 GB, sparse: no disk is used

TEST_P(CostlyFilesTest, AreSaidOnceEachAndThePeakStaysUnder512MB)
{
    const CostlyFilesCase& c = GetParam();
    MirrorShippedAssets("");
    WriteOnePlayer();
    for (const PlantedFile& planted : c.files) {
        const bool user = planted.file.rfind("user:", 0) == 0;
        const fs::path path =
            user ? fs::path(mUserFolder) / planted.file.substr(5) : fs::path(mRoot) / "assets" / planted.file;
        if (fs::is_symlink(path)) fs::remove(path);  // a link to the shipped file: never written through
        fs::create_directories(path.parent_path());
        planted.make(path.string());
    }

    const auto [status, peakKb] = PlayInAChild();
    EXPECT_EQ(status, 0) << "the game ran to its ordered shutdown";
    ExpectPeakUnder512MB(peakKb);
    const std::vector<std::string> lines = ReadLogLines();
    for (const PlantedFile& planted : c.files)
        for (const std::string& text : planted.said)
            EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                                    [&](const std::string& line) { return line.find(text) != std::string::npos; }),
                      1)
                << text;
    size_t logBytes = 0;
    for (const std::string& line : lines) logBytes += line.size() + 1;
    EXPECT_LT(logBytes, 64u << 10) << "the log does not grow with what a file repeats";
}

// A file of the source tree, as the fuzz targets' findings.
std::string SourceFile(const std::string& relative)
{
    return ReadWholeFile((fs::path(VORLIN_SOURCE_DIR) / relative).string());
}

void WriteFile(const std::string& path, const std::string& bytes)
{
    std::ofstream(path, std::ios::binary) << bytes;
}

// Writes what produce makes, when the case runs: some files are megabytes.
Maker Writes(std::function<std::string()> produce)
{
    return [produce = std::move(produce)](const std::string& path) { WriteFile(path, produce()); };
}

Maker WritesSource(const std::string& relative)
{
    return Writes([relative] { return SourceFile(relative); });
}

// What produce makes, or the saved file as the player left it, padded with a hole to the size.
Maker Padded(int64_t size, std::function<std::string()> produce = nullptr)
{
    return [size, produce = std::move(produce)](const std::string& path) {
        if (produce) WriteFile(path, produce());
        if (!fs::exists(path)) WriteFile(path, std::string(8, '\0'));
        fs::resize_file(path, size);
    };
}

// By doubling: a few copies of megabytes rather than a million small appends.
std::string Repeated(const std::string& unit, size_t times)
{
    std::string text;
    text.reserve(unit.size() * times);
    std::string block = unit;
    for (size_t left = times; left > 0; left >>= 1) {
        if (left & 1) text += block;
        if (left > 1) block += block;
    }
    return text;
}

// A backdrop room: its common keys, and what it holds.
std::string Backdrop(const std::string& commonKeys, const std::string& body)
{
    return "<room><Common name=\"mainmenu\" folder=\"textures/mainmenu/backdrop/\" " + commonKeys + "/>" + body +
           "</room>";
}

std::string Pockets(int pockets, int objects)
{
    std::string text = "<pockets>";
    for (int p = 0; p < pockets; ++p)
        text += "<pocket name=\"p" + std::to_string(p) + "\">" + Repeated("<object/>", size_t(objects)) + "</pocket>";
    return text + "</pockets>";
}

// One whole link of the decoder's own fuzz findings, then the pages that start a further link, to
// as many links as asked.
std::string ChainedOgg(int links)
{
    const std::string found = SourceFile("fuzz/regressions/vorbis/chained-17-links.ogg");
    constexpr size_t kFirstLink = 5345, kLinkStart = 58;
    return found.substr(0, kFirstLink) + Repeated(found.substr(0, kLinkStart), size_t(links - 1));
}

const char kHuge[] = "fuzz/regressions/texture/header-8000x8000.png";
const char kBackdrop[] = "textures/mainmenu/backdrop/";

std::vector<PlantedFile> MenuPicturesAndMusic()
{
    std::vector<PlantedFile> files{
        {std::string(kBackdrop) + "windmill.png",
         Padded(kPadded, [] { return SourceFile(kHuge); }),
         {"windmill.png is 8000 x 8000, 64000000 pixels"}},
        {std::string(kBackdrop) + "sun.jpg",
         [](const std::string& path) {
             fs::remove(fs::path(path).replace_extension(".png"));
             WriteFile(path, SourceFile("fuzz/regressions/texture/progressive-8000x8000.jpg"));
         },
         {"sun.jpg is 8000 x 8000, 64000000 pixels"}},
        {"music/mainmenu.ogg",
         Writes([] { return ChainedOgg(20000); }),
         {"mainmenu.ogg chains more than 16 streams: not played"}},
    };
    for (int strip = 1; strip <= 8; ++strip) {
        const std::string name = "flower" + std::to_string(strip) + ".png";
        files.push_back({kBackdrop + name, WritesSource(kHuge), {name + " is 8000 x 8000, 64000000 pixels"}});
    }
    return files;
}

// A room just inside the bound of its file, holding more than a room may: 200,000 mentions of a
// missing animation file, 40,000 effectors and 100 pockets of 300 objects, and 16 MB of
// animation files, each just inside the bound of its own file.
std::vector<PlantedFile> RoomAtItsBounds()
{
    std::string animFiles;
    for (int i = 1; i <= 8; ++i) animFiles += "a" + std::to_string(i) + ".xml,";
    std::vector<PlantedFile> files{
        {"mainmenu.xml",
         Writes([animFiles] {
             const std::string names = animFiles + "n.xml" + Repeated(",n.xml", 200000 - 1);
             return Backdrop("animfiles=\"" + names + "\"", Repeated("<effector/>", 40000) + Pockets(100, 300));
         }),
         {"the animation file n.xml is missing",
          "the animation file a2.xml would take the room and its files past 4 MB",
          "mainmenu.xml holds more than 4096 objects", "mainmenu.xml holds more than 4096 effectors"}},
    };
    // Half a million elements each, where the peak is measured; under the sanitizers the same bytes
    // of space, which parse at once.
    const std::string unit = kPeakMeasurable ? "<a/>" : "    ";
    for (int i = 1; i <= 8; ++i)
        files.push_back({"a" + std::to_string(i) + ".xml",
                         Writes([unit] { return "<anim>" + Repeated(unit, 499990) + "</anim>"; }),
                         {}});
    return files;
}

// Objects with frame lists of the most frames an object may have, plain ones and strips: each holds
// a megabyte of frames, 770 MB in all, where the room counts them together.
std::vector<PlantedFile> RoomOfFrameLists()
{
    return {{"mainmenu.xml",
             Writes([] {
                 const std::string listed = "texrects=\"0.0.1.1\" texw=\"1\" frames=\"65536\"";
                 return Backdrop("", "<Objects>" + Repeated("<object " + listed + "/>", 640) +
                                         Repeated("<object type=\"cadrobj\" w=\"1\" h=\"1\" " + listed + "/>", 64) +
                                         "</Objects>");
             }),
             {"mainmenu.xml holds more than 262144 frames: the rest are left out"}}};
}

// Video objects that play at once: sixteen of a clip of 4096 x 4096 frames (312 MB each when played),
// sixteen of 2048 x 2048 (78 MB each) and ten of one clip of 60 MB.
std::vector<PlantedFile> RoomOfClips()
{
    const std::string video = "<object type=\"video\" active=\"true\" loop=\"-1\" name=";
    return {
        {std::string(kBackdrop) + "huge.ogv",
         WritesSource("fuzz/regressions/video/frames-4096x4096.ogv"),
         {"the clip textures/mainmenu/backdrop/huge.ogv is 4096 x 4096, 16777216 pixels; a picture may have at "
          "most 8388608: not loaded"}},
        {std::string(kBackdrop) + "large.ogv",
         WritesSource("fuzz/regressions/video/frames-2048x2048.ogv"),
         {"the clip textures/mainmenu/backdrop/large.ogv is 2048 x 2048; with the "}},
        {std::string(kBackdrop) + "long.ogv",
         Padded(60 << 20, [] { return SourceFile("fuzz/regressions/video/pp-level-change-then-repeat.ogv"); }),
         {}},
        {"mainmenu.xml",
         Writes([video] {
             return Backdrop("", "<Objects>" + Repeated(video + "\"huge.ogv\"/>", 16) +
                                     Repeated(video + "\"large.ogv\"/>", 16) + Repeated(video + "\"long.ogv\"/>", 10) +
                                     "</Objects>");
         }),
         {}},
    };
}

// A picture of side x side pixels in two colours, as a PNG.
Maker WritesPicture(int side)
{
    return [side](const std::string& path) {
        SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, side, side, 32, SDL_PIXELFORMAT_ARGB8888);
        if (!surface) return;
        for (int y = 0; y < side; ++y)
            for (int x = 0; x < side; ++x)
                static_cast<uint32_t*>(surface->pixels)[y * surface->pitch / 4 + x] =
                    (x + y) % 2 ? 0xFF3366CCu : 0xFFCC9933u;
        IMG_SavePNG(surface, path.c_str());
        SDL_FreeSurface(surface);
    };
}

// 256 objects, each with a picture of its own of 64 x 64, drawn at 16 times its size: each copy
// kept at that size holds up to a million pixels.
std::vector<PlantedFile> RoomOfScaledPictures()
{
    std::vector<PlantedFile> files;
    std::string objects;
    for (int i = 0; i < 256; ++i) {
        const std::string name = "kept" + std::to_string(i);
        files.push_back({std::string(kBackdrop) + name + ".png", WritesPicture(64), {}});
        objects += "<object name=\"" + name + "\" x=\"" + std::to_string(i % 16 * 40) + "\" y=\"" +
                   std::to_string(i / 16 * 20) + "\" scale=\"16\"/>";
    }
    files.push_back(
        {"mainmenu.xml", Writes([objects] { return Backdrop("", "<Objects>" + objects + "</Objects>"); }), {}});
    return files;
}

// The pollen's numbers, no numbers at all or past any pixel: refused in one line, and the pollen
// rises with the values it had.
std::vector<PlantedFile> ParticlesPastAnyPixel()
{
    return {{"particles/pollen.ini",
             Writes([] {
                 std::string text = SourceFile("assets/particles/pollen.ini");
                 for (const auto& [key, value] :
                      std::vector<std::pair<std::string, std::string>>{{"fDirection", "nan"},
                                                                       {"fSpread", "nan"},
                                                                       {"fSpeedMin", "3e9"},
                                                                       {"fGravityMin", "-3e9"},
                                                                       {"fTangentialAccelMin", "3e9"},
                                                                       {"fSizeStart", "nan"}}) {
                     const size_t at = text.find("\n" + key + "=");
                     if (at == std::string::npos) continue;
                     const size_t end = text.find('\n', at + 1);
                     text.replace(at + 1, end - at - 1, key + "=" + value);
                 }
                 return text;
             }),
             {"pollen.ini: fDirection=nan, fSpread=nan, fSpeedMin=3e9, fGravityMin=-3e9, fTangentialAccelMin=3e9, "
              "fSizeStart=nan not numbers within 1e+06 either way: not used"}}};
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CostlyFilesTest,
    ::testing::Values(
        CostlyFilesCase{"font descriptors and the settings",
                        {{"fonts/default.txt",
                          WritesSource("fuzz/regressions/fontdesc/nested-lists.txt"),
                          {"fonts/default.txt line 1: Lists nest deeper than 32 levels"}},
                         {"fonts/small.txt",
                          WritesSource("fuzz/regressions/fontdesc/repeating-defines.txt"),
                          {"fonts/small.txt line 5: Value holds more than 4 MB"}},
                         {"fonts/button.txt",
                          [](const std::string& path) { mkfifo(path.c_str(), 0600); },
                          {"error load font file fonts/button.txt"}},
                         {"fonts/big.txt",
                          [](const std::string& path) { fs::create_symlink("/dev/zero", path); },
                          {"error load font file fonts/big.txt"}},
                         {"user:settings.dat",
                          Padded(kPadded),
                          {"settings.dat is 1610612736 bytes, more than such a file can be"}}}},
        CostlyFilesCase{
            "a player's saves",
            {{"user:user1", Padded(kPadded), {"user1 is 1610612736 bytes, more than such a file can be"}},
             {"user:1/apple.dat", Padded(kPadded), {"apple.dat is 1610612736 bytes, more than such a file can be"}}}},
        CostlyFilesCase{"the main menu's pictures and music", MenuPicturesAndMusic()},
        CostlyFilesCase{"a backdrop room at its bounds", RoomAtItsBounds()},
        // 300,000 effectors and 100 pockets of 4096 objects, grown to 63 MB.
        CostlyFilesCase{
            "a backdrop room past the bound of its file",
            {{"mainmenu.xml",
              Padded(63 << 20, [] { return Backdrop("", Repeated("<effector/>", 300000) + Pockets(100, 4096)); }),
              {"the XML file assets/mainmenu.xml is 66060288 bytes; one may be at most 2097152"}}}},
        CostlyFilesCase{"a backdrop room's frame lists", RoomOfFrameLists()},
        CostlyFilesCase{"a backdrop room's clips", RoomOfClips()},
        CostlyFilesCase{"a backdrop room's scaled pictures", RoomOfScaledPictures()},
        CostlyFilesCase{"particle numbers past any pixel", ParticlesPastAnyPixel()}),
    [](const auto& info) { return CaseName(info.param.name); });

class StartupGuardTest : public StartupFixture {
protected:
    // The real game started as a second copy on this test's user folder: its exit status, and what
    // it said on stderr in errors.
    int RunSecondCopy(std::string* errors = nullptr) const
    {
        const std::string errorFile = mRoot + "/second.err";
        const std::string command = "XDG_DATA_HOME='" + mRoot + "/data' SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy '" +
                                    VORLIN_GAME_PROGRAM + "' 2>'" + errorFile + "' >/dev/null";
        const int status = system(command.c_str());
        if (errors) *errors = ReadWholeFile(errorFile);
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    // The game started on a player, then its user folder deleted while it runs, and made again at
    // once when asked.
    void StartAndDeleteTheUserFolder(bool makeAgain)
    {
        MirrorShippedAssets("");
        WriteOnePlayer();
        ASSERT_EQ(StartApplication(&mShell), 0);
        EXPECT_EQ(RunFrames(10), 10);
        fs::remove_all(mUserFolder);
        if (makeAgain) fs::create_directories(mUserFolder);
    }
};

// Two copies of the game started at the same moment on one user folder, a few times over: however
// their starts interleave, the refused copy's line is in the log of the one that runs, after its
// truncation of the last run's log.
TEST_F(StartupGuardTest, TwoCopiesStartedTogetherKeepTheRefusedOnesLine)
{
    MirrorShippedAssets("");
    WriteOnePlayer();
    const std::string log = mUserFolder + "/log.txt";
    for (int trial = 0; trial < 3; ++trial) {
        WriteFile(log, "the last run's line\n");
        pid_t copies[2] = {-1, -1};
        for (pid_t& copy : copies) {
            copy = fork();
            if (copy == 0) {
                setenv("XDG_DATA_HOME", (mRoot + "/data").c_str(), 1);
                const int quiet = open("/dev/null", O_WRONLY);
                dup2(quiet, 1);
                dup2(quiet, 2);
                execl(VORLIN_GAME_PROGRAM, VORLIN_GAME_PROGRAM, static_cast<char*>(nullptr));
                _exit(127);
            }
            ASSERT_GT(copy, 0);
        }
        int status = 0;
        const pid_t first = waitpid(-1, &status, 0);
        ASSERT_TRUE(first == copies[0] || first == copies[1]);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 1) << "one copy is refused, trial " << trial;
        const pid_t running = first == copies[0] ? copies[1] : copies[0];
        // The one that runs has truncated its log once it has loaded the players.
        bool loaded = false;
        for (int wait = 0; wait < 400 && !loaded; ++wait) {
            for (const std::string& line : ReadLogLines()) loaded |= line == "load userinfo complete";
            if (!loaded) usleep(25000);
        }
        kill(running, SIGTERM);
        waitpid(running, &status, 0);
        EXPECT_TRUE(loaded) << "trial " << trial;
        const std::vector<std::string> lines = ReadLogLines();
        EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                                [](const std::string& line) {
                                    return line.find("Vorlin is already running for this user") != std::string::npos;
                                }),
                  1)
            << "trial " << trial;
        EXPECT_EQ(std::count(lines.begin(), lines.end(), "the last run's line"), 0) << "trial " << trial;
    }
}

// A level picture that announces 30000 x 30000 pixels: the map's thumbnail of it is refused from
// its header, and the map and the game go on.
TEST_F(StartupGuardTest, AHugeLevelPictureIsRefusedAndTheMapPlaysOn)
{
    MirrorShippedAssets("textures/pictures/stages/apple.png");
    std::string png("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR\0\0\x75\x30\0\0\x75\x30\x08\x03\0\0\0\0\0\0\0", 33);
    WriteAssetFile("textures/pictures/stages/apple.png", png);
    WriteOnePlayer();
    ASSERT_EQ(StartApplication(&mShell), 0);
    // Changed at once, the menu is ours to delete, as the fader's swap would.
    TMyWindow* menu = TMyWindowManager::Instance()->GetTopScreen();
    TMyWindowManager::Instance()->SetScreen(new TMapWindow(), true, 0);
    if (menu) {
        menu->Hide();
        delete menu;
    }
    EXPECT_EQ(RunFrames(60), 60);
    ShowScreen(new TMapWindow());  // its cards and previews again
    RunFrames(5, kSlowFrameMilliseconds);
    const std::vector<std::string> lines = ReadLogLines();
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                            [](const std::string& line) { return line.find("is 30000 x 30000") != std::string::npos; }),
              1)
        << "said once a run, however often the picture is asked for";
}

// Leftovers of saves killed before their rename are removed at start: the temporary names of the
// settings, of the profiles of the players in the list and of the pictures in their folders. Anything
// else is left alone, like what lies in a folder that no player owns or a folder with files in it.
TEST_F(StartupGuardTest, StartUpRemovesOnlyTheTemporaryFilesOfTheGamesOwnSaves)
{
    const std::vector<std::string> removed{"settings.dat.tmp", "user1.tmp3", "1/apple.dat.tmp", "1/cherries.dat.tmp9"};
    // Not the game's: a profile of no player, names the game keeps nowhere, folders of nobody.
    const std::vector<std::string> kept{"user2.tmp",       "photo.dat.tmp",     "notes.tmp",       "1/photo.tmp",
                                        "1/photo.dat.tmp", "1/apple.dat.tmp10", "2/apple.dat.tmp", "9/apple.dat.tmp"};
    MirrorShippedAssets("");
    WriteOnePlayer();
    for (const std::string& name : removed) WriteUserFile(name, "half a saved file");
    for (const std::string& name : kept) WriteUserFile(name, "a player's own file");
    WriteUserFile("1/apple.dat", std::string(8, '\xFF'));
    fs::create_directories(mUserFolder + "/user1.tmp");  // empty: nothing in it to keep
    fs::create_directories(mUserFolder + "/folder.tmp");
    WriteUserFile("1/apple.dat.tmp2/keep", "a player's own file");
    ASSERT_EQ(StartApplication(&mShell), 0);
    for (const std::string& name : removed) EXPECT_FALSE(fs::exists(mUserFolder + "/" + name)) << name;
    for (const std::string& name : kept) EXPECT_TRUE(fs::exists(mUserFolder + "/" + name)) << name;
    EXPECT_FALSE(fs::exists(mUserFolder + "/user1.tmp"));
    EXPECT_TRUE(fs::is_directory(mUserFolder + "/folder.tmp"));
    EXPECT_TRUE(fs::exists(mUserFolder + "/1/apple.dat"));
    EXPECT_TRUE(fs::exists(mUserFolder + "/1/apple.dat.tmp2/keep"));
    EXPECT_EQ(RunFrames(10), 10);
}

// A second copy of the game on the same user folder stops at once with its message on stderr and
// in the log; the first copy's log, files and saves are untouched.
TEST_F(StartupGuardTest, ASecondCopyOnTheSameFolderIsRefusedAndTheFirstPlaysOn)
{
    MirrorShippedAssets("");
    WriteOnePlayer();
    ASSERT_EQ(StartApplication(&mShell), 0);
    EXPECT_EQ(RunFrames(10), 10);
    const std::vector<std::string> before = ReadLogLines();
    // Nothing planted or deleted in the folder while the first copy runs turns the guard off.
    fs::create_symlink(mRoot + "/elsewhere", mUserFolder + "/vorlin.lock");

    std::string errors;
    EXPECT_EQ(RunSecondCopy(&errors), 1);
    EXPECT_NE(errors.find("Vorlin is already running for this user"), std::string::npos) << errors;

    const std::vector<std::string> after = ReadLogLines();
    ASSERT_GE(after.size(), before.size() + 1);
    EXPECT_TRUE(std::equal(before.begin(), before.end(), after.begin())) << "the first copy's log is kept";
    EXPECT_NE(after[before.size()].find("Vorlin is already running for this user"), std::string::npos);

    EXPECT_EQ(RunFrames(10), 10) << "the first copy plays on";
    gSettings->RenameCurrentUser("Bea");
    EXPECT_TRUE(gSettings->SaveSettings());
    TLog::Instance()->Write("after the second copy");
    const std::vector<std::string> last = ReadLogLines();
    EXPECT_EQ(last.back(), "after the second copy") << "the first copy still writes its log";
    TMySettings reread;
    ASSERT_TRUE(reread.LoadSettings());
    EXPECT_EQ(reread.GetUserName(0), "Bea");
}

// The user folder deleted while the game runs, and made again by the next frame or not: the running
// copy holds the folder at that path again at once, so that a second and a third copy started on it
// are refused as before, and its own saves go there.
class FolderMadeAgainTest : public StartupGuardTest, public ::testing::WithParamInterface<bool> {};

TEST_P(FolderMadeAgainTest, TheRunningCopyGuardsTheNewFolderToo)
{
    ASSERT_NO_FATAL_FAILURE(StartAndDeleteTheUserFolder(GetParam()));
    EXPECT_EQ(RunFrames(1), 1);
    ASSERT_TRUE(fs::is_directory(mUserFolder));
    EXPECT_TRUE(fs::is_directory(mUserFolder + "/" + gSettings->GetCurrentUserIdText()))
        << "with the player's folder, where the pictures are saved";
    const std::vector<std::string> lines = ReadLogLines();
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                            [](const std::string& line) { return line.find("was made again") != std::string::npos; }),
              1)
        << "the log goes on in the new folder";
    EXPECT_EQ(RunSecondCopy(), 1) << "a second copy is refused";
    EXPECT_EQ(RunSecondCopy(), 1) << "and a third";
    EXPECT_EQ(RunFrames(10), 10);
    EXPECT_TRUE(gSettings->SaveSettings());
    TMySettings reread;
    ASSERT_TRUE(reread.LoadSettings());
    EXPECT_EQ(reread.GetUserName(0), "Ann") << "the running copy saves into the new folder";
}

INSTANTIATE_TEST_SUITE_P(Cases, FolderMadeAgainTest, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "made_again_at_once" : "left_deleted"; });

// Another copy took the folder made again before this one's next frame: from then on this copy
// saves nothing there, so that the two never write over each other.
TEST_F(StartupGuardTest, ACopyWhoseFolderAnotherCopyTookSavesNothingMore)
{
    ASSERT_NO_FATAL_FAILURE(StartAndDeleteTheUserFolder(true));
    const int other = open(mUserFolder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);  // the other copy's hold
    ASSERT_GE(other, 0);
    ASSERT_EQ(flock(other, LOCK_EX | LOCK_NB), 0);
    EXPECT_EQ(RunFrames(10), 10) << "the game plays on";
    gSettings->SaveSettings();
    gSettings->Save();
    FinishSavedFiles();
    EXPECT_TRUE(fs::is_empty(mUserFolder)) << "nothing of this copy's reaches the other's folder";
    close(other);
}

// The last picture of the first stage finished, then the game quit normally, told to end (SIGTERM,
// as a logout or kill does) or killed half a second later, while the picture's message still shows
// and before the level-complete window: the next start finds its score and stars in the profile,
// and the map opens the second stage for it.
enum class GameEnd { kQuit, kTerminated, kKilled };

class QuitAfterPictureTest : public StartupGuardTest, public ::testing::WithParamInterface<GameEnd> {
protected:
    static constexpr int kPictureLevel = 7;

    // Starts the game on a player whose first stage is finished but for its last picture, painted
    // but for one cell, and paints that cell on the board; then plays half a second. Empty when
    // all went as planned, else what did not.
    std::string FinishTheLastPicture();
    std::string PreparePlayer();
    std::string OpenTheBoard();

    int mColumn = -1;  // the cell left to paint
    int mRow = -1;
    int32_t mStars = 0;  // what the board counted for the picture
};

std::string QuitAfterPictureTest::PreparePlayer()
{
    TUserInfo* user = GetUserInfo();
    for (int level = 0; level < kPictureLevel; ++level) {
        LevelProgress_t* result = FindLevelResult(*user, 0, level, 0);
        if (!result) return "the profile keeps no result for level " + std::to_string(level);
        result->mBestScore = 100;
        result->mBestStars = 1;
    }
    user->GetCurrentModeProgress().mCurrentStage = 0;
    user->GetCurrentModeProgress().mCurrentLevel = kPictureLevel;
    user->mDifficultyMode = 0;
    MarkTipsSeen();
    if (!gSettings->SaveCurrentUser()) return "the profile was not saved";

    const TLevelInfoMosaic* level = TLevelCatalogue::Instance()->GetMosaicLevel(0, kPictureLevel, 0);
    if (!level) return "no picture at stage 0 level 7";
    TPaintByNumber model;
    if (!model.Load(1, "textures/" + level->mFileName, "1")) return "the picture did not load";
    TBufferBin progress;
    progress.WriteInt32(0);
    for (int row = 0; row < model.GetRows(); ++row)
        for (int column = 0; column < model.GetColumns(); ++column) {
            const TPaintByNumberItem* cell = model.GetCell(column, row);
            const bool last = mColumn < 0 && cell->mVisible && cell->mCorrectColor == 0;
            if (last) {
                mColumn = column;
                mRow = row;
            }
            progress.WriteByte(cell->mVisible && !last ? cell->mCorrectColor : TPaintByNumberItem::kUnpainted);
        }
    if (mColumn < 0) return "the picture has no cell of colour 0";
    return progress.Save(model.GetProgressFile(), false, 0) ? "" : "the progress was not saved";
}

std::string QuitAfterPictureTest::OpenTheBoard()
{
    ShowScreen(new TRoomWindow());
    const TBoardMahjong* board = TBoardMahjong::Existing();
    if (!board || board->GetState() != TBoardMahjong::kStatePlaying) return "the board does not play the picture";
    return "";
}

std::string QuitAfterPictureTest::FinishTheLastPicture()
{
    MirrorShippedAssets("");
    if (StartApplication(&mShell) != 0) return "the game did not start";
    gSettings->AddUser("Ann");
    std::string failure = PreparePlayer();
    if (failure.empty()) failure = OpenTheBoard();
    if (!failure.empty()) return failure;
    TBoardMahjong* board = TBoardMahjong::Instance();
    const SDL_Point cell = PaintCellPoint(board->GetPaint(), mColumn, mRow);
    ClickWindowPoint(static_cast<int>(static_cast<float>(cell.x) * gScaleX),
                     static_cast<int>(static_cast<float>(cell.y) * gScaleY));
    if (!board->IsLevelDone()) return "the last cell did not finish the picture";
    RunFrames(5, kSlowFrameMilliseconds);  // half a second
    if (TMyWindowManager::Instance()->FindWindowById(314)) return "the level-complete window is up already";
    mStars = board->GetResult().mStars;
    return "";
}

TEST_P(QuitAfterPictureTest, TheNextStartFindsTheScoreAndStarsOfThePictureFinishedLast)
{
    const GameEnd end = GetParam();
    const bool killed = end == GameEnd::kKilled;
    if (end != GameEnd::kQuit) {
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            const std::string failure = FinishTheLastPicture();
            if (!failure.empty()) {
                fprintf(stderr, "%s\n", failure.c_str());
                _exit(2);
            }
            if (killed) {
                // The saves handed over by now, as the writer would have finished them within the second.
                FinishSavedFiles();
                raise(SIGKILL);
            }
            // Told to end, the game leaves its frame loop and shuts down as the program does, with
            // whatever the save writer still holds.
            raise(SIGTERM);
            RunFrames(10);
            if (!gQuit) _exit(3);
            StopApplication();
            _exit(0);
        }
        int status = 0;
        waitpid(child, &status, 0);
        if (killed) {
            ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the game played to the kill";
        } else {
            ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
                << "the game did not end in order on SIGTERM: status " << status;
        }
    } else {
        ASSERT_EQ(FinishTheLastPicture(), "");
        StopApplication();
    }

    TPlatform::Instance()->SetAppDataFolderOverride(mRoot + "/data");
    ASSERT_EQ(StartApplication(&mShell), 0);
    const LevelProgress_t* result = FindLevelResult(*GetUserInfo(), 0, kPictureLevel, 0);
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(result->mBestScore, 100);
    EXPECT_GT(result->mBestStars, 0);
    if (end == GameEnd::kQuit) {
        EXPECT_EQ(result->mBestStars, mStars);
    }
    EXPECT_EQ(GetUserInfo()->GetModeProgress(0).mScoreTotal, 100);
    EXPECT_EQ(GetUserInfo()->GetModeProgress(0).mCurrentStage, 1) << "the player moved on";

    auto* map = new TMapWindow();
    ShowScreen(map);
    map->OnButtonClick(map->mId, map, TMapWindow::kButtonNextStage, nullptr);
    EXPECT_EQ(map->GetCurrentStage(), 2) << "the first stage counts as done: the map opens the stages after it";
}

// A listed player whose folder was removed (a tidy-up, a restore from a backup, a copied settings
// file): the game, in a process of its own, makes the folder again at start with one line, the
// player paints three cells of the first picture, and the next start finds them painted.
TEST_F(QuitAfterPictureTest, APlayerWhoseFolderWasRemovedPaintsAndTheNextStartFindsTheCells)
{
    MirrorShippedAssets("");
    WriteOnePlayer();
    fs::remove_all(mUserFolder + "/1");
    fflush(nullptr);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        int status = 2;
        if (StartApplication(&mShell) == 0) {
            MarkTipsSeen();
            status = OpenTheBoard().empty() ? 0 : 3;
            TBoardMahjong* board = TBoardMahjong::Instance();
            const TPaintByNumber& paint = board->GetPaint();
            int painted = 0;
            for (int row = 0; row < paint.GetRows() && painted < 3; ++row)
                for (int column = 0; column < paint.GetColumns() && painted < 3; ++column) {
                    const TPaintByNumberItem* cell = paint.GetCell(column, row);
                    if (!cell->mVisible || cell->mCorrectColor != 0) continue;
                    const SDL_Point point = PaintCellPoint(paint, column, row);
                    ClickWindowPoint(static_cast<int>(static_cast<float>(point.x) * gScaleX),
                                     static_cast<int>(static_cast<float>(point.y) * gScaleY));
                    painted += cell->mPaintedColor == 0;
                }
            if (status == 0 && painted != 3) status = 4;
            RunFrames(2, kSlowFrameMilliseconds);
        }
        StopApplication();
        _exit(status);
    }
    int status = 0;
    struct rusage usage = {};
    ASSERT_EQ(wait4(child, &status, 0, &usage), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "2: no start, 3: no board, 4: not three cells painted";
    if (kPeakMeasurable) {
        EXPECT_LT(usage.ru_maxrss, kMostPeakKb);
    }
    const std::vector<std::string> lines = ReadLogLines();
    auto count = [&lines](const std::string& text) {
        return std::count_if(lines.begin(), lines.end(),
                             [&text](const std::string& line) { return line.find(text) != std::string::npos; });
    };
    EXPECT_EQ(count("/1 of player Ann was missing: made again"), 1);
    EXPECT_EQ(count("cannot write"), 0);
    EXPECT_EQ(count("cannot save"), 0);

    TPlatform::Instance()->SetAppDataFolderOverride(mRoot + "/data");
    ASSERT_EQ(StartApplication(&mShell), 0);
    const TLevelInfoMosaic* level = TLevelCatalogue::Instance()->GetMosaicLevel(0, 0, 0);
    ASSERT_NE(level, nullptr);
    TPaintByNumber model;
    ASSERT_TRUE(model.Load(1, "textures/" + level->mFileName, "1"));
    ASSERT_TRUE(model.LoadProgress(model.GetProgressFile()));
    int painted = 0;
    for (int row = 0; row < model.GetRows(); ++row)
        for (int column = 0; column < model.GetColumns(); ++column)
            painted += model.GetCell(column, row)->mPaintedColor != TPaintByNumberItem::kUnpainted;
    EXPECT_EQ(painted, 3);
}

std::string GameEndName(const ::testing::TestParamInfo<GameEnd>& info)
{
    const char* const names[] = {"quit", "terminated", "killed"};
    return names[static_cast<int>(info.param)];
}

INSTANTIATE_TEST_SUITE_P(Cases, QuitAfterPictureTest,
                         ::testing::Values(GameEnd::kQuit, GameEnd::kTerminated, GameEnd::kKilled), GameEndName);

// Files as a hostile or an unlucky player leaves them in the user folder: forged numbers under a
// right checksum, a pipe at the log's name, a user folder that is no folder; and pictures and font
// descriptors of the screens damaged in every way a file can be. The real start-up runs on each,
// where it could hang in a process of its own, and the game plays on with one line a refusal.
class ForgedUserFilesTest : public StartupGuardTest {
protected:
    // In a child, as StartupFixture's, and with stderr to the file given if any. The child ends at
    // an alarm, so that a start that hangs fails the test rather than the run.
    static std::pair<int, long> RunInAChild(const std::function<int()>& play, const std::string& errorFile = "")
    {
        return StartupFixture::RunInAChild([&play, &errorFile] {
            alarm(120);
            if (!errorFile.empty() && !freopen(errorFile.c_str(), "w", stderr)) return 9;
            const int status = play();
            fflush(nullptr);
            return status;
        });
    }
    // The settings as the game writes them, players Ann (id 1, current) and Bob (id 2), but with the
    // list's numbers given; written through the game's own save, so that the last good file stays
    // as "settings.dat.bak".
    static bool SaveSettingsWith(int current, int count, const std::vector<std::pair<int, std::string>>& entries)
    {
        TBufferBin stream;
        WriteSettingsData(stream, {.mFullScreen = false,
                                   .mCurrent = current,
                                   .mNextId = static_cast<int>(entries.size()),
                                   .mCount = count,
                                   .mPlayers = entries,
                                   .mVolumes = {0.4f, 0.5f, 0.5f}});
        return stream.Save(kSettingsFileName, true, kUserDataSeed);
    }
};

// Locks a departure: a stored best of 2^31 - 1 stars (10^6, 10^5) for a finished picture made the
// level-complete window one picture per star when that picture was opened again: the game hung
// past 1 GB. Read back, the best is what the level can earn, and the window shows that.
class ForgedStarsTest : public ForgedUserFilesTest, public ::testing::WithParamInterface<int32_t> {};

TEST_P(ForgedStarsTest, AFinishedPictureOpensAgainWithTheStarsALevelCanEarn)
{
    const int32_t forged = GetParam();
    MirrorShippedAssets("");
    const auto [status, peakKb] = RunInAChild([this, forged] {
        if (StartApplication(&mShell) != 0) return 2;
        gSettings->AddUser("Ann");
        TUserInfo* user = GetUserInfo();
        MarkTipsSeen();
        LevelProgress_t* result = FindLevelResult(*user, 0, 0, 0);
        if (!result) return 3;
        result->mBestScore = 100;
        result->mBestStars = forged;
        user->GetCurrentModeProgress().mCurrentLevel = 0;
        user->mDifficultyMode = 0;
        gSettings->SaveCurrentUser();
        FinishSavedFiles();
        // The picture finished: every cell painted in its progress file.
        const TLevelInfoMosaic* level = TLevelCatalogue::Instance()->GetMosaicLevel(0, 0, 0);
        TPaintByNumber model;
        if (!level || !model.Load(1, "textures/" + level->mFileName, "1")) return 4;
        TBufferBin progress;
        progress.WriteInt32(0);
        for (int row = 0; row < model.GetRows(); ++row)
            for (int column = 0; column < model.GetColumns(); ++column) {
                const TPaintByNumberItem* cell = model.GetCell(column, row);
                progress.WriteByte(cell->mVisible ? cell->mCorrectColor : TPaintByNumberItem::kUnpainted);
            }
        if (!progress.Save(model.GetProgressFile(), false, 0)) return 5;
        // The next start reads the forged profile.
        if (!gSettings->LoadCurrentUser()) return 6;
        ShowScreen(new TRoomWindow());
        const TMyWindowManager* windows = TMyWindowManager::Instance();
        for (int frame = 0; frame < 300 && !windows->FindWindowById(TLevelCompleteWindow::kWindowId); ++frame)
            RunFrames(1, kSlowFrameMilliseconds);
        auto* window = dynamic_cast<TLevelCompleteWindow*>(windows->FindWindowById(TLevelCompleteWindow::kWindowId));
        if (!window) return 7;
        RunFrames(30, kSlowFrameMilliseconds);
        const int shown = static_cast<int>(window->GetStars().size());
        const int most = static_cast<int>(level->GetMostStars());
        StopApplication();
        if (shown != most) fprintf(stderr, "%d stars shown, %d the most\n", shown, most);
        return shown == most ? 0 : 8;
    });
    EXPECT_EQ(status, 0) << "2: no start, 3: no result, 4: no picture, 5: no progress, 6: no profile, "
                            "7: no level-complete window, 8: another number of stars";
    ExpectPeakUnder512MB(peakKb);
    EXPECT_EQ(LogLinesWith("mode 0 results out of range"), 1);
}

INSTANTIATE_TEST_SUITE_P(Cases, ForgedStarsTest, ::testing::Values(100000, 1000000, 0x7FFFFFFF),
                         [](const auto& info) { return std::to_string(info.param); });

// Locks a departure: 16,001 players in 64 KB made 16,000 folders and 16,067 lines at start. The first
// six are the players, the rest refused in one line.
TEST_F(ForgedUserFilesTest, SixteenThousandListedPlayersAreSixAndOneLine)
{
    MirrorShippedAssets("");
    WriteOnePlayer();
    std::vector<std::pair<int, std::string>> entries;
    for (int id = 1; id <= 16001; ++id) entries.emplace_back(id, "");
    ASSERT_TRUE(SaveSettingsWith(0, 16001, entries));
    const auto [status, peakKb] = RunInAChild([this] {
        if (StartApplication(&mShell) != 0) return 2;
        ShowScreen(new TMainMenu());
        RunFrames(5, kSlowFrameMilliseconds);
        const int players = gSettings->GetUserCount();
        StopApplication();
        return players == TMySettings::kMaxUserCount ? 0 : 3;
    });
    EXPECT_EQ(status, 0) << "3: not six players";
    ExpectPeakUnder512MB(peakKb);
    int folders = 0;
    for (const auto& entry : fs::directory_iterator(mUserFolder)) folders += entry.is_directory() ? 1 : 0;
    EXPECT_LE(folders, TMySettings::kMaxUserCount);
    EXPECT_EQ(LogLinesWith("15995 of its 16001 players not taken"), 1);
    EXPECT_LT(ReadLogLines().size(), 400u) << "the log does not grow with the list";
}

// Locks a departure: a player count of 0 or -1 with an entry after it had the entry's bytes read as
// the volumes, and the players went without a word. The file is damaged: kept as ".bad", and the last
// good one brings the players back.
class CountWithAnEntryAfterItTest : public ForgedUserFilesTest, public ::testing::WithParamInterface<int> {};

TEST_P(CountWithAnEntryAfterItTest, IsKeptAsideAndTheLastGoodFileIsRead)
{
    MirrorShippedAssets("");
    WriteOnePlayer();
    {
        TMySettings settings;
        ASSERT_TRUE(settings.LoadSettings());
        ASSERT_TRUE(settings.SaveSettings());  // the good file is now the last good copy too
    }
    const std::string forged = mUserFolder + "/settings.dat";
    ASSERT_TRUE(SaveSettingsWith(0, GetParam(), {{1, "Ann"}}));
    const std::string forgedBytes = ReadWholeFile(forged);
    ASSERT_EQ(StartApplication(&mShell), 0);
    EXPECT_EQ(RunFrames(10), 10);
    EXPECT_EQ(gSettings->GetUserCount(), 1);
    EXPECT_EQ(gSettings->GetCurrentUserName(), "Ann") << "from the last good copy";
    EXPECT_EQ(ReadWholeFile(forged + ".bad"), forgedBytes) << "the damaged file is kept";
    EXPECT_EQ(LogLinesWith("settings.dat is damaged; kept as"), 1);
}

INSTANTIATE_TEST_SUITE_P(Cases, CountWithAnEntryAfterItTest, ::testing::Values(0, -1),
                         [](const auto& info) { return info.param < 0 ? std::string("minus_1") : std::string("0"); });

// Locks a departure: a current player past the list (5 of 1) left none chosen, yet Play opened the
// pictures, each progress name "user:/<picture>.dat" refused. Now Play asks who plays.
TEST_F(ForgedUserFilesTest, ACurrentPlayerPastTheListOpensNoPictureWithoutAPlayer)
{
    MirrorShippedAssets("");
    WriteOnePlayer();
    ASSERT_TRUE(SaveSettingsWith(5, 1, {{1, "Ann"}}));
    ASSERT_EQ(StartApplication(&mShell), 0);
    ShowScreen(new TMainMenu());
    EXPECT_EQ(gSettings->GetCurrentUserIndex(), -1);
    auto* menu = dynamic_cast<TMainMenu*>(TMyWindowManager::Instance()->GetTopScreen());
    ASSERT_NE(menu, nullptr);
    auto* play = dynamic_cast<TMyButton*>(menu->FindChild("main_play"));
    ASSERT_NE(play, nullptr);
    menu->OnButtonClick(menu->mId, menu, play->mId, play);
    RunFrames(30, kSlowFrameMilliseconds);
    EXPECT_NE(TMyWindowManager::Instance()->FindWindowById(TSelectUserWindow::kWindowId), nullptr)
        << "the player selection opens";
    EXPECT_EQ(TMyWindowManager::Instance()->GetTopScreen(), menu) << "no map, no picture";
    EXPECT_EQ(LogLinesWith("refused resource name"), 0);
    EXPECT_EQ(LogLinesWith("current player 5 is not in the list of 1"), 1);
}

// Locks a departure: a pipe at "log.txt" held the start in open() for ever. The game starts, plays
// and ends in order without a log, and says so on stderr.
TEST_F(ForgedUserFilesTest, APipeAtTheLogsNameStartsTheGameWithoutALog)
{
    MirrorShippedAssets("");
    WriteOnePlayer();
    fs::remove(mUserFolder + "/log.txt");
    ASSERT_EQ(mkfifo((mUserFolder + "/log.txt").c_str(), 0600), 0);
    const std::string errors = mRoot + "/game.err";
    const auto [status, peakKb] = RunInAChild(
        [this] {
            TLog::Destroy();  // as a fresh start of the game meets it
            if (StartApplication(&mShell) != 0) return 2;
            ShowScreen(new TMainMenu());
            const int frames = RunFrames(10);
            const bool player = gSettings->GetCurrentUserName() == "Ann";
            StopApplication();
            return frames == 10 && player ? 0 : 3;
        },
        errors);
    EXPECT_EQ(status, 0) << "-1: it hung or died";
    ExpectPeakUnder512MB(peakKb);
    const std::string said = ReadWholeFile(errors);
    EXPECT_NE(said.find("cannot keep the log " + mUserFolder +
                        "/log.txt (it is no regular file): playing on "
                        "without a log"),
              std::string::npos)
        << said;
}

// Locks a departure: a user folder that was no folder was taken as made: no lock, no log, nothing
// saved, a second copy not refused. The game keeps its files in its fallback folder, says so, holds
// that folder against a second copy, and saves there.
enum class NoFolder { kFile, kPipe, kLinkLoop };

class NoUserFolderTest : public ForgedUserFilesTest, public ::testing::WithParamInterface<NoFolder> {};

TEST_P(NoUserFolderTest, TheGameUsesItsFallbackFolderAndGuardsIt)
{
    MirrorShippedAssets("");
    fs::remove_all(mUserFolder);
    switch (GetParam()) {
    case NoFolder::kFile:
        WriteFile(mUserFolder, "a file");
        break;
    case NoFolder::kPipe:
        ASSERT_EQ(mkfifo(mUserFolder.c_str(), 0600), 0);
        break;
    case NoFolder::kLinkLoop:
        fs::create_symlink(mUserFolder + "2", mUserFolder);
        fs::create_symlink(mUserFolder, mUserFolder + "2");
        break;
    }
    testing::internal::CaptureStderr();
    ASSERT_EQ(StartApplication(&mShell), 0);
    const std::string said = testing::internal::GetCapturedStderr();
    const std::string fallback = mRoot + "/userdata/Brekko Games/Vorlin";
    EXPECT_EQ(TPlatform::Instance()->GetUserFolder(), fallback);
    EXPECT_NE(said.find("cannot use the user folder (" + mUserFolder), std::string::npos) << said;
    EXPECT_EQ(RunFrames(10), 10);
    gSettings->AddUser("Ann");
    FinishSavedFiles();
    EXPECT_TRUE(fs::exists(fallback + "/settings.dat")) << "saved in the fallback";
    EXPECT_TRUE(ContainsInOrder({ReadWholeFile(fallback + "/log.txt")}, {"cannot use the user folder"}));
    const int other = open(fallback.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);  // a second copy's try
    ASSERT_GE(other, 0);
    EXPECT_NE(flock(other, LOCK_EX | LOCK_NB), 0) << "the running copy holds the fallback";
    close(other);
}

std::string NoFolderName(const ::testing::TestParamInfo<NoFolder>& info)
{
    const char* const names[] = {"a_file", "a_pipe", "links_in_a_loop"};
    return names[static_cast<int>(info.param)];
}

INSTANTIATE_TEST_SUITE_P(Cases, NoUserFolderTest,
                         ::testing::Values(NoFolder::kFile, NoFolder::kPipe, NoFolder::kLinkLoop), NoFolderName);

// Locks a departure: the screens' pictures damaged in these ways, and an empty font descriptor,
// failed without a line. The menu shows, and each is said in one line.
struct DamagedScreenFileCase {
    const char* name;
    const char* file;  // under assets/
    Bad bad;
    const char* said;
};

enum class Planted { kBytes, kPipe, kFolder, kLinkToDevZero };

class DamagedScreenFileTest : public ForgedUserFilesTest,
                              public ::testing::WithParamInterface<std::pair<DamagedScreenFileCase, Planted>> {};

TEST_P(DamagedScreenFileTest, IsSaidInOneLineAndTheMenuShows)
{
    const auto& [c, planted] = GetParam();
    MirrorShippedAssets(c.file);
    WriteOnePlayer();
    const std::string path = mRoot + "/assets/" + c.file;
    const std::string good = ReadWholeFile((kShipped / c.file).string());
    switch (planted) {
    case Planted::kBytes:
        WriteAssetFile(c.file, Bytes(good, c.bad));
        break;
    case Planted::kPipe:
        ASSERT_EQ(mkfifo(path.c_str(), 0600), 0);
        break;
    case Planted::kFolder:
        fs::create_directories(path);
        break;
    case Planted::kLinkToDevZero:
        fs::create_symlink("/dev/zero", path);
        break;
    }
    ASSERT_EQ(StartApplication(&mShell), 0);
    ShowScreen(new TMainMenu());
    EXPECT_EQ(RunFrames(10), 10);
    ASSERT_NE(dynamic_cast<TMainMenu*>(TMyWindowManager::Instance()->GetTopScreen()), nullptr);
    EXPECT_EQ(LogLinesWith(c.said), 1) << c.said;
}

const DamagedScreenFileCase kMenuBackgroundEmpty{"menu_background", "textures/gui/backgrounds/mainmenu.png",
                                                 Bad::kEmpty, "the picture textures/gui/backgrounds/mainmenu.png is"};
const DamagedScreenFileCase kMenuBackgroundFlipped{
    "menu_background_byte_flipped", "textures/gui/backgrounds/mainmenu.png", Bad::kByteFlipped,
    "the picture textures/gui/backgrounds/mainmenu.png cannot be decoded"};

std::string DamagedScreenFileName(const ::testing::TestParamInfo<std::pair<DamagedScreenFileCase, Planted>>& info)
{
    const char* const planted[] = {"", "_pipe", "_folder", "_link_to_dev_zero"};
    const bool bytes = info.param.second == Planted::kBytes;
    return std::string(info.param.first.name) + (bytes && info.param.first.bad == Bad::kEmpty ? "_empty" : "") +
           planted[static_cast<int>(info.param.second)];
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DamagedScreenFileTest,
    ::testing::Values(std::make_pair(kMenuBackgroundEmpty, Planted::kBytes),
                      std::make_pair(kMenuBackgroundFlipped, Planted::kBytes),
                      std::make_pair(kMenuBackgroundEmpty, Planted::kPipe),
                      std::make_pair(kMenuBackgroundEmpty, Planted::kFolder),
                      std::make_pair(kMenuBackgroundEmpty, Planted::kLinkToDevZero),
                      std::make_pair(DamagedScreenFileCase{"font_descriptor", "fonts/default.txt", Bad::kEmpty,
                                                           "error load font file fonts/default.txt: it is empty"},
                                     Planted::kBytes)),
    DamagedScreenFileName);
}  // namespace
