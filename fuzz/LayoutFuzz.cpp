// A window layout (the screens' and dialogs' documents, "ui/interface.xml" and "buy.xml" alike): read
// into the global holder as start-up reads the interface, then built into a window with every control
// it describes, shown, stepped and drawn.
#include "FuzzSupport.h"
#include "app/XmlHelpers.h"
#include "ui/TClassicWindow.h"
#include "ui/layout/TUIInfoHolder.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzInit(true);
    FuzzLoadDefaultFont();
    FuzzWrite("ui/fuzz.xml", data, size);
    gInterfaceInfoHolder.Clear();
    gInterfaceInfoHolder.Load(LoadXmlFile("ui/fuzz.xml"));
    FreeXmlFile();
    {
        TClassicWindow window("ui/fuzz.xml", true);
        window.Show();
        for (int step = 0; step < 5; ++step) window.Update(0.1f);
        window.Draw();
        window.Hide();
        window.Update(0.1f);
    }
    gInterfaceInfoHolder.Clear();
    FuzzEndInput();
    return 0;
}
