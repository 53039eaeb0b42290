// The base of the drawing tests: a software renderer of a small window, tiny fixture images written
// into the test's assets folder, and a clean texture cache, cursor registry and preload list.
#pragma once
#include <SDL.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "THeadlessTest.h"
#include "app/AppGlobals.h"
#include "app/Renderer.h"

using PixelFunction = std::function<uint32_t(int x, int y)>;  // 0xAARRGGBB

class GfxTest : public THeadlessTest {
protected:
    void SetUp() override;
    void TearDown() override;
    virtual int WindowWidth() const { return 320; }
    virtual int WindowHeight() const { return 200; }
    // Before the window is made: a test that draws elsewhere than on the dummy driver's software
    // renderer sets SDL's drivers here (or skips).
    virtual void ChooseVideo() {}

    // Images under assets/; each answers the path it wrote.
    std::string SavePng(const std::string& name, int w, int h, const PixelFunction& pixel) const;
    std::string SaveSolidPng(const std::string& name, int w, int h, uint32_t argb) const
    {
        return SavePng(name, w, h, [argb](int, int) { return argb; });
    }
    std::string SaveJpg(const std::string& name, int w, int h, uint32_t rgb) const;
    // An 8-bit indexed PNG with exactly the palette given.
    std::string SaveIndexedPng(const std::string& name, int w, int h, const std::vector<SDL_Color>& palette,
                               const std::function<uint8_t(int x, int y)>& index) const;

    std::string ReadLog() const;
};

// A drawing test on a window of the output size its case gives (outputW, outputH), scaled from the
// 1366 x 768 layout as full screen on a display of that size draws it; the scale goes back after.
template <typename Base, typename Case>
class OutputSizedTest : public Base, public ::testing::WithParamInterface<Case> {
protected:
    int WindowWidth() const override { return this->GetParam().outputW; }
    int WindowHeight() const override { return this->GetParam().outputH; }
    void TearDown() override
    {
        gScaleX = gScaleY = 1.0f;
        Base::TearDown();
    }
    // The screen's scale for the window's output, set on the renderer as a frame starts.
    void ScaleToTheOutput() const
    {
        gScaleX = static_cast<float>(WindowWidth()) / 1366.0f;
        gScaleY = static_cast<float>(WindowHeight()) / 768.0f;
        SDL_RenderSetScale(gRenderer->renderer, gScaleX, gScaleY);
    }
};

inline int Red(uint32_t argb)
{
    return (argb >> 16) & 0xFF;
}
inline int Green(uint32_t argb)
{
    return (argb >> 8) & 0xFF;
}
inline int Blue(uint32_t argb)
{
    return argb & 0xFF;
}
inline bool Near(uint32_t a, uint32_t b, int tolerance = 2)
{
    return std::abs(Red(a) - Red(b)) <= tolerance && std::abs(Green(a) - Green(b)) <= tolerance &&
           std::abs(Blue(a) - Blue(b)) <= tolerance;
}
std::string Hex(uint32_t value);
