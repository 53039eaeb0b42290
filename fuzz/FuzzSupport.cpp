/*
 * Prepares the process the fuzz targets share and turns each input into a file that the loaders
 * open by name. FuzzInit has to run first: it sets sRoot, from which the helpers build asset
 * paths, and makes that folder current. Names starting with "user:" go through TPlatform's user
 * folder instead. The setup lasts for the whole process, while a file is replaced when the next
 * input writes the same name.
 */
#include "FuzzSupport.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <unistd.h>

#include "app/AppGlobals.h"
#include "app/Application.h"
#include "app/Renderer.h"
#include "app/TBufferBin.h"
#include "app/TClock.h"
#include "app/TLog.h"
#include "app/TPlatform.h"
#include "app/XmlHelpers.h"
#include "gfx/TGameCursors.h"
#include "gfx/font/TFontRegistry.h"

namespace fs = std::filesystem;

namespace {
bool sInitialised = false;
// Empty until FuzzInit fills it; a path built before that would start at "/assets/" in the system
// root.
std::string sRoot;

// Thousands of log lines a second would drown the fuzzer's own report.
void QuietLog(void*, int, SDL_LogPriority, const char*) {}
}  // namespace

void FuzzInit(bool video)
{
    // The first call decides about video: after FuzzInit(false), a later FuzzInit(true) returns
    // here and makes no window.
    if (sInitialised) return;
    sInitialised = true;
    // Set before SDL starts, because it reads them when a subsystem or renderer is created; the 1
    // replaces values inherited from the shell.
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    setenv("SDL_RENDER_DRIVER", "software", 1);
    // A driver list that names no backend: the sound loaders run without opening any device.
    setenv("ALSOFT_DRIVERS", "nosuchdriver", 1);
    SDL_LogSetOutputFunction(QuietLog, nullptr);

    // Every input is written and read back as a file: memory-backed storage keeps that cheap.
    std::string pattern = access("/dev/shm", W_OK) == 0 ? "/dev/shm/vorlin-fuzz-XXXXXX" : "/tmp/vorlin-fuzz-XXXXXX";
    // mkdtemp fills in the X's in place, so it needs the writable string, and its result points
    // into that string until sRoot copies it.
    const char* made = mkdtemp(pattern.data());
    if (!made) abort();
    sRoot = made;
    fs::create_directories(sRoot + "/assets");
    if (chdir(sRoot.c_str()) != 0) abort();
    TPlatform* platform = TPlatform::Instance();
    platform->SetAppDataFolderOverride(sRoot + "/data");
    platform->SetApplicationName(kApplicationName);
    platform->SetOrganisationName(kOrganisationName);
    platform->CreateUserFolders();
    TClock::SetVirtual(true, 0);
    // The folder goes when the process ends normally; a crash leaves it for a look.
    atexit([] {
        // The error_code overload reports failure without throwing; an exception leaving an exit
        // handler would terminate the process.
        std::error_code ignored;
        fs::remove_all(sRoot, ignored);
    });

    if (!video) return;
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) abort();
    IMG_Init(IMG_INIT_PNG);
    gWindow = SDL_CreateWindow("fuzz", 0, 0, 1366, 768, SDL_WINDOW_HIDDEN);
    if (!gWindow) abort();
    gRenderer = new Renderer_t(gWindow);
    // One real image for the data that names pictures ("fonts/default").
    FuzzCopyAsset("fonts/default.png");
}

std::string FuzzWrite(const std::string& name, const uint8_t* data, size_t size)
{
    const std::string prefix = "user:";
    std::string path;
    // "user:1/house.dat" loses five characters and becomes "1/house.dat" in the user folder;
    // "fonts.xml" goes to assets/fonts.xml. A name shorter than the prefix simply compares
    // unequal.
    if (name.compare(0, prefix.size(), prefix) == 0)
        path = TPlatform::Instance()->GetUserFolder() + "/" + name.substr(prefix.size());
    else
        path = sRoot + "/assets/" + name;
    fs::create_directories(fs::path(path).parent_path());
    // Truncating keeps the tail of a longer earlier input out of a shorter one.
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    return path;
}

