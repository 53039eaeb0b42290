#include "scene/objects/TTextObject.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "app/TLog.h"
#include "ui/TSimpleTextImage.h"
#include "ui/layout/TUIInfoHolder.h"
#include "ui/layout/TUIText.h"

namespace {
// Far beyond any screen, and small enough that the label's own sums of widths stay in range.
constexpr double kFarthestPixel = 1 << 24;

// A whole pixel toward zero; a place farther out stays at the farthest one.
int32_t Pixel(float value)
{
    if (std::isnan(value)) return 0;
    return static_cast<int32_t>(std::clamp(std::trunc(static_cast<double>(value)), -kFarthestPixel, kFarthestPixel));
}
}  // namespace

TTextObject::TTextObject() : mLayout(std::make_unique<TUIInfoHolder>()) {}

TTextObject::~TTextObject() = default;

bool TTextObject::Load(const TiXmlElement* element, const std::string& folder)
{
    if (!TObject::Load(element, folder)) return false;
    // A second load replaces the layout rather than hiding behind the first one's entries.
    mLayout->Clear();
    mLayout->Load(element);
    const TUIBaseBox* info = mLayout->FindInfo("text");
    const TUIImageText* style = dynamic_cast<const TUIImageText*>(info);
    if (info && !style)
        TLog::Instance()->Write("text object %s: its \"text\" entry is no \"imagetext\", so the text keeps no style",
                                mName.c_str());
    mText = std::make_unique<TSimpleTextImage>();
    mText->ApplyStyle(style);
    // The layout's anchors have placed the label once; from here on the object's place is the
    // label's corner, so that moving the object to where it stands leaves the label where it is.
    mText->mHAlign = mText->mVAlign = -1;
    // The layout places the label, and the object stands where the label does.
    TObject::SetPosition(static_cast<float>(mText->GetX()), static_cast<float>(mText->GetY()), false);
    return true;
}

void TTextObject::PlaceText()
{
    if (!mText) return;
    mText->SetPosition(Pixel(mX), Pixel(mY));
}

void TTextObject::SetPosition(float x, float y, bool moveChildren)
{
    TObject::SetPosition(x, y, moveChildren);
    PlaceText();
}

// A parent that shifts its subtree takes the label along too.
void TTextObject::MoveBy(float dx, float dy)
{
    TObject::MoveBy(dx, dy);
    PlaceText();
}

void TTextObject::SetText(const std::string& text)
{
    if (mText) mText->SetText(text);
}

void TTextObject::Draw(float alphaFactor)
{
    TObject::Draw(alphaFactor);
    if (mVisible && mText) mText->Draw();
}
