// The headless stage every benchmark draws on: a fresh folder as the working folder (with an
// assets/ of its own, or the shipped one linked in), the dummy video driver and a 1366 x 768
// software renderer installed as gWindow and gRenderer.
#pragma once
#include <string>

// The level pictures of the benchmarks, 8-bit palette pictures of TBenchScreen::kPictureColours
// colours: in bands and blobs without white; one colour but for the last cell; or bands and blobs on
// white (opaque white cells are background, neither drawn nor painted), two fifths of the cells in
// stretches across the whole picture, as the shipped pictures have it.
enum class BenchPicture_t { kBands, kOneColour, kOnWhite };

class TBenchScreen {
public:
    // linkShippedAssets: assets/ is the game's own folder; otherwise an empty assets/bench/ to fill.
    bool Open(bool linkShippedAssets);
    void Close();  // releases every texture before the renderer, then removes the folder
    const std::string& GetRoot() const { return mRoot; }
    std::string GetAssetPath(const std::string& name) const { return mRoot + "/assets/" + name; }
    // Writes "textures/bench/pic<w>x<h>[one|white].png" (BenchPicture_t); answers its resource name.
    std::string SavePicture(int w, int h, BenchPicture_t kind = BenchPicture_t::kBands) const;
    // Points the platform's user data at dataFolder (the stage's data/ when empty) as the game
    // "bench" with its player folder "1", so boards and profiles read and write there.
    void UseUserFolders(const std::string& dataFolder = {}) const;

    static constexpr int kPictureColours = 20;

private:
    std::string mRoot;
};

// Writes the picture TBenchScreen::SavePicture describes to the file at path, making its folder.
bool SaveBenchPicture(const std::string& path, int w, int h, BenchPicture_t kind = BenchPicture_t::kBands);

// The dummy video and audio drivers, the software renderer and OpenAL Soft's null backend.
void UseHeadlessDrivers();
// A fresh folder "/tmp/vorlin-bench-<kind>-XXXXXX"; empty when it cannot be made.
std::string MakeBenchFolder(const std::string& kind);
