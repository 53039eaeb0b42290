// An ordinary picture: the same bytes as a ".png" and a ".jpg" texture (each decoded as its name
// says), and as the colour and alpha halves of a pair, then drawn and read back as the game does;
// and the same bytes read as a one-colour picture, from its header chunks alone.
#include "FuzzSupport.h"
#include "gfx/DrawState.h"
#include "gfx/FlatPng.h"
#include "gfx/TTexture.h"
#include "gfx/TextureCache.h"

namespace {
void Use(const TexturePtr& texture)
{
    if (!texture) return;
    DrawState_t state(10.0f, 20.0f, 1.5f, 0.5f, 0);
    texture->Draw(state);
    uint8_t r = 0, g = 0, b = 0;
    for (int at : {-1, 0, 1, 4095}) {
        texture->GetAlphaAt(at, at);
        texture->GetColorAt(at, 1, r, g, b);
    }
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzInit(true);
    FuzzWrite("textures/fuzz/picture.png", data, size);
    FuzzWrite("textures/fuzz/picture.jpg", data, size);
    Use(GetTexture("textures/fuzz/picture.png"));
    Use(GetTexture("textures/fuzz/picture.jpg"));
    Use(GetTexturePair("textures/fuzz/picture.jpg", "textures/fuzz/picture.png", true));
    FlatPng_t flat;
    if (ReadFlatPng("textures/fuzz/picture.png", flat)) DrawFlatPng(flat, 10.0f, 20.0f, 0.5f);
    FuzzEndInput();
    return 0;
}
