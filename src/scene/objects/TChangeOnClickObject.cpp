/*
 * Keeps two indices into one list of pictures, the shown one and the one it replaced. A press the
 * base accepts moves mCurrent on and starts the new picture's fade, Update advances that fade, and
 * Draw layers the two while it lasts. Hit tests follow the current picture. The record holds
 * mCurrent after the base's part, and LoadState checks it against the list, so Load must have run
 * before.
 */
#include "scene/objects/TChangeOnClickObject.h"

#include <tinyxml.h>

#include <cmath>

#include "app/TBaseBuffer.h"
#include "app/TLog.h"
#include "app/XmlHelpers.h"
#include "common/Saturate.h"
#include "gfx/StaticImageXml.h"
#include "scene/objects/PuzzleParts.h"
#include "scene/objects/TObjectRecordGuard.h"

TChangeOnClickObject::TChangeOnClickObject() = default;
TChangeOnClickObject::~TChangeOnClickObject() = default;

bool TChangeOnClickObject::Load(const TiXmlElement* element, const std::string& folder)
{
    if (!TObject::Load(element, folder)) return false;
    mPictures.clear();
    for (const TiXmlElement* img = element->FirstChildElement("img"); img; img = img->NextSiblingElement("img")) {
        auto picture = std::make_unique<AlphaStaticImage>();
        LoadStaticImageXml(*picture, img, folder);
        mPictures.push_back(std::move(picture));
    }
    if (mPictures.empty()) TLog::Instance()->Write("change on click %s has no \"img\" to show", mName.c_str());
    mCorrect = GetXmlInt(element, "correct_idx", 0);
    // A right picture the list does not have makes an object that is never right: said once.
    if (!mPictures.empty()) CheckIndex(mCorrect, mPictures.size(), mName, "\"correct_idx\"");
    mMorphTime = GetXmlFloat(element, "morphing_time", 0.2f);
    // Only NaN and infinity are replaced; a zero or negative time passes through to StartFade.
    if (!std::isfinite(mMorphTime)) {
        TLog::Instance()->Write("change on click %s: \"morphing_time\" is no number, 0.2 used", mName.c_str());
        mMorphTime = 0.2f;
    }
    mCurrent = GetXmlInt(element, "cur_idx", 0);
    if (mPictures.empty()) {
        // LoadState accepts this same -1 for an empty list, so such an object can read back its
        // own record.
        mCurrent = -1;
    } else if (!CheckIndex(mCurrent, mPictures.size(), mName, "\"cur_idx\"")) {
        mCurrent = 0;
    }
    // The value hardly matters before the first press: OnMouseDown sets mPrevious before it starts
    // a fade, and Draw uses it only during one.
    mPrevious = mPictures.empty() ? -1 : 0;
    return true;
}

AlphaStaticImage* TChangeOnClickObject::Picture(int32_t index) const
{
    if (index < 0 || static_cast<size_t>(index) >= mPictures.size()) return nullptr;
    return mPictures[static_cast<size_t>(index)].get();
}

bool TChangeOnClickObject::IsFading() const
{
    const AlphaStaticImage* current = Picture(mCurrent);
    return current && !current->mFade.mDone;
}

bool TChangeOnClickObject::OnMouseDown(const SceneMouseEvent_t& event)
{
    if (!TObject::OnMouseDown(event)) return false;
    // The press still counts as taken, and leaving here keeps the modulo below from dividing by
    // zero.
    if (mPictures.empty()) return true;
    mPrevious = mCurrent;
    // With three pictures a press at index 2 leaves mPrevious at 2 and brings 3 % 3 = 0. A press
    // during a fade is not refused; it moves on from the picture that was coming in.
    mCurrent = (mCurrent + 1) % static_cast<int32_t>(mPictures.size());
    Picture(mCurrent)->StartFade(0.0f, 1.0f, mMorphTime);
    return true;
}

bool TChangeOnClickObject::Update(float dt)
{
    TObject::Update(dt);
    if (AlphaStaticImage* current = Picture(mCurrent)) current->Update(dt);
    return false;
}

// The old picture stays underneath until the new one is opaque.
void TChangeOnClickObject::Draw(float alphaFactor)
{
    TObject::Draw(alphaFactor);
    if (!mVisible) return;
    const float alpha = mAlpha * alphaFactor;
    AlphaStaticImage* previous = Picture(mPrevious);
    // In a list of one picture both indices are equal, and without the last test that picture
    // would be drawn twice during its fade.
    if (previous && IsFading() && mPrevious != mCurrent) previous->Draw(alpha);
    if (AlphaStaticImage* current = Picture(mCurrent)) current->Draw(alpha);
}

bool TChangeOnClickObject::HitTest(int32_t x, int32_t y)
{
    AlphaStaticImage* current = Picture(mCurrent);
    if (!current || !mVisible || !current->mTexture) return TObject::HitTest(x, y);
    // A picture with a custom center gets the point unchanged; otherwise the point is made
    // relative to the picture's position. Floor matters at the edge: x 12 against a position of
    // 12.5 gives -0.5 and so -1, outside, where plain truncation would give 0, inside.
    const bool hit = current->mCustomCenter
                         ? current->HitTest(x, y)
                         : current->HitTest(SaturateToInt32(std::floor(static_cast<float>(x) - current->GetX())),
                                            SaturateToInt32(std::floor(static_cast<float>(y) - current->GetY())));
    return hit || TObject::HitTest(x, y);
}

void TChangeOnClickObject::LoadResources()
{
    TObject::LoadResources();
    for (const auto& picture : mPictures) picture->SetTexture(picture->mTextureName);
}

void TChangeOnClickObject::FreeResources()
{
    TObject::FreeResources();
    for (const auto& picture : mPictures) picture->FreeTexture();
}

void TChangeOnClickObject::SaveState(TBaseBuffer& out)
{
    TObject::SaveState(out);
    out.WriteInt32(mCurrent);
}

bool TChangeOnClickObject::LoadState(TBaseBuffer& in)
{
    // Made before the base reads anything, since the base part may already have changed the object
    // when the index proves bad.
    TObjectRecordGuard before(*this);
    const bool whole = TObject::LoadState(in) && in.GetBytesLeft() >= 4;
    const int32_t current = in.ReadInt32();
    // With three pictures 0 to 2 pass, while 3 and -1 are refused.
    const bool known =
        mPictures.empty() ? current == -1 : current >= 0 && static_cast<size_t>(current) < mPictures.size();
    if (!whole || !known) {
        // Called for its message alone. In a record cut short the number means nothing, so it is
        // not reported.
        if (whole) CheckIndex(current, mPictures.size(), mName, "saved picture");
        before.Restore();
        return false;
    }
    mCurrent = current;
    return true;
}
