#include "puzzle/TVorlinHintText.h"

#include <cstdlib>

TVorlinHintText::TVorlinHintText(const std::vector<std::string>& keys, int x, int y, int width, int height,
                                 const std::string& fontName, const Color_t& textColor)
    : mTextColor(textColor)
{
    mText.SetFont(fontName);
    mText.mTextColor = textColor;
    mText.SetSize(1025, 44);
    mText.SetPosition(x + 37, y + 37);
    if (!keys.empty()) mText.SetTextKey(keys[static_cast<size_t>(rand()) % keys.size()]);
    mBack.SetTexture("textures/gui/windows/hint");
    mBack.SetPosition(static_cast<float>(x), static_cast<float>(y));
    DrawObject::SetPosition(static_cast<float>(x), static_cast<float>(y));
    mFade.Start(0.0f, 1.0f, 0.5f, true);
    mHold.Start(0.0f, 1.0f, 3.0f, true);
}

bool TVorlinHintText::Update(float dt)
{
    switch (mPhase) {
    case kFadingIn:
        if (mFade.Update(dt)) mPhase = kHolding;
        break;
    case kHolding:
        if (mHold.Update(dt)) {
            mFade.Start(1.0f, 0.0f, 0.5f, true);
            mPhase = kFadingOut;
        }
        break;
    case kFadingOut:
        if (mFade.Update(dt)) {
            mFinished = true;
            mPhase = kDone;
        }
        break;
    default:
        break;
    }
    return mFinished;
}

void TVorlinHintText::Draw(float alpha)
{
    const float shown = alpha * mFade.GetValue();
    mBack.Draw(shown);
    mText.SetAlpha(shown);
    mText.Draw();
}
