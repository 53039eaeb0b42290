// "help.xml": the help book's pages with their texts, pictures and animations, paged through and drawn.
#include "FuzzSupport.h"
#include "ui/THelpBook.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzInit(true);
    FuzzLoadDefaultFont();
    FuzzWrite("help.xml", data, size);
    {
        THelpBook book;
        book.Load("help.xml");
        for (int32_t page = 0; page < book.GetPageCount() && page < 8; ++page) {
            book.GetCurrent()->UpdateAnimations(0.1f);
            book.Draw(book.GetCurrentPage(), 1.0f);
            book.NextPage();
        }
        book.PrevPage();
    }
    FuzzEndInput();
    return 0;
}
