// A font descriptor in the font command language, with the shipped "default.png" beside it as the
// image its layers may name; the font is then measured and drawn as text widgets use it.
#include "FuzzSupport.h"
#include "gfx/font/ImageFont.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzInit(true);
    static const bool imageCopied = FuzzCopyAsset("fonts/default.png");
    (void)imageCopied;
    FuzzWrite("fonts/fuzz.txt", data, size);
    {
        ImageFont font("fonts/fuzz.txt");
        if (font.IsLoaded()) {
            const std::wstring text = L"Paint 12 AV\u00e9\u20ac\u4e2d";
            font.StringWidth(text);
            font.StringWidthW(text);
            font.CharWidthKern(L'V', L'A');
            font.DrawString(10, 40, text, 0xFFFFFFFFu, Rect_t{0, 0, 1366, 768}, nullptr, nullptr, true);
            font.SetPointSize(13);
            font.SetScale(0.5f);
            font.DrawStringW(10, 80, text, 0x80FF0000u, Rect_t{0, 0, 1366, 768}, nullptr, nullptr, true);
            std::unique_ptr<TMyFont> copy = font.Duplicate();
            copy->StringWidth(text);
        }
    }
    FuzzEndInput();
    return 0;
}
