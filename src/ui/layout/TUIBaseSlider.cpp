#include "ui/layout/TUIBaseSlider.h"

#include "app/XmlHelpers.h"
#include "ui/layout/TUIStyle.h"

void TUIBaseSlider::Load(const TiXmlElement* element)
{
    TUIBaseBox::Load(element);
    mImage = GetXmlString(element, "image", "");
    mThumb = GetXmlString(element, "tumb", "");
    mYOffset = GetXmlInt(element, "yoffset", 0);
    mXOffset = GetXmlInt(element, "xoffset", 0);
    mValue = GetXmlFloat(element, "value", 0.0f);
    mThumbYOffset = GetXmlInt(element, "ytumboffset", 0);
    mThumbW = GetXmlInt(element, "tumbw", 0);
    mThumbH = GetXmlInt(element, "tumbh", 0);
    mKind = kUISlider;
}

void TUIBaseSlider::ApplyStyle(const TUIStyle* style)
{
    const TUISliderStyle* slider = dynamic_cast<const TUISliderStyle*>(style);
    if (!slider) return;
    if (!slider->mImage.empty()) mImage = slider->mImage;
    if (!slider->mThumb.empty()) mThumb = slider->mThumb;
    mYOffset = slider->mYOffset;
    mXOffset = slider->mXOffset;
    mThumbYOffset = slider->mThumbYOffset;
    mThumbW = slider->mThumbW;
    mThumbH = slider->mThumbH;
    mValue = slider->mValue;
}
