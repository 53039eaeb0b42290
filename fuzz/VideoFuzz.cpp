// Theora clips: a clip read and played as the video object plays it, looping twice, each frame
// copied opaque and with the matte and a mask, its alpha map looked up at and past its edges.
#include "FuzzSupport.h"
#include "gfx/TTexture.h"
#include "gfx/TextureCache.h"
#include "media/TVideoWindow.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzInit(true);
    FuzzWrite("clip.ogv", data, size);
    // The last byte picks the mode, so one input can be played both ways.
    const bool alpha = size > 0 && (data[size - 1] & 1) != 0;
    {
        TVideoWindow player;
        player.SetLoopLimit(2);
        player.SetAlphaMode(alpha);
        if (player.Open("clip.ogv") > 0.0f) {
            TexturePtr texture = CreateTexture(static_cast<int>(player.GetPictureWidth()),
                                               static_cast<int>(player.GetPictureHeight()), 1);
            TexturePtr mask = CreateTexture(8, 8, 0);
            player.SetMask(mask, -2, 3);
            float t = 0.0f;
            for (int step = 0; step < 64 && player.DecodeUntil(t); ++step, t += 0.04f) {
                if (player.HasRestarted()) {
                    t = 0.0f;
                    player.ClearRestarted();
                }
                if (step % 2)
                    player.CopyFrameAlpha(texture, true);
                else
                    player.CopyFrame(texture, true);
                const uint32_t w = player.GetPictureWidth();
                const uint32_t h = player.GetPictureHeight();
                player.AlphaAt(0, 0);
                player.AlphaAt(w, h);
                player.AlphaAt(w - 1, h - 1);
            }
        }
    }
    FuzzEndInput();
    return 0;
}
