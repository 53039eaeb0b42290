#include "scene/TCadrEffector.h"

#include "app/XmlHelpers.h"
#include "gfx/TCadrImage.h"
#include "scene/TObject.h"

bool TCadrEffector::Load(const TiXmlElement* element)
{
    if (!TEffector::Load(element)) return false;
    mCadrWidth = GetXmlInt(element, "cadr_width", -1);
    mCadrHeight = GetXmlInt(element, "cadr_height", -1);
    mFrames = GetXmlInt(element, "frames", -1);
    mSheetWidth = GetXmlInt(element, "tw", 0);
    mSheetHeight = GetXmlInt(element, "th", 0);
    mSpeed = GetXmlFloat(element, "speed", 0.0f);
    return true;
}

void TCadrEffector::SetTarget(DrawObject* target)
{
    TEffector::SetTarget(target);
    TObject* object = GetTargetObject();
    TCadrImage* image = object ? object->GetFrameImage() : nullptr;
    if (!image) return;
    image->mSheetWidth = mSheetWidth;
    image->mSheetHeight = mSheetHeight;
    image->SetFrames(mSpeed, mFrames, mCadrWidth, mCadrHeight);
    image->SetScale(object->GetScaleX());
}
