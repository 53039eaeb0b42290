// "termins.xml": the text table in both of its forms (the spreadsheet and the plain string list),
// then looked up, widened and narrowed as the widgets do.
#include "FuzzSupport.h"
#include "app/TTermins.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzInit(false);
    FuzzWrite("termins.xml", data, size);
    for (bool spreadsheet : {true, false}) {
        TTermins::Release();
        TTermins* texts = TTermins::Instance();
        if (spreadsheet)
            texts->Load("termins.xml");
        else
            texts->LoadStrings("termins.xml");
        for (const char* key : {"GameName", "gamename", "", "MENU_PLAY"}) {
            std::wstring text = texts->GetText(key);
            texts->Narrow(text);
            texts->GetTextA(key);
        }
    }
    TTermins::Release();
    FuzzEndInput();
    return 0;
}
