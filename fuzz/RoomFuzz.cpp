// A room file: its "Common" keys, objects, animation files, effectors and sounds, loaded as the main
// menu loads its backdrop, then shown, stepped, drawn, pressed and hidden, and its saved state read
// back into the same room loaded again.
#include "FuzzSupport.h"
#include "app/TBufferBin.h"
#include "media/TSoundManager.h"
#include "scene/TRoom.h"
#include "scene/ToolList.h"

namespace {
void Play(TRoom& room)
{
    room.SetOpened(true);
    room.Show();
    SceneMouseEvent_t press;
    press.mX = 40;
    press.mY = 40;
    press.mButtons = 1;
    room.OnMouseMove(press);
    room.OnMouseDown(press);
    room.OnMouseUp(press);
    for (int i = 0; i < 4; ++i) room.Update(0.25f);
    room.DrawLayer0();
    room.DrawLayer1();
    room.DrawOverlay();
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzInit(true);
    TSoundManager::SetAudioThreadEnabled(false);
    // The input is the room file, and also the one animation file a room may name.
    FuzzWrite("room.xml", data, size);
    FuzzWrite("anim.xml", data, size);
    TBufferBin state;
    {
        TRoom room;
        if (room.Load("room.xml")) {
            room.FinishLoad(0);
            Play(room);
            room.SaveState(state);
        }
        room.Hide();
    }
    {
        TRoom again;
        if (again.Load("room.xml")) {
            again.FinishLoad(0);
            again.LoadState(state);
            again.Update(0.25f);
            again.DrawLayer0();
        }
    }
    // Room-owned tools live in the registry for good; each input starts without the last one's.
    ClearToolRegistry();
    FuzzEndInput();
    return 0;
}
