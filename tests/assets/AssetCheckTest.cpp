// The shipped content checked as a whole: every file the data files name exists and loads, level
// pictures are level pictures, layouts name fonts, images and text keys that exist, and every sound
// the game plays has an entry. Each test lists everything it found wrong, not only the first.
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <tinyxml.h>
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "THeadlessTest.h"
#include "app/StringHelpers.h"
#include "app/TTermins.h"
#include "gfx/font/ImageFont.h"
#include "puzzle/TBoardMahjong.h"
#include "puzzle/TLevelCatalogue.h"
#include "puzzle/TLevelInfoMosaic.h"
#include "puzzle/TMosaicStar.h"
#include "puzzle/TReward.h"
#include "puzzle/TRewardConnector.h"

namespace fs = std::filesystem;

namespace {
const fs::path kSource = VORLIN_SOURCE_DIR;
const fs::path kAssets = kSource / "assets";
constexpr int kMaxPictureColours = 20;

// The sounds the game asks for by id, besides those its data files name.
const char* const kPlayedSounds[] = {"fillcell",  "fillarea",       "colorselected", "colorcomplete", "hint",
                                     "timeup",    "levelcomplete",  "gotstar",       "btnmouseenter", "btnmousedown",
                                     "flywindow", "mapselectboard", "showtutorial",  "gamename"};

// Attributes of layouts and pages that name an image, a font, a text key or a sound.
const char* const kImageAttributes[] = {"image", "image2", "imagechecked", "back", "tumb", "filename"};
const char* const kTextAttributes[] = {"text", "text1", "text2"};
const char* const kSoundAttributes[] = {"soundmouseenter", "soundmousedown", "soundmouseleave", "flyinsound",
                                        "flyoutsound"};

std::string Join(const std::vector<std::string>& problems)
{
    std::string text;
    for (const std::string& problem : problems) text += "\n  " + problem;
    return text;
}

// The attribute's value, or "" when it is missing.
std::string Attr(const TiXmlElement& element, const char* name)
{
    const char* value = element.Attribute(name);
    return value ? value : "";
}

std::vector<std::string> Split(const char* text, char delimiter)
{
    std::vector<std::string> pieces;
    std::string piece;
    for (const char* c = text; *c; ++c) {
        if (*c == delimiter) {
            pieces.push_back(piece);
            piece.clear();
        } else if (*c != ' ' && *c != '\t' && *c != '\n') {
            piece += *c;
        }
    }
    pieces.push_back(piece);
    return pieces;
}

void ForEachElement(const TiXmlElement* element, const std::function<void(const TiXmlElement&)>& visit)
{
    for (; element; element = element->NextSiblingElement()) {
        visit(*element);
        ForEachElement(element->FirstChildElement(), visit);
    }
}

class AssetCheckTest : public THeadlessTest {
protected:
    void SetUp() override
    {
        THeadlessTest::SetUp();
        // The game reads the shipped folder itself.
        fs::remove_all(mRoot + "/assets");
        fs::create_directory_symlink(kAssets, mRoot + "/assets");
    }
    void TearDown() override
    {
        TTermins::Release();
        EXPECT_TRUE(mProblems.empty()) << mProblems.size() << " problems:" << Join(mProblems);
        THeadlessTest::TearDown();
    }
    void Problem(const std::string& text) { mProblems.push_back(text); }

    // A data file's root element, or null (a problem) when it cannot be read.
    const TiXmlElement* Open(const std::string& name)
    {
        auto document = std::make_unique<TiXmlDocument>();
        if (!document->LoadFile((kAssets / name).string().c_str())) {
            Problem(name + ": " + (document->ErrorDesc() ? document->ErrorDesc() : "cannot be read"));
            return nullptr;
        }
        mDocuments.push_back(std::move(document));
        return mDocuments.back()->RootElement();
    }
    // A texture name as the texture cache resolves it: with its extension, else ".png" or ".jpg".
    std::string ImagePath(const std::string& name) const
    {
        if (fs::path(name).has_extension()) return fs::exists(kAssets / name) ? name : "";
        for (const char* extension : {".png", ".jpg"})
            if (fs::exists(kAssets / (name + extension))) return name + extension;
        return "";
    }
    void CheckImage(const std::string& name, const std::string& where)
    {
        if (name.empty() || !mCheckedImages.insert(name).second) return;
        const std::string path = ImagePath(name);
        if (path.empty()) {
            Problem(where + ": image " + name + " does not exist");
            return;
        }
        SDL_Surface* surface = IMG_Load((kAssets / path).string().c_str());
        if (!surface) Problem(where + ": image " + path + " does not load: " + IMG_GetError());
        SDL_FreeSurface(surface);
    }
    void CheckSoundFile(const std::string& name, const std::string& where)
    {
        const fs::path path = kAssets / (name + ".ogg");
        OggVorbis_File file;
        if (ov_fopen(path.string().c_str(), &file) != 0) {
            Problem(where + ": sound file " + name + ".ogg does not exist or is no Ogg Vorbis");
            return;
        }
        if (ov_pcm_total(&file, -1) <= 0) Problem(where + ": sound file " + name + ".ogg holds no sound");
        ov_clear(&file);
    }
    std::set<std::string> FontIds()
    {
        std::set<std::string> ids;
        if (const TiXmlElement* root = Open("fonts.xml"))
            for (const TiXmlElement* font = root->FirstChildElement("font"); font;
                 font = font->NextSiblingElement("font"))
                if (const char* id = font->Attribute("id")) ids.insert(id);
        return ids;
    }
    // Every id of "sounds.xml" (any list) and of the stages' own lists.
    std::set<std::string> SoundIds()
    {
        std::set<std::string> ids;
        for (const char* file : {"sounds.xml", "stages.xml"})
            if (const TiXmlElement* root = Open(file))
                ForEachElement(root, [&](const TiXmlElement& e) {
                    const std::string tag = e.Value();
                    if ((tag == "sound" || tag == "voice" || tag == "music" || tag == "music1") && e.Attribute("id"))
                        ids.insert(e.Attribute("id"));
                });
        return ids;
    }
    bool HasText(const std::string& key)
    {
        if (!mTextsLoaded) {
            mTextsLoaded = true;
            if (!TTermins::Instance()->Load("termins.xml")) Problem("termins.xml does not load");
        }
        return TTermins::Instance()->HasText(key);
    }
    // The layouts and pages of the game: every file under ui/ and the four at the top.
    std::vector<std::string> LayoutFiles() const
    {
        std::vector<std::string> files;
        for (const auto& entry : fs::directory_iterator(kAssets / "ui"))
            if (entry.path().extension() == ".xml") files.push_back("ui/" + entry.path().filename().string());
        std::sort(files.begin(), files.end());
        for (const char* file : {"buy.xml", "mainleft.xml", "mainright.xml", "help.xml"}) files.push_back(file);
        return files;
    }