std::string FuzzWrite(const std::string& name, const std::string& bytes)
{
    return FuzzWrite(name, reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
}

bool FuzzCopyAsset(const std::string& name)
{
    const std::string target = sRoot + "/assets/" + name;
    std::error_code error;
    fs::create_directories(fs::path(target).parent_path(), error);
    return fs::copy_file(std::string(VORLIN_SHIPPED_ASSETS) + "/" + name, target, fs::copy_options::overwrite_existing,
                         error);
}

void FuzzLoadDefaultFont()
{
    // Stays true for the whole process, so a registry destroyed later is not filled again from
    // here.
    static bool loaded = false;
    if (loaded) return;
    loaded = true;
    FuzzCopyAsset("fonts/default.txt");
    FuzzCopyAsset("fonts/default.png");
    FuzzWrite("fuzzfonts.xml", std::string("<fonts><font id=\"default\" name=\"fonts/default.txt\"/>"
                                           "<font id=\"button\" name=\"fonts/default.txt\"/></fonts>"));
    TFontRegistry::Instance()->Load(LoadXmlFile("fuzzfonts.xml"));
    FreeXmlFile();
}

void FuzzEndInput()
{
    TLog::Destroy();
}

bool FuzzWritePicture(const std::string& name, int width, int height, const uint8_t* indices, int colours)
{
    static const SDL_Color kTable[] = {{255, 255, 255, 255}, {200, 40, 40, 255},  {40, 160, 60, 255},
                                       {40, 80, 200, 255},   {240, 200, 40, 255}, {120, 60, 20, 255}};
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 8, SDL_PIXELFORMAT_INDEX8);
    if (!surface) return false;
    // colours may be at most 6, the length of kTable, and each index must be below colours.
    SDL_SetPaletteColors(surface->format->palette, kTable, 0, colours);
    // An 8-bit surface starts with 256 palette entries; the lower count keeps the unused ones out
    // of the PNG.
    surface->format->palette->ncolors = colours;
    // Rows may be padded, so the target steps by pitch: with width 3 and pitch 4, cell x=1, y=2 is
    // read from index 7 and written at offset 9.
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            static_cast<uint8_t*>(surface->pixels)[y * surface->pitch + x] = indices[y * width + x];
    std::string path = sRoot + "/assets/" + name + ".png";
    fs::create_directories(fs::path(path).parent_path());
    bool ok = IMG_SavePNG(surface, path.c_str()) == 0;
    SDL_FreeSurface(surface);
    return ok;
}

namespace {
class TPayload : public TBufferBin {
public:
    TPayload(const uint8_t* data, size_t size) { AssignBytes(std::vector<uint8_t>(data, data + size)); }
};
}  // namespace

void FuzzWriteCheckedSave(const std::string& name, const uint8_t* data, size_t size, uint32_t seed)
{
    // The first byte only picks the mode and is dropped either way: FF 01 02 writes 01 02 as it
    // is, 00 01 02 writes a checksum and then 01 02. Empty input takes the checksum path with no
    // payload.
    const bool raw = size > 0 && data[0] == 0xFF;
    if (size > 0) {
        ++data;
        --size;
    }
    if (raw) {
        FuzzWrite(name, data, size);
        return;
    }
    TPayload payload(data, size);
    payload.Save(name, true, seed);
}

void FuzzPlayCursors(const std::vector<const char*>& names)
{
    LoadGameCursors("cursors.xml");
    TGameCursors* cursors = TGameCursors::Instance();
    // Half of the 1366 x 768 window.
    cursors->SetMousePosition(683, 384);
    for (bool drawn : {true, false}) {
        cursors->SetDrawnMode(drawn);
        for (const char* name : names) {
            cursors->Select(name);
            cursors->Update(0.1f);
            cursors->Draw();
        }
    }
    // Dropping the instance keeps one input's cursors from reaching the next.
    TGameCursors::Destroy();
}
