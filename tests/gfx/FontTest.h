// The base of the font tests: a software renderer, a 64 x 32 white atlas "fonts/atlas.png" in the
// assets folder, descriptors written in either encoding, and a clean registry and glyph pool.
#pragma once
#include <string>
#include <vector>

#include "GfxTest.h"

class FontTest : public GfxTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // A descriptor under assets/fonts/ as 8-bit characters; answers its resource name.
    std::string WriteDescriptor(const std::string& name, const std::string& text) const;
    // The same as UTF-16 behind its byte-order mark.
    std::string WriteDescriptorUtf16(const std::string& name, const std::wstring& text, bool bigEndian) const;
    // The log lines the font loader wrote about descriptors ("font NAME line N: MESSAGE").
    std::vector<std::string> FontErrors() const;
};

std::string Narrow(const std::wstring& text);  // UTF-8, for messages