    std::vector<std::string> mProblems;
    std::vector<std::unique_ptr<TiXmlDocument>> mDocuments;
    std::set<std::string> mCheckedImages;
    bool mTextsLoaded = false;
};

// The colours of an 8-bit palette picture that anti-aliasing left behind: nearly all of a fringe's
// cells touch another colour, most of them touch both of the two colours it touches most, and it
// lies between those two in colour. A thin stem touches one colour along its length and a dark
// outline is no blend of its neighbours, so neither counts. Outside the picture is no neighbour.
std::vector<int> FringeColours(const SDL_Surface* surface)
{
    const int w = surface->w;
    const int h = surface->h;
    auto at = [&](int x, int y) { return static_cast<const uint8_t*>(surface->pixels)[y * surface->pitch + x]; };
    auto rgb = [&](int index) {
        const SDL_Color& c = surface->format->palette->colors[index];
        return std::array<double, 3>{double(c.r), double(c.g), double(c.b)};
    };
    std::vector<int> fringes;
    for (int colour = 0; colour < surface->format->palette->ncolors; ++colour) {
        std::vector<std::set<int>> around;  // the other colours each cell of this one touches
        std::map<int, int> touched;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                if (at(x, y) != colour) continue;
                std::set<int> others;
                const int steps[4][2] = {{-1, 0}, {1, 0}, {0, -1}, {0, 1}};
                for (const auto& step : steps) {
                    const int nx = x + step[0];
                    const int ny = y + step[1];
                    if (nx >= 0 && ny >= 0 && nx < w && ny < h && at(nx, ny) != colour) others.insert(at(nx, ny));
                }
                for (int other : others) ++touched[other];
                around.push_back(std::move(others));
            }
        const double cells = double(around.size());
        const auto onEdge = std::count_if(around.begin(), around.end(), [](const auto& o) { return !o.empty(); });
        if (cells == 0 || onEdge < 0.9 * cells || touched.size() < 2) continue;
        std::vector<std::pair<int, int>> byCount;  // (-count, colour): most touched first
        for (const auto& [other, count] : touched) byCount.emplace_back(-count, other);
        std::sort(byCount.begin(), byCount.end());
        const int a = byCount[0].second;
        const int b = byCount[1].second;
        const auto onSeam =
            std::count_if(around.begin(), around.end(), [&](const auto& o) { return o.count(a) && o.count(b); });
        if (onSeam < 0.5 * cells) continue;
        const auto c = rgb(colour);
        const auto ca = rgb(a);
        const auto cb = rgb(b);
        double length2 = 0;
        double dot = 0;
        for (int i = 0; i < 3; ++i) {
            length2 += (cb[i] - ca[i]) * (cb[i] - ca[i]);
            dot += (c[i] - ca[i]) * (cb[i] - ca[i]);
        }
        if (length2 == 0) continue;
        const double t = dot / length2;
        double off2 = 0;
        for (int i = 0; i < 3; ++i) off2 += std::pow(c[i] - (ca[i] + t * (cb[i] - ca[i])), 2);
        if (t >= 0.1 && t <= 0.9 && off2 <= 0.04 * length2) fringes.push_back(colour);
    }
    return fringes;
}

// Details drawn on purpose that the speck rules below would otherwise report, by picture title:
// "title colour N" or "title cell X,Y". Each needs a reason beside it.
const std::set<std::string> kDrawnOnPurpose = {};

// The 8-connected regions of the painted cells of an 8-bit palette picture (index 0 the
// background), one colour each, as cell indices y * w + x.
std::vector<std::pair<int, std::vector<int>>> PaintedRegions(const SDL_Surface* surface)
{
    const int w = surface->w;
    const int h = surface->h;
    auto at = [&](int i) { return static_cast<const uint8_t*>(surface->pixels)[(i / w) * surface->pitch + i % w]; };
    std::vector<bool> seen(static_cast<size_t>(w * h), false);
    std::vector<std::pair<int, std::vector<int>>> regions;
    for (int start = 0; start < w * h; ++start) {
        if (seen[start] || at(start) == 0) continue;
        const int colour = at(start);
        std::vector<int> cells;
        std::vector<int> stack{start};
        seen[start] = true;
        while (!stack.empty()) {
            const int i = stack.back();
            stack.pop_back();
            cells.push_back(i);
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx) {
                    const int x = i % w + dx;
                    const int y = i / w + dy;
                    if (x < 0 || y < 0 || x >= w || y >= h || seen[y * w + x] || at(y * w + x) != colour) continue;
                    seen[y * w + x] = true;
                    stack.push_back(y * w + x);
                }
        }
        regions.emplace_back(colour, std::move(cells));
    }
    return regions;
}

