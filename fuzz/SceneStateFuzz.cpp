// A saved record read onto the fixture object tree, which is then updated, pressed and saved again:
// a short or damaged record must leave the objects usable.
#include <cstdlib>

#include "FuzzSupport.h"
#include "SceneFuzzFixture.h"
#include "app/TBufferBin.h"

namespace {
class FuzzScene : public TGameSpace {
public:
    void PlaySound(const std::string& id) override {}
};
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzInit(false);
    FuzzScene scene;
    scene.SetName("hall");
    auto object = FuzzLoadObjectText(kFuzzObjectTree, &scene);
    if (!object) abort();
    TBufferBin record;
    for (size_t i = 0; i < size; ++i) record.WriteByte(data[i]);
    object->LoadState(record);
    object->LoadResources();
    for (int i = 0; i < 3; ++i) object->Update(0.1f);
    SceneMouseEvent_t press;
    press.mX = 15;
    press.mY = 25;
    object->OnMouseDown(press);
    if (object->GetClickCount() < -1 && object->GetClickCount() != TObject::kUnlimited) abort();
    TBufferBin again;
    object->SaveState(again);
    FuzzEndInput();
    return 0;
}
