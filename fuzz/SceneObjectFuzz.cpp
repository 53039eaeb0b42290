// The attributes of a scene "object" element and its children, loaded the way a scene does, then
// pressed, moved, updated, drawn and saved as a scene would, and the record read back.
#include <cstdlib>

#include "FuzzSupport.h"
#include "SceneFuzzFixture.h"
#include "app/TBufferBin.h"
#include "media/TSoundManager.h"
#include "scene/TTool.h"

namespace {
class FuzzScene : public TGameSpace {
public:
    void PlaySound(const std::string& id) override {}
};

void Play(TObject& object)
{
    TTool key;
    key.SetId("key");
    key.SetOwned(true);
    SceneMouseEvent_t press;
    press.mX = 15;
    press.mY = 25;
    press.mButtons = 1;
    for (TTool* tool : {static_cast<TTool*>(nullptr), &key}) {
        press.mTool = tool;
        bool taken = false;
        object.OnMouseMove(press, &taken);
        object.OnMouseDown(press);
        object.OnMouseUp(press);
    }
    object.ApplyEventReactions(0);
    object.MoveBy(3.0f, -2.0f);
    object.SetPosition(5.0f, 5.0f, true);
    for (int i = 0; i < 3; ++i) object.Update(0.05f);
    object.Draw(1.0f);
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzInit(true);
    // A tool use plays its sound through the sound manager, which opens no device here.
    TSoundManager::SetAudioThreadEnabled(false);
    FuzzScene scene;
    scene.SetName("hall");
    auto object = FuzzLoadObjectText(std::string(reinterpret_cast<const char*>(data), size), &scene);
    if (object) {
        object->LoadResources();
        object->OnAfterLoad();
        object->OnSceneShow();
        Play(*object);
        TBufferBin record;
        object->SaveState(record);
        auto again = FuzzLoadObjectText(std::string(reinterpret_cast<const char*>(data), size), &scene);
        // The same element makes the same tree, so its own record always reads back whole.
        if (!again || !again->LoadState(record)) abort();
        object->FreeResources();
    }
    FuzzEndInput();
    return 0;
}