// Pieces broken off on a seam: a region of one or two cells whose eight-neighbour surroundings carry
// two or more other colours (the background is one), like a red pair in an orange sky or an
// outline's crumb at a body's edge. A colour that is only dots, three or more of at most four cells
// each, is a pattern drawn on purpose (seeds, highlights); a drop alone on the background is a drop.
std::set<int> LoosePieces(const SDL_Surface* surface)
{
    const int w = surface->w;
    const int h = surface->h;
    auto at = [&](int x, int y) { return static_cast<const uint8_t*>(surface->pixels)[y * surface->pitch + x]; };
    const auto regions = PaintedRegions(surface);
    std::map<int, std::pair<int, size_t>> dots;  // per colour: its regions, its largest
    for (const auto& [colour, cells] : regions) {
        ++dots[colour].first;
        dots[colour].second = std::max(dots[colour].second, cells.size());
    }
    std::set<int> found;
    for (const auto& [colour, cells] : regions) {
        const bool pattern = dots[colour].first >= 3 && dots[colour].second <= 4;
        if (cells.size() > 2 || pattern) continue;
        std::set<int> around;
        for (int i : cells)
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx) {
                    const int x = i % w + dx;
                    const int y = i / w + dy;
                    if (x >= 0 && y >= 0 && x < w && y < h && at(x, y) != colour) around.insert(at(x, y));
                }
        if (around.size() >= 2) found.insert(cells.begin(), cells.end());
    }
    return found;
}

// A scene fills its frame: background within the bounds of its painted cells is a white notch or
// hole in it. The picture maker makes every scene wider than tall and every object square.
std::set<int> SceneHoles(const SDL_Surface* surface)
{
    const int w = surface->w;
    const int h = surface->h;
    std::set<int> found;
    if (w == h) return found;
    auto at = [&](int x, int y) { return static_cast<const uint8_t*>(surface->pixels)[y * surface->pitch + x]; };
    int left = w, right = -1, top = h, bottom = -1;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if (at(x, y) != 0) {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
    for (int y = top; y <= bottom; ++y)
        for (int x = left; x <= right; ++x)
            if (at(x, y) == 0) found.insert(y * w + x);
    return found;
}

// What a player would take for specks in an 8-bit palette picture (index 0 the background): a colour
// that only one or two cells carry; a seam cell, one whose four neighbours carry two or more other
// colours (the background is one) and none its own; a piece broken off on a seam; a hole in a scene.
// A number is a region a player can find; a cell between two regions belongs to one of them.
std::vector<std::string> Specks(const SDL_Surface* surface, const std::string& title)
{
    const int w = surface->w;
    const int h = surface->h;
    auto at = [&](int x, int y) { return static_cast<const uint8_t*>(surface->pixels)[y * surface->pitch + x]; };
    std::map<int, int> cells;
    std::set<int> strays = LoosePieces(surface);
    strays.merge(SceneHoles(surface));
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const int colour = at(x, y);
            ++cells[colour];
            if (colour == 0) continue;
            std::set<int> around;
            const int steps[4][2] = {{-1, 0}, {1, 0}, {0, -1}, {0, 1}};
            for (const auto& step : steps) {
                const int nx = x + step[0];
                const int ny = y + step[1];
                if (nx >= 0 && ny >= 0 && nx < w && ny < h) around.insert(at(nx, ny));
            }
            if (!around.count(colour) && around.size() >= 2) strays.insert(y * w + x);
        }
    std::vector<std::string> found;
    for (int i : strays) found.push_back(FormatString("%s cell %d,%d", title.c_str(), i % w, i / w));
    for (const auto& [colour, count] : cells)
        if (colour != 0 && count <= 2) found.push_back(FormatString("%s colour %d", title.c_str(), colour));
    std::erase_if(found, [](const std::string& speck) { return kDrawnOnPurpose.count(speck) > 0; });
    return found;
}

// An 8-bit palette PNG whose palette is the colour table: opaque colours, white as background, at
// most 20 colours besides it, and the indices used running from 0 without gaps.
void CheckLevelPicture(const fs::path& path, const std::string& where, std::vector<std::string>& problems)
{
    SDL_Surface* surface = IMG_Load(path.string().c_str());
    if (!surface) {
        problems.push_back(where + " does not load: " + IMG_GetError());
        return;
    }
    const SDL_Palette* palette = surface->format->palette;
    if (surface->format->BitsPerPixel != 8 || !palette) {
        problems.push_back(where + " is not an 8-bit palette picture");
        SDL_FreeSurface(surface);
        return;
    }
    std::vector<bool> used(256, false);
    SDL_LockSurface(surface);
    for (int y = 0; y < surface->h; ++y)
        for (int x = 0; x < surface->w; ++x)
            used[static_cast<uint8_t*>(surface->pixels)[y * surface->pitch + x]] = true;
    SDL_UnlockSurface(surface);
    int count = 0;
    int highest = -1;
    bool white = false;
    for (int i = 0; i < 256; ++i) {
        if (!used[i]) continue;
        ++count;
        highest = i;
        if (i >= palette->ncolors) {
            problems.push_back(
                FormatString("%s uses index %d beyond its palette of %d", where.c_str(), i, palette->ncolors));
            continue;
        }
        const SDL_Color& c = palette->colors[i];
        if (c.a != 255) problems.push_back(FormatString("%s: colour %d is not opaque", where.c_str(), i));
        white |= c.r == 255 && c.g == 255 && c.b == 255 && c.a == 255;
    }
    if (highest >= count)
        problems.push_back(FormatString("%s: indices up to %d but only %d used: a gap", where.c_str(), highest, count));
    if (!white) problems.push_back(where + ": no opaque white background");
    SDL_LockSurface(surface);
    for (int fringe : FringeColours(surface)) {
        const SDL_Color& c = palette->colors[fringe];
        problems.push_back(FormatString("%s: colour %d (%d, %d, %d) lives only on the seam of two others: a fringe",
                                        where.c_str(), fringe, c.r, c.g, c.b));
    }
    for (const std::string& speck : Specks(surface, path.stem().string()))
        problems.push_back(where + ": a speck, " + speck);
    SDL_UnlockSurface(surface);
    if (count - (white ? 1 : 0) > kMaxPictureColours)
        problems.push_back(FormatString("%s has %d colours, more than %d", where.c_str(), count - (white ? 1 : 0),
                                        kMaxPictureColours));
    SDL_FreeSurface(surface);
}
}  // namespace

