#include "puzzle/TVorlinHintText.h"

#include <algorithm>
#include <cstdlib>

#include "gfx/font/TMyFont.h"

namespace {
// The panel's art (tools/art/make-svg.py, hint_panel): the bar runs from 6 to 84 down the picture,
// with the bulb badge within 72 pixels of its left end. The text keeps as far from the right end,
// so that it stands in the middle of the bar.
constexpr int32_t kBarTop = 6;
constexpr int32_t kBarHeight = 78;
constexpr int32_t kTextInset = 72;
// The font of a hint too long for one line of its own: two lines of that would crowd the bar.
constexpr char kSmallFont[] = "default";
}  // namespace

TVorlinHintText::TVorlinHintText(const std::vector<std::string>& keys, int x, int y, int width, int height,
                                 const std::string& fontName, const Color_t& textColor)
    : mTextColor(textColor)
{
    mText.SetFont(fontName);
    mText.mTextColor = textColor;
    if (!keys.empty()) mText.SetTextKey(keys[static_cast<size_t>(rand()) % keys.size()]);
    mBack.SetTexture("textures/gui/windows/hint");
    mBack.SetPosition(static_cast<float>(x), static_cast<float>(y));
    DrawObject::SetPosition(static_cast<float>(x), static_cast<float>(y));
    const int art = mBack.GetWidth();
    FitText(x, y, art > 0 ? art : width);
    mFade.Start(0.0f, 1.0f, 0.5f, true);
    mHold.Start(0.0f, 1.0f, 3.0f, true);
}

void TVorlinHintText::FitText(int x, int y, int barWidth)
{
    const int32_t room = std::max(barWidth - 2 * kTextInset, 1);
    auto fits = [&] { return !mText.mFont || mText.mFont->StringWidthW(mText.mText) <= room; };
    if (!fits()) {
        TMyFont* own = mText.mFont;
        mText.SetFont(kSmallFont);
        if (!mText.mFont) mText.mFont = own;
    }
    int32_t width = room;
    mText.mWrapped = !fits();
    if (mText.mWrapped) {
        // Still too long: the narrowest width that needs no more lines, so that they are even.
        const int32_t height = mText.MeasureWrapped(room, mText.mText);
        int32_t low = 1;
        while (low < width) {
            const int32_t middle = (low + width) / 2;
            if (mText.MeasureWrapped(middle, mText.mText) <= height)
                width = middle;
            else
                low = middle + 1;
        }
    }
    mText.SetSize(width, kBarHeight);
    mText.SetPosition(x + (barWidth - width) / 2, y + kBarTop);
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
