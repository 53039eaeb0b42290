/*
 * Turns a second image, drawn over the object's own, by means of a rotation effect. Activate
 * queues the effect with raw pointers to the image and to this object, Update advances it, and
 * OnRotationFinished answers its end with event row 0. A state record tells only whether a turn
 * was under way; after a load, mFinishPending carries that to the next Update, which runs the same
 * row.
 */
#include "scene/objects/TRotatorObject.h"

#include <cmath>

#include "app/TBaseBuffer.h"
#include "app/TLog.h"
#include "app/XmlHelpers.h"
#include "gfx/RotationEffectList.h"
#include "gfx/StaticImage.h"
#include "gfx/StaticImageXml.h"
#include "scene/objects/TObjectRecordGuard.h"

namespace {
constexpr float kFullTurn = 6.2831855f;
}

TRotatorObject::TRotatorObject() : mRotatorImage(std::make_unique<StaticImage>()) {}

TRotatorObject::~TRotatorObject() = default;

bool TRotatorObject::Load(const TiXmlElement* element, const std::string& folder)
{
    if (!TObject::Load(element, folder)) return false;
    mTurns = GetXmlFloat(element, "turns", 0.0f);
    mTurnTime = GetXmlFloat(element, "time", -1.0f);
    // An infinite or NaN count would pass through the target sum in Activate into the image's
    // angle.
    if (!std::isfinite(mTurns)) {
        TLog::Instance()->Write("rotator %s: \"turns\" is no number, 0 used", mName.c_str());
        mTurns = 0.0f;
    }
    if (!std::isfinite(mTurnTime)) {
        TLog::Instance()->Write("rotator %s: \"time\" is no time in seconds, 1 used", mName.c_str());
        mTurnTime = -1.0f;
    }
    const TiXmlElement* img = element->FirstChildElement("img");
    if (!img) TLog::Instance()->Write("rotator %s has no \"img\" to turn", mName.c_str());
    LoadStaticImageXml(*mRotatorImage, img, folder);
    return true;
}

void TRotatorObject::LoadResources()
{
    TObject::LoadResources();
    mRotatorImage->SetTexture(mRotatorImage->mTextureName);
}

void TRotatorObject::FreeResources()
{
    TObject::FreeResources();
    mRotatorImage->FreeTexture();
}

bool TRotatorObject::IsTurning() const
{
    return RotationEffectList::Find(mEffects, kEffectName) != nullptr;
}

void TRotatorObject::Activate(int32_t n, int32_t x, int32_t y)
{
    TObject::Activate(n, x, y);
    // During a turn a further activation adds no second effect, though the base activation has
    // already run by then.
    if (IsTurning()) return;
    // Counts from the present angle, so turns add up: 0.5 from angle 0 aims at about 3.14, and
    // from there at about 6.28.
    const float target = mRotatorImage->mAngle + mTurns * kFullTurn;
    mEffects.push_back(
        std::make_unique<TImageRotationEffect>(target, mTurnTime, mRotatorImage.get(), kEffectName, this));
}

bool TRotatorObject::Update(float dt)
{
    TObject::Update(dt);
    RotationEffectList::Update(mEffects, dt);
    if (mFinishPending) {
        // Cleared before the reactions run, so that they cannot find it still raised and run the
        // row twice.
        mFinishPending = false;
        ApplyEventReactions(0);
    }
    return false;
}

void TRotatorObject::OnRotationFinished(const std::string& name)
{
    ApplyEventReactions(0);
}

void TRotatorObject::Draw(float alphaFactor)
{
    TObject::Draw(alphaFactor);
    if (mVisible) mRotatorImage->Draw(alphaFactor);
}

void TRotatorObject::SaveState(TBaseBuffer& out)
{
    TObject::SaveState(out);
    out.WriteByte(IsTurning() ? 1 : 0);
}

bool TRotatorObject::LoadState(TBaseBuffer& in)
{
    TObjectRecordGuard before(*this);
    if (!TObject::LoadState(in) || in.GetBytesLeft() < 1) {
        before.Restore();
        return false;
    }
    // A turn under way is not resumed: it counts as ended, and its reactions run at the next update.
    mFinishPending = in.ReadByte() != 0;
    // A turn begun before the load would otherwise go on over the loaded state and keep IsTurning
    // true, blocking the next activation.
    RotationEffectList::Clear(mEffects);
    return true;
}