TEST_F(AssetCheckTest, StagesNameLevelPicturesSoundsAndImagesThatExist)
{
    const TiXmlElement* root = Open("stages.xml");
    ASSERT_NE(root, nullptr);
    std::set<std::string> tilesets;
    if (const TiXmlElement* sets = Open("tilesets/tilesets.xml"))
        for (const TiXmlElement* set = sets->FirstChildElement("tileset"); set;
             set = set->NextSiblingElement("tileset"))
            if (set->Attribute("name")) tilesets.insert(set->Attribute("name"));
    const std::set<std::string> globalSounds = SoundIds();
    std::map<std::string, std::string> pictureOfTitle[2];
    for (int mode = 0; mode < 2; ++mode) {
        const char* listName = mode == 0 ? "stages" : "stagesusual";
        const TiXmlElement* list = root->FirstChildElement(listName);
        if (!list) {
            Problem(std::string("stages.xml has no ") + listName);
            continue;
        }
        const std::string folder = list->Attribute("folder") ? list->Attribute("folder") : "";
        int stages = 0;
        for (const TiXmlElement* stage = list->FirstChildElement("stage"); stage;
             stage = stage->NextSiblingElement("stage"), ++stages) {
            const std::string where = FormatString("stages.xml %s stage %d", listName, stages + 1);
            if (const char* map = stage->Attribute("mapimage")) CheckImage(map, where);
            std::set<std::string> stageSounds;
            for (const TiXmlElement* sound = stage->FirstChildElement("sound"); sound;
                 sound = sound->NextSiblingElement("sound")) {
                if (sound->Attribute("id")) stageSounds.insert(sound->Attribute("id"));
                CheckSoundFile(sound->Attribute("name") ? sound->Attribute("name") : "", where);
            }
            int levels = 0;
            for (const TiXmlElement* level = stage->FirstChildElement("level"); level;
                 level = level->NextSiblingElement("level"), ++levels) {
                const std::string file = level->Attribute("filename") ? level->Attribute("filename") : "";
                const std::string picture = "textures/" + folder + file;
                CheckLevelPicture(kAssets / picture, where + " " + picture, mProblems);
                const std::string title = fs::path(file).stem().string();
                if (!pictureOfTitle[mode].emplace(title, picture).second)
                    Problem(where + ": the file title " + title + " is used twice in " + listName);
                const char* tileset = level->Attribute("tileset");
                if (tileset && !tilesets.count(tileset)) Problem(where + " " + file + ": no tile set " + tileset);
                const char* sound = level->Attribute("sound");
                if (sound && *sound && !stageSounds.count(sound) && !globalSounds.count(sound))
                    Problem(where + " " + file + ": no sound " + sound);
            }
            if (levels < 8) Problem(FormatString("%s has %d levels, fewer than 8", where.c_str(), levels));
        }
        if (stages < 3) Problem(FormatString("stages.xml %s has %d stages, fewer than 3", listName, stages));
    }
    for (const auto& [title, picture] : pictureOfTitle[0])
        if (pictureOfTitle[1].count(title)) Problem("the picture " + title + " is in both lists");
    if (const TiXmlElement* frames = root->FirstChildElement("frames"))
        for (const TiXmlElement* frame = frames->FirstChildElement("frame"); frame;
             frame = frame->NextSiblingElement("frame"))
            for (const char* attribute : {"frame", "back"})
                if (const char* image = frame->Attribute(attribute)) CheckImage(image, "stages.xml frames");
}

TEST_F(AssetCheckTest, EverySoundThePlayAsksForHasAnEntryAndAFile)
{
    const TiXmlElement* root = Open("sounds.xml");
    ASSERT_NE(root, nullptr);
    std::map<std::string, std::set<std::string>> ids;  // by list
    for (const TiXmlElement* e = root->FirstChildElement(); e; e = e->NextSiblingElement()) {
        const std::string where = std::string("sounds.xml ") + e->Value() + " " + Attr(*e, "id");
        if (e->Attribute("id")) ids[e->Value()].insert(e->Attribute("id"));
        CheckSoundFile(e->Attribute("name") ? e->Attribute("name") : "", where);
    }
    for (const char* id : kPlayedSounds)
        if (!ids["sound"].count(id) && !ids["voice"].count(id)) Problem(std::string("no sound entry ") + id);
    if (!ids["music"].count("mainmenu")) Problem("no music entry mainmenu");
    if (ids["music1"].size() < 2)
        Problem(FormatString("the music list music1 has %zu tracks, fewer than 2", ids["music1"].size()));

    // The sounds the layouts name for their buttons and windows.
    const std::set<std::string> all = SoundIds();
    for (const std::string& file : LayoutFiles())
        if (const TiXmlElement* layout = Open(file))
            ForEachElement(layout, [&](const TiXmlElement& e) {
                for (const char* attribute : kSoundAttributes)
                    if (const char* id = e.Attribute(attribute); id && *id && !all.count(id))
                        Problem(file + ": " + attribute + " names the sound " + id + ", which has no entry");
            });
}

