/*
 * Swaps two global flags for the scope's lifetime; nested scopes must end in reverse order.
 */
#include "gfx/TPictureLoadScope.h"

#include "gfx/TTexture.h"

TPictureLoadScope::TPictureLoadScope(bool keepAlphaMask) : TPictureLoadScope(keepAlphaMask, gKeepColorCopy) {}

// The initialisers save both flags before the body overwrites them.
TPictureLoadScope::TPictureLoadScope(bool keepAlphaMask, bool keepColorCopy)
    : mOuterAlphaMask(gKeepAlphaMask), mOuterColorCopy(gKeepColorCopy)
{
    gKeepAlphaMask = keepAlphaMask;
    gKeepColorCopy = keepColorCopy;
}

TPictureLoadScope::~TPictureLoadScope()
{
    gKeepAlphaMask = mOuterAlphaMask;
    gKeepColorCopy = mOuterColorCopy;
}
