// numberstrip: bakes one number strip of the game (see NumberStrip.h) with FreeType.
//
//   numberstrip --font FILE.ttf --label PIXELS --out FILE.png [--em SHARE] [--max-width SHARE]
//               [--rim PIXELS] [--rim-alpha ALPHA] [--counter-rim-alpha ALPHA] [--mono 0|1] [--first N] [--count N]
//
// tools/fontbake/bake-number-strips.sh bakes every strip of the game with it.
#include "NumberStrip.h"

#include <cstdio>
#include <cstdlib>
#include <string>

int main(int argc, char** argv)
{
    NumberStripOptions_t options;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string arg = argv[i];
        const char* value = argv[i + 1];
        if (arg == "--font")
            options.mFontFile = value;
        else if (arg == "--label")
            options.mLabelHeight = atoi(value);
        else if (arg == "--out")
            options.mOut = value;
        else if (arg == "--em")
            options.mEm = static_cast<float>(atof(value));
        else if (arg == "--max-width")
            options.mMaxWidth = static_cast<float>(atof(value));
        else if (arg == "--rim")
            options.mRim = atoi(value);
        else if (arg == "--rim-alpha")
            options.mRimAlpha = static_cast<float>(atof(value));
        else if (arg == "--counter-rim-alpha")
            options.mCounterRimAlpha = static_cast<float>(atof(value));
        else if (arg == "--mono")
            options.mMono = atoi(value) != 0;
        else if (arg == "--first")
            options.mFirst = atoi(value);
        else if (arg == "--count")
            options.mCount = atoi(value);
        else {
            fprintf(stderr, "numberstrip: unknown option %s\n", argv[i]);
            return 2;
        }
    }
    if ((argc - 1) % 2 != 0 || options.mFontFile.empty() || options.mOut.empty()) {
        fprintf(
            stderr,
            "usage: numberstrip --font FILE --label PIXELS --out FILE.png [--em SHARE] [--max-width SHARE] "
            "[--rim PIXELS] [--rim-alpha ALPHA] [--counter-rim-alpha ALPHA] [--mono 0|1] [--first N] [--count N]\n");
        return 2;
    }
    std::string error;
    if (!BakeNumberStrip(options, error)) {
        fprintf(stderr, "numberstrip: %s\n", error.c_str());
        return 1;
    }
    return 0;
}