TEST_F(AssetCheckTest, LayoutsNameFontsImagesAndTextsThatExist)
{
    ASSERT_TRUE(InitVideo());
    const std::set<std::string> fonts = FontIds();
    for (const std::string& file : LayoutFiles()) {
        const TiXmlElement* layout = Open(file);
        if (!layout) continue;
        ForEachElement(layout, [&](const TiXmlElement& e) {
            const std::string tag = e.Value();
            const std::string where = file + " " + tag + " " + (e.Attribute("name") ? Attr(e, "name") : Attr(e, "id"));
            if (const char* font = e.Attribute("font"); font && *font && !fonts.count(font))
                Problem(where + ": no font " + font);
            for (const char* attribute : kImageAttributes)
                if (const char* image = e.Attribute(attribute)) CheckImage(image, where);
            if (const char* images = e.Attribute("images"))
                for (const std::string& image : Split(images, ';')) CheckImage(image, where);
            for (const char* attribute : kTextAttributes)
                if (const char* key = e.Attribute(attribute); key && *key && !HasText(key))
                    Problem(where + ": no text " + key + " in termins.xml");
            // The help book's texts are named by their id.
            if (file == "help.xml" && tag == "text" && e.Attribute("id") && !HasText(e.Attribute("id")))
                Problem(where + ": no text " + e.Attribute("id") + " in termins.xml");
        });
    }
}

// At fit the picture fills its view, so nothing the board draws over it may reach into the view:
// not the frame ("imageback") nor its inner shadow. The fly hint lies over the view by design but
// must end where the view ends, before the controls beside it.
TEST_F(AssetCheckTest, TheBoardFrameAndTheFlyHintLeaveThePictureAndTheControlsClear)
{
    const TiXmlElement* layout = Open("ui/interface.xml");
    ASSERT_NE(layout, nullptr);
    const TiXmlElement* view = nullptr;
    const TiXmlElement* frame = nullptr;
    ForEachElement(layout, [&](const TiXmlElement& e) {
        if (Attr(e, "name") == "paintview") view = &e;
        if (Attr(e, "name") == "imageback") frame = &e;
    });
    ASSERT_TRUE(view && frame) << "ui/interface.xml has no paintview or imageback";
    int vx = 0, vy = 0, vw = 0, vh = 0, fx = 0, fy = 0;
    view->QueryIntAttribute("x", &vx);
    view->QueryIntAttribute("y", &vy);
    view->QueryIntAttribute("w", &vw);
    view->QueryIntAttribute("h", &vh);
    frame->QueryIntAttribute("x", &fx);
    frame->QueryIntAttribute("y", &fy);
    SDL_Surface* loaded = IMG_Load((kAssets / ImagePath(Attr(*frame, "image"))).string().c_str());
    ASSERT_NE(loaded, nullptr) << IMG_GetError();
    SDL_Surface* image = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(loaded);
    ASSERT_NE(image, nullptr);
    // A shadow's last trace, a few steps of alpha, darkens nothing a player can see.
    constexpr uint32_t kUnseen = 8;
    int shaded = 0;
    for (int y = std::max(vy - fy, 0); y < std::min(vy + vh - fy, image->h); ++y)
        for (int x = std::max(vx - fx, 0); x < std::min(vx + vw - fx, image->w); ++x)
            shaded += (static_cast<const uint32_t*>(image->pixels)[y * (image->pitch / 4) + x] >> 24) > kUnseen;
    SDL_FreeSurface(image);
    if (shaded > 0)
        Problem(FormatString("the frame %s covers or shades %d pixels of the picture's view",
                             Attr(*frame, "image").c_str(), shaded));

    SDL_Surface* hint = IMG_Load((kAssets / "textures/gui/windows/hint.png").string().c_str());
    ASSERT_NE(hint, nullptr) << IMG_GetError();
    if (hint->w > vw) Problem(FormatString("the fly hint is %d wide, past the picture's view of %d", hint->w, vw));
    SDL_FreeSurface(hint);
}

namespace {
struct Box_t {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;  // x1 and y1 excluded
    bool Meets(const Box_t& o) const { return x0 < o.x1 && o.x0 < x1 && y0 < o.y1 && o.y0 < y1; }
    bool Holds(const Box_t& o) const { return x0 <= o.x0 && y0 <= o.y0 && o.x1 <= x1 && o.y1 <= y1; }
    std::string Text() const { return FormatString("%d,%d to %d,%d", x0, y0, x1, y1); }
};

// The part of an image at least that opaque, in the image's own pixels; empty when it cannot load.
Box_t OpaqueBox(const fs::path& file, uint32_t minAlpha)
{
    Box_t box{1 << 20, 1 << 20, -1, -1};
    SDL_Surface* loaded = IMG_Load(file.string().c_str());
    SDL_Surface* image = loaded ? SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0) : nullptr;
    SDL_FreeSurface(loaded);
    if (!image) return Box_t{};
    for (int y = 0; y < image->h; ++y)
        for (int x = 0; x < image->w; ++x)
            if ((static_cast<const uint32_t*>(image->pixels)[y * (image->pitch / 4) + x] >> 24) >= minAlpha) {
                box.x0 = std::min(box.x0, x);
                box.y0 = std::min(box.y0, y);
                box.x1 = std::max(box.x1, x + 1);
                box.y1 = std::max(box.y1, y + 1);
            }
    SDL_FreeSurface(image);
    return box.x1 < 0 ? Box_t{} : box;
}

Box_t Shifted(Box_t box, int dx, int dy)
{
    return {box.x0 + dx, box.y0 + dy, box.x1 + dx, box.y1 + dy};
}

