// The engine's abstract font: four metrics and the measuring operations. Texts are wide; a font
// measures them either byte by byte (the low 8 bits of each character) or as wide characters.
#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "common/TUncopyable.h"

class TMyFont : public TUncopyable {
public:
    virtual ~TMyFont() = default;
    virtual int32_t GetAscent() { return mAscent; }
    virtual int32_t GetAscentPadding() { return mAscentPadding; }
    virtual int32_t GetDescent() { return mHeight - mAscent; }
    virtual int32_t GetHeight() { return mHeight; }
    virtual int32_t GetLineSpacingOffset() { return mLineSpacingOffset; }
    virtual int32_t GetLineSpacing() { return mHeight + mLineSpacingOffset; }
    virtual int32_t StringWidth(const std::wstring& text) { return 0; }
    virtual int32_t CharWidth(wchar_t c) { return StringWidth(std::wstring(1, c)); }
    // The width of c after previous (0: none), kerning and spacing included.
    virtual int32_t CharWidthKern(wchar_t c, wchar_t previous) { return CharWidth(c); }
    virtual int32_t StringWidthW(const std::wstring& text) { return 0; }
    virtual int32_t CharWidthW(wchar_t c) { return StringWidthW(std::wstring(1, c)); }
    virtual int32_t CharWidthKernW(wchar_t c, wchar_t previous) { return CharWidthW(c); }
    virtual void SpareHook(int32_t, int32_t, int32_t, int32_t, int32_t) {}
    virtual std::unique_ptr<TMyFont> Duplicate() { return nullptr; }

    int32_t mAscent = 0;
    int32_t mAscentPadding = 0;
    int32_t mHeight = 0;
    int32_t mLineSpacingOffset = 0;
};
