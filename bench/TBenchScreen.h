// The headless stage every benchmark draws on: a fresh folder as the working folder (with an
// assets/ of its own, or the shipped one linked in), the dummy video driver and a 1366 x 768
// software renderer installed as gWindow and gRenderer.
#pragma once
#include <string>

class TBenchScreen {
public:
    // linkShippedAssets: assets/ is the game's own folder; otherwise an empty assets/bench/ to fill.
    bool Open(bool linkShippedAssets);
    void Close();  // releases every texture before the renderer, then removes the folder
    const std::string& GetRoot() const { return mRoot; }
    std::string GetAssetPath(const std::string& name) const { return mRoot + "/assets/" + name; }

private:
    std::string mRoot;
};