// A "rect" attribute x.y.w.h as a box.
Box_t RectBox(const TiXmlElement& e)
{
    int x = 0, y = 0, w = 0, h = 0;
    sscanf(Attr(e, "rect").c_str(), "%d.%d.%d.%d", &x, &y, &w, &h);
    return {x, y, x + w, y + h};
}

int IntAttr(const TiXmlElement& e, const char* name)
{
    int value = 0;
    e.QueryIntAttribute(name, &value);
    return value;
}
}  // namespace

// The fly hint's bar lies at the foot of the picture from the first stage's third picture on, the
// time a tip may show too: no tip of the board may cover it. A tip's panel rests centred on its x, y.
TEST_F(AssetCheckTest, NoTipOfTheBoardCoversTheFlyHint)
{
    const TiXmlElement* layout = Open("ui/interface.xml");
    ASSERT_NE(layout, nullptr);
    const TiXmlElement* view = nullptr;
    ForEachElement(layout, [&](const TiXmlElement& e) {
        if (Attr(e, "name") == "paintview") view = &e;
    });
    ASSERT_NE(view, nullptr);
    // Where the board puts the hint: at the view's x, 124 above the foot of the screen.
    const Box_t bar =
        Shifted(OpaqueBox(kAssets / "textures/gui/windows/hint.png", 128), IntAttr(*view, "x"), 768 - 124);
    const Box_t panel = OpaqueBox(kAssets / "textures/gui/panel_tutorial.png", 128);
    ASSERT_GT(bar.x1, bar.x0);
    ASSERT_GT(panel.x1, panel.x0);
    ForEachElement(layout, [&](const TiXmlElement& e) {
        const std::string name = Attr(e, "name");
        if (Attr(e, "type") != "tutorial" || name.rfind("TipMap", 0) == 0) return;      // the map's tips
        const Box_t tip = Shifted(panel, IntAttr(e, "x") - 310, IntAttr(e, "y") - 95);  // the 620 x 190 panel
        if (tip.Meets(bar))
            Problem(FormatString("the tip %s (%s) covers the fly hint (%s)", name.c_str(), tip.Text().c_str(),
                                 bar.Text().c_str()));
    });
}

// The pause card lies over the main menu: it may cover a text whole or leave it whole, never cut it.
TEST_F(AssetCheckTest, ThePauseCardCutsThroughNoTextOfTheMainMenu)
{
    const Box_t card = OpaqueBox(kAssets / "textures/gui/pause_back.png", 250);  // the veil is far fainter
    ASSERT_GT(card.x1, card.x0);
    const TiXmlElement* menu = Open("ui/mainmenu.xml");
    ASSERT_NE(menu, nullptr);
    ForEachElement(menu, [&](const TiXmlElement& e) {
        if (Attr(e, "type") != "imagetext") return;
        const Box_t text = RectBox(e);
        if (card.Meets(text) && !card.Holds(text))
            Problem(FormatString("the pause card (%s) cuts through %s (%s)", card.Text().c_str(),
                                 Attr(e, "name").c_str(), text.Text().c_str()));
    });
}

// The lines that describe the ticked difficulty must not stand beside one mode's box, where they
// would read as that mode's description.
TEST_F(AssetCheckTest, TheDifficultyLinesStandApartFromTheModeRows)
{
    SDL_Surface* strip = IMG_Load((kAssets / "textures/gui/checkbox.png").string().c_str());
    ASSERT_NE(strip, nullptr) << IMG_GetError();
    const int kCheckBoxHeight = strip->h / 4;
    SDL_FreeSurface(strip);
    const TiXmlElement* window = Open("ui/selectdifficultymode.xml");
    ASSERT_NE(window, nullptr);
    std::vector<std::pair<std::string, Box_t>> rows, lines;
    ForEachElement(window, [&](const TiXmlElement& e) {
        const std::string name = Attr(e, "name");
        // A mode's row is as high as its check box: one of the four frames of the box's strip.
        if (name == "casualcb" || name == "normalcb" || name == "expertcb" || name == "customcb")
            rows.push_back({name, {0, IntAttr(e, "y"), 1, IntAttr(e, "y") + kCheckBoxHeight}});
        if (name.rfind("usual", 0) == 0) lines.push_back({name, RectBox(e)});
    });
    ASSERT_EQ(rows.size(), 4u);
    ASSERT_FALSE(lines.empty());
    for (const auto& [line, box] : lines)
        for (const auto& [row, band] : rows)
            if (box.y0 < band.y1 && band.y0 < box.y1)
                Problem(
                    FormatString("%s (%s) stands beside the row of %s", line.c_str(), box.Text().c_str(), row.c_str()));
}

