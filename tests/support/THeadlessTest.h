// The base of every test that touches files, the clock or SDL: a fresh user folder, the virtual
// clock, and on request SDL's dummy video driver with a software renderer whose pixels can be read.
#pragma once
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

class THeadlessTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // A window and a software renderer of the given size, installed as gWindow and gRenderer.
    bool InitVideo(int width = 1366, int height = 768);
    uint32_t ReadPixel(int x, int y) const;  // 0xAARRGGBB of the current frame
    bool SavePng(const std::string& path) const;

    // Writes a file under the fresh user folder (name without "user:") or, with assets = true, under
    // a fresh assets folder that becomes the working folder's assets/.
    std::string WriteUserFile(const std::string& name, const std::string& bytes) const;
    std::string WriteAssetFile(const std::string& name, const std::string& bytes) const;
    std::string ReadUserFile(const std::string& name) const;

    std::string mRoot;        // a fresh folder per test; removed afterwards
    std::string mUserFolder;  // where "user:" names resolve
    bool mVideo = false;

private:
    std::string mOldCwd;
};

std::string ReadWholeFile(const std::string& path);
