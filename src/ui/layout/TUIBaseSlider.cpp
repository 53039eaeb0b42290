#include "ui/layout/TUIBaseSlider.h"

#include "app/XmlHelpers.h"
#include "ui/layout/TUIStyle.h"

void TUIBaseSlider::Load(const TiXmlElement* element)
{
    TUIBaseBox::Load(element);
    LoadLook(element);
    mKind = kUISlider;
}

void TUIBaseSlider::ApplyStyle(const TUIStyle* style)
{
    const TUISliderStyle* slider = dynamic_cast<const TUISliderStyle*>(style);
    if (!slider) return;
    // The style's track and thumb count only when it names them; everything else it gives.
    const std::string image = slider->mImage.empty() ? mImage : slider->mImage;
    const std::string thumb = slider->mThumb.empty() ? mThumb : slider->mThumb;
    static_cast<SliderLook_t&>(*this) = *slider;
    mImage = image;
    mThumb = thumb;
}