TEST_F(AssetCheckTest, FontsCursorsTileSetsAndPreloadsLoad)
{
    ASSERT_TRUE(InitVideo());
    if (const TiXmlElement* root = Open("fonts.xml"))
        for (const TiXmlElement* font = root->FirstChildElement("font"); font;
             font = font->NextSiblingElement("font")) {
            const std::string name = font->Attribute("name") ? font->Attribute("name") : "";
            if (!fs::exists(kAssets / name)) {
                Problem("fonts.xml: the descriptor " + name + " does not exist");
                continue;
            }
            ImageFont loaded(name);
            if (!loaded.IsLoaded() || loaded.StringWidth(L"Vorlin 123") <= 0)
                Problem("fonts.xml: the font " + name + " does not load");
        }
    const std::set<std::string> fonts = FontIds();
    if (const TiXmlElement* root = Open("cursors.xml")) {
        std::set<std::string> names;
        ForEachElement(root, [&](const TiXmlElement& e) {
            if (std::string(e.Value()) != "cursor") return;
            if (e.Attribute("name")) names.insert(e.Attribute("name"));
            CheckImage(e.Attribute("filename") ? e.Attribute("filename") : "(none)", "cursors.xml");
        });
        for (const char* name : {"default", "hand", "handspot", "drag", "text"})
            if (!names.count(name)) Problem(std::string("cursors.xml has no cursor ") + name);
    }
    if (const TiXmlElement* root = Open("resources.xml"))
        for (const TiXmlElement* item = root->FirstChildElement("item"); item; item = item->NextSiblingElement("item"))
            CheckImage(item->Attribute("name") ? item->Attribute("name") : "(none)", "resources.xml");
    if (const TiXmlElement* root = Open("tilesets/tilesets.xml"))
        for (const TiXmlElement* set = root->FirstChildElement("tileset"); set;
             set = set->NextSiblingElement("tileset")) {
            if (const char* preview = set->Attribute("preview")) CheckImage(preview, "tilesets.xml");
            const std::string path = set->Attribute("path") ? set->Attribute("path") : "";
            const TiXmlElement* tiles = Open(path);
            if (!tiles) continue;
            ForEachElement(tiles->FirstChildElement(), [&](const TiXmlElement& e) {
                if (const char* sprite = e.Attribute("sprite"); sprite && *sprite) CheckImage(sprite, path);
            });
            if (const char* numbers = tiles->Attribute("numbers"))
                for (const std::string& font : Split(numbers, ','))
                    if (!font.empty() && !fonts.count(font)) Problem(path + ": no font " + font);
        }
    if (fs::exists(kAssets / "trajectories.dat") == false) Problem("trajectories.dat does not exist");
}

TEST_F(AssetCheckTest, TextKeysOfTheCodeExist)
{
    // Keys written as literals in the sources: GetText("key") and GetTextA("key").
    const std::regex call(R"(GetTextA?\(\s*"([A-Za-z0-9_]+)\"\s*\))");
    for (const auto& entry : fs::recursive_directory_iterator(kSource / "src")) {
        if (entry.path().extension() != ".cpp" && entry.path().extension() != ".h") continue;
        std::ifstream in(entry.path());
        std::stringstream text;
        text << in.rdbuf();
        const std::string source = text.str();
        for (auto it = std::sregex_iterator(source.begin(), source.end(), call); it != std::sregex_iterator(); ++it)
            if (!HasText((*it)[1]))
                Problem(fs::relative(entry.path(), kSource).string() + ": no text " + (*it)[1].str() +
                        " in termins.xml");
    }
    if (const TiXmlElement* root = Open("rewards.xml"))
        for (const TiXmlElement* r = root->FirstChildElement("reward"); r; r = r->NextSiblingElement("reward"))
            for (const char* attribute : {"hint", "hintcomplete"})
                if (const char* key = r->Attribute(attribute); key && *key && !HasText(key))
                    Problem(std::string("rewards.xml: no text ") + key + " in termins.xml");
}

// Texts that state a rule of the game say the rule the code keeps: the timer is set once, from the
// picture's size, when a level starts, and runs again after a time-out with the painting kept; the
// stages after the first open when every picture of the first is done, though the map's next-stage
// tip already comes after five of them.
TEST_F(AssetCheckTest, TextsThatStateARuleSayTheGamesRule)
{
    const struct {
        const char* key;
        const char* says;
        const char* never;
    } cases[] = {
        {"help_text7", "set once", "every cell gives you"},
        {"help_text7", "your painting stays", "the picture starts again"},
        {"TipMapLockedCities", "every picture of the first stage", "the pictures here"},
        {"TipMapClickToNextStage", "when every picture here is done", "click here to go"},
    };
    for (const auto& c : cases) {
        if (!HasText(c.key)) {
            Problem(std::string("no text ") + c.key + " in termins.xml");
            continue;
        }
        std::string text = TTermins::Instance()->GetTextA(c.key);
        std::replace(text.begin(), text.end(), '\n', ' ');
        std::transform(text.begin(), text.end(), text.begin(), [](unsigned char ch) { return std::tolower(ch); });
        if (text.find(c.says) == std::string::npos) Problem(FormatString("%s does not say \"%s\"", c.key, c.says));
        if (text.find(c.never) != std::string::npos) Problem(FormatString("%s still says \"%s\"", c.key, c.never));
    }
}

// The most one pass through a game mode's pictures can give: each finished once, with every star
// its rules offer and the score the board pays for it. A replay pays a picture again, so enough
// replays reach any score; what this guards is that every shipped reward is within one pass, so
// that none asks the player to paint the same pictures over for it.
TEST_F(AssetCheckTest, EveryRewardCanBeEarnedInOnePassThroughAGameMode)
{
    ASSERT_TRUE(InitVideo());
    CreateMosaicStars();
    TLevelCatalogue::Instance()->LoadStages("stages.xml");
    LoadRewards("rewards.xml");
    EXPECT_FALSE(GetRewards().empty());
    for (int mode = 0; mode < 2; ++mode) {
        TRewardConnector most;
        for (const auto& stage : TLevelCatalogue::Instance()->GetStageList(mode))
            for (const auto& record : stage->mLevels) {
                const auto* level = dynamic_cast<const TLevelInfoMosaic*>(record.get());
                if (!level) continue;
                size_t stars = 0;
                for (const auto& group : level->mStars)
                    stars = std::max<size_t>(stars, std::count_if(group.begin(), group.end(), [](const std::string& n) {
                                                 return FindMosaicStar(n) != nullptr;
                                             }));
                most.mTotalScore += TBoardMahjong::FinishedPictureScore(0, level->mLayType);
                most.mNoHintLevels += 1;
                most.mNoShuffleLevels += 1;
                most.mStarredLevels += stars >= 1 ? 1 : 0;
                most.mThreeStarLevels += stars >= 3 ? 1 : 0;
            }
        for (const auto& reward : GetRewards()) {
            reward->Reset();
            if (!reward->Check(&most))
                Problem(FormatString("rewards.xml: %s (%d) cannot be earned in game mode %d, whose pictures give at "
                                     "most %d points",
                                     reward->mHint.c_str(), reward->mValue, mode, most.mTotalScore));
        }
    }
    FreeRewards();
    TLevelCatalogue::Destroy();
    FreeMosaicStars();
}

