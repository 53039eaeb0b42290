// fontbake: bakes one bitmap font of the game from a TrueType or OpenType font with FreeType.
//
//   fontbake --font FILE.ttf --size PIXELS --out assets/fonts/NAME.txt
//            [--atlas NAME.png] [--outline RADIUS] [--shadow DX,DY] [--text FILE]... [--no-kerning]
//            [--comment TEXT]
//
// It writes the descriptor NAME.txt and its atlas NAME.png (or the --atlas name) beside it. The
// characters are Latin-1, the Cyrillic letters and the common typographic punctuation, plus every
// character of each UTF-8 --text file (for instance termins.xml). tools/fontbake/bake-fonts.sh
// bakes every font of the game with it.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>

#include "FontBaker.h"

namespace {
int Usage()
{
    fprintf(stderr, "usage: fontbake --font FILE --size PIXELS --out DESCRIPTOR [--atlas NAME.png] "
                    "[--outline RADIUS] [--shadow DX,DY] [--text FILE]... [--no-kerning] [--comment TEXT]\n");
    return 2;
}
}  // namespace

int main(int argc, char** argv)
{
    FontBakeOptions_t options;
    options.mChars = DefaultCharacterSet();
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        const bool hasValue = i + 1 < argc;
        if (arg == "--no-kerning") {
            options.mKerning = false;
        } else if (!hasValue) {
            return Usage();
        } else if (arg == "--font") {
            options.mFontFile = argv[++i];
        } else if (arg == "--size") {
            options.mPixelSize = atoi(argv[++i]);
        } else if (arg == "--out") {
            options.mDescriptorPath = argv[++i];
        } else if (arg == "--atlas") {
            options.mAtlasName = argv[++i];
        } else if (arg == "--outline") {
            options.mOutline = atoi(argv[++i]);
        } else if (arg == "--comment") {
            options.mComment = argv[++i];
        } else if (arg == "--shadow") {
            options.mShadow = sscanf(argv[++i], "%d,%d", &options.mShadowX, &options.mShadowY) == 2;
            if (!options.mShadow) return Usage();
        } else if (arg == "--text") {
            std::ifstream in(argv[++i], std::ios::binary);
            if (!in) {
                fprintf(stderr, "fontbake: cannot read %s\n", argv[i]);
                return 1;
            }
            std::ostringstream text;
            text << in.rdbuf();
            AddCharacters(options.mChars, text.str());
        } else {
            return Usage();
        }
    }
    if (options.mFontFile.empty() || options.mDescriptorPath.empty() || options.mPixelSize <= 0 ||
        options.mPixelSize > 512 || options.mOutline < 0 || options.mOutline > 16)
        return Usage();

    FontBakeResult_t result;
    std::string error;
    if (!BakeFont(options, result, error)) {
        fprintf(stderr, "fontbake: %s\n", error.c_str());
        return 1;
    }
    printf("%s: %d glyphs (%d missing), %d kerning pairs, atlas %d x %d\n", options.mDescriptorPath.c_str(),
           result.mGlyphs, result.mMissing, result.mKerningPairs, result.mAtlasWidth, result.mAtlasHeight);
    return 0;
}
