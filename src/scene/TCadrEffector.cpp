/*
 * Reads sheet animation settings from an element and writes them into the frame image of the
 * object it is bound to. Load comes first and records in mGiven which settings are usable;
 * SetTarget then replaces only those and keeps the image's own values for the rest.
 */
#include "scene/TCadrEffector.h"

#include <cmath>

#include "app/TLog.h"
#include "app/XmlHelpers.h"
#include "gfx/TCadrImage.h"
#include "scene/TGameSpace.h"
#include "scene/TObject.h"

namespace {
bool HasText(const TiXmlElement* element, const char* key)
{
    const char* text = element ? element->Attribute(key) : nullptr;
    return text && *text;
}
}  // namespace

int32_t TCadrEffector::ReadPositive(const TiXmlElement* element, const char* key, int32_t defaultValue, uint32_t given)
{
    if (!HasText(element, key)) return defaultValue;
    const int32_t value = GetXmlInt(element, key, defaultValue);
    // The bit is set only for a usable value: a frames value of 12 is returned with its bit, while
    // 0 is logged and leaves the default without it.
    if (value > 0) {
        mGiven |= given;
        return value;
    }
    TLog::Instance()->Write("frame effector %s: \"%s\" %d is not above 0, the frame object keeps its own",
                            GetName().c_str(), key, value);
    return defaultValue;
}

bool TCadrEffector::Load(const TiXmlElement* element)
{
    if (!TEffector::Load(element)) return false;
    // Cleared so that a second Load does not keep bits of the first.
    mGiven = 0;
    mCadrWidth = ReadPositive(element, "cadr_width", -1, kGivesCadrWidth);
    mCadrHeight = ReadPositive(element, "cadr_height", -1, kGivesCadrHeight);
    mFrames = ReadPositive(element, "frames", -1, kGivesFrames);
    mSheetWidth = ReadPositive(element, "tw", 0, kGivesSheetWidth);
    mSheetHeight = ReadPositive(element, "th", 0, kGivesSheetHeight);
    mSpeed = 0.0f;
    if (HasText(element, "speed")) {
        const float speed = GetXmlFloat(element, "speed", 0.0f);
        // 0 is a valid time and also the default, so the bit alone tells whether it was given.
        if (std::isfinite(speed) && speed >= 0.0f) {
            mSpeed = speed;
            mGiven |= kGivesSpeed;
        } else {
            TLog::Instance()->Write("frame effector %s: \"speed\" %s is not a time in seconds, the frame object "
                                    "keeps its own",
                                    GetName().c_str(), GetXmlString(element, "speed").c_str());
        }
    }
    return true;
}

void TCadrEffector::SetTarget(DrawObject* target)
{
    TEffector::SetTarget(target);
    TObject* object = GetTargetObject();
    TCadrImage* image = object ? object->GetFrameImage() : nullptr;
    if (!image) return;
    // The scale is taken over even when the element gives no settings.
    image->SetScale(object->GetScaleX());
    if (!mGiven) return;
    if (Gives(kGivesSheetWidth)) image->mSheetWidth = mSheetWidth;
    if (Gives(kGivesSheetHeight)) image->mSheetHeight = mSheetHeight;
    // The object's room counts the frames its copy of the effector gives, as those of the file.
    int32_t frames = Gives(kGivesFrames) ? mFrames : image->mFrameCount;
    if (TGameSpace* room = object->GetOwnerScene()) frames = room->GrantFrames(image->mFrames.size(), frames);
    // Settings not given are passed back from the image: with only a frame count of 8 given, the
    // granted count is new, while speed and frame size are the image's own.
    image->SetFrames(Gives(kGivesSpeed) ? mSpeed : image->mSpeed, frames,
                     Gives(kGivesCadrWidth) ? mCadrWidth : image->mFrameWidth,
                     Gives(kGivesCadrHeight) ? mCadrHeight : image->mFrameHeight);
}