namespace {
struct FringeCase_t {
    const char* name;
    std::vector<SDL_Color> palette;  // index 0 is the white background
    std::vector<std::string> rows;   // one digit per cell: its palette index
    std::vector<int> fringes;
};

SDL_Surface* MakePicture(const FringeCase_t& c)
{
    const int w = static_cast<int>(c.rows[0].size());
    const int h = static_cast<int>(c.rows.size());
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 8, SDL_PIXELFORMAT_INDEX8);
    SDL_SetPaletteColors(surface->format->palette, c.palette.data(), 0, static_cast<int>(c.palette.size()));
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            static_cast<uint8_t*>(surface->pixels)[y * surface->pitch + x] = static_cast<uint8_t>(c.rows[y][x] - '0');
    return surface;
}

const SDL_Color kWhite{255, 255, 255, 255};
const SDL_Color kRed{220, 30, 30, 255};
const SDL_Color kPalePink{240, 170, 170, 255};  // what scaling leaves between red and white
const SDL_Color kBrown{110, 60, 20, 255};
const SDL_Color kOutline{60, 60, 70, 255};
const SDL_Color kYellow{250, 220, 40, 255};
const SDL_Color kOrange{235, 125, 35, 255};
const SDL_Color kHighlight{255, 200, 200, 255};
}  // namespace

TEST(AssetFringeRule, FindsTheColoursThatLiveOnlyOnASeam)
{
    const FringeCase_t cases[] = {
        {"a pale rim round a red body",
         {kWhite, kRed, kPalePink},
         {"0000000", "0222220", "0211120", "0211120", "0211120", "0222220", "0000000"},
         {2}},
        {"a line between red and yellow areas",
         {kWhite, kRed, kYellow, kOrange},
         {"1113222", "1113222", "1113222", "1113222"},
         {3}},
        {"a brown stem, a dark outline and a highlight",
         {kWhite, kRed, kBrown, kOutline, kHighlight},
         {"0002000", "0002000", "0333330", "0311130", "0314130", "0311130", "0333330"},
         {}},
        {"a thin stem beside its own colour's body",
         {kWhite, kRed, kPalePink},
         {"0020000", "0020000", "0020000", "0111000", "0111000"},
         {}},
    };
    for (const FringeCase_t& c : cases) {
        SDL_Surface* surface = MakePicture(c);
        ASSERT_NE(surface, nullptr) << c.name << ": " << SDL_GetError();
        EXPECT_EQ(FringeColours(surface), c.fringes) << c.name;
        SDL_FreeSurface(surface);
    }
}

TEST(AssetSpeckRule, FindsRareColoursSeamCellsLoosePiecesAndHolesInAScene)
{
    struct SpeckCase_t {
        FringeCase_t picture;
        std::vector<std::string> specks;
    };
    const SpeckCase_t cases[] = {
        {{"two regions meeting cleanly", {kWhite, kRed, kYellow}, {"0111222", "0111222", "0111222"}, {}}, {}},
        {{"a red cell on the seam of yellow and brown",
          {kWhite, kRed, kYellow, kBrown},
          {"22222", "22122", "33333", "33333", "11111"},
          {}},
         {"fixture cell 2,1"}},
        {{"a cell between a region and the background",
          {kWhite, kRed, kYellow},
          {"00000", "02220", "01220", "02220", "11111"},
          {}},
         {"fixture cell 1,2"}},
        {{"a colour of one cell inside another", {kWhite, kRed, kYellow}, {"111", "121", "111", "111"}, {}},
         {"fixture colour 2"}},
        {{"a colour of two cells", {kWhite, kRed, kYellow}, {"1111", "1221", "1111"}, {}}, {"fixture colour 2"}},
        {{"a diagonal stem on the background",
          {kWhite, kRed, kBrown},
          {"20000", "02000", "00200", "00000", "01110"},
          {}},
         {}},
        {{"a red pair broken off on the seam of the sky",
          {kWhite, kYellow, kOrange, kRed},
          {"222222", "223322", "111111", "111111", "333333"},
          {}},
         {"fixture cell 2,1", "fixture cell 3,1"}},
        {{"an outline's crumb at a body's edge",
          {kWhite, kPalePink, kOutline},
          {"000000", "011110", "011110", "211110", "200022", "000002"},
          {}},
         {"fixture cell 0,3", "fixture cell 0,4"}},
        {{"highlights on a seam are a pattern of dots",
          {kWhite, kRed, kBrown, kHighlight},
          {"1111111111", "1311311311", "1311311311", "2222222222"},
          {}},
         {}},
        {{"a drop alone on the background", {kWhite, kRed}, {"0000", "0010", "0000", "1111"}, {}}, {}},
        {{"a white notch at a scene's edge", {kWhite, kRed}, {"1111110", "1111110", "1111100", "1111110"}, {}},
         {"fixture cell 5,2"}},
        {{"the same notch in an object's outline",
          {kWhite, kRed},
          {"111110", "111110", "111100", "111110", "000000", "000000"},
          {}},
         {}},
    };
    for (const SpeckCase_t& c : cases) {
        SDL_Surface* surface = MakePicture(c.picture);
        ASSERT_NE(surface, nullptr) << c.picture.name << ": " << SDL_GetError();
        EXPECT_EQ(Specks(surface, "fixture"), c.specks) << c.picture.name;
        SDL_FreeSurface(surface);
    }
}
