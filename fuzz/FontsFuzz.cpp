// "fonts.xml": the font registry, with the shipped "default" font's descriptor and image in place
// for the entries that name them; every font found is then measured and drawn for one line of text.
#include "FuzzSupport.h"
#include "app/XmlHelpers.h"
#include "gfx/font/TFontRegistry.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzInit(true);
    static const bool fontCopied = FuzzCopyAsset("fonts/default.txt") && FuzzCopyAsset("fonts/default.png");
    (void)fontCopied;
    FuzzWrite("fonts.xml", data, size);
    TFontRegistry* registry = TFontRegistry::Instance();
    registry->Load(LoadXmlFile("fonts.xml"));
    FreeXmlFile();
    for (const char* id : {"default", "", "small", "numbers"})
        if (ImageFont* font = registry->Find(id)) {
            font->StringWidth(L"Level 3");
            font->DrawString(10, 40, L"Level 3", 0xFFFFFFFFu, Rect_t{0, 0, 1366, 768}, nullptr, nullptr, true);
        }
    TFontRegistry::Destroy();
    FuzzEndInput();
    return 0;
}
