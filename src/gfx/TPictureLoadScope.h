// Sets what the pictures loaded while it lives keep beside their pixels, then puts back what it
// found: the two flags are one pair that every picture load reads (TTexture::Load).
#pragma once
#include "common/TUncopyable.h"

class TPictureLoadScope : public TUncopyable {
public:
    // An alpha mask for a hit test (built when first asked for), colour copies as they were.
    explicit TPictureLoadScope(bool keepAlphaMask);
    // A copy of the colours too, for a holder that looks them up.
    TPictureLoadScope(bool keepAlphaMask, bool keepColorCopy);
    ~TPictureLoadScope();

private:
    bool mOuterAlphaMask;
    bool mOuterColorCopy;
};
