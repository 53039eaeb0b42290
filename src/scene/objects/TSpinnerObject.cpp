/*
 * Runs a drum of clipped pictures in which one is shown at rest and a second is visible only while
 * a turn runs. Load builds the pictures hidden and shows the starting one; OnMouseDown calls Step,
 * which moves the index at once and starts the scroll, and Update then slides both pictures until
 * the old one can be hidden. mOutgoing is the state the methods share: while it is not kNone a
 * turn is running, and presses, drawing, loading and the reported position all depend on it. An
 * empty drum keeps mCurrent at kNone, so code that indexes mImages by it checks for that first.
 */
#include "scene/objects/TSpinnerObject.h"

#include <tinyxml.h>

#include <cmath>

#include "app/TBaseBuffer.h"
#include "app/TLog.h"
#include "app/XmlHelpers.h"
#include "gfx/StaticImageXml.h"
#include "scene/objects/ImageHit.h"
#include "scene/objects/TObjectRecordGuard.h"

bool TSpinnerObject::Load(const TiXmlElement* element, const std::string& folder)
{
    if (!TObject::Load(element, folder)) return false;
    mStepDistance = GetXmlInt(element, "dy", 0);
    mStepTime = GetXmlFloat(element, "time", 0.2f);
    // NaN or infinity is replaced here because the value becomes the scroll's duration in Step.
    // The sign is left alone, since Step takes the absolute value.
    if (!std::isfinite(mStepTime)) mStepTime = 0.2f;
    int32_t clipX = 0, clipY = 0, clipW = 0, clipH = 0;
    if (!GetXmlInts4(clipX, clipY, clipW, clipH, ",", element, "rect")) clipX = clipY = clipW = clipH = 0;
    mImages.clear();
    for (const TiXmlElement* child = element->FirstChildElement("img"); child;
         child = child->NextSiblingElement("img")) {
        auto image = std::make_unique<TClippingImage>();
        image->mClipX = clipX;
        image->mClipY = clipY;
        image->mClipW = clipW;
        image->mClipH = clipH;
        LoadStaticImageXml(*image, child, folder);
        image->SetVisible(false);
        mImages.push_back(std::move(image));
    }
    // Both indices are cleared before the empty return, so a drum without pictures stays at kNone
    // and loading again drops any turn that was running.
    mOutgoing = kNone;
    mCurrent = kNone;
    if (mImages.empty()) return true;
    int32_t current = GetXmlInt(element, "cur", 0);
    if (current < 0 || current >= static_cast<int32_t>(mImages.size())) {
        TLog::Instance()->Write("spinner %s: \"cur\" %d is no picture of %d, 0 used", mName.c_str(), current,
                                static_cast<int>(mImages.size()));
        current = 0;
    }
    mCurrent = current;
    mImages[mCurrent]->SetVisible(true);
    return true;
}

void TSpinnerObject::ShowCurrentAt(float x, float y)
{
    mImages[mCurrent]->SetVisible(true);
    mImages[mCurrent]->SetPosition(x, y, mImages[mCurrent]->mCentered);
}

void TSpinnerObject::Step()
{
    // With a single picture the index would wrap onto itself, (0 + 1 - 1) % 1 = 0, and the end of
    // the turn would then hide the only picture.
    if (mImages.size() < 2 || mCurrent == kNone) return;
    const int32_t count = static_cast<int32_t>(mImages.size());
    mOutgoing = mCurrent;
    // Goes one back with wrap-around; adding count keeps the left side from going negative. With 3
    // pictures, 0 becomes (0 + 3 - 1) % 3 = 2.
    mCurrent = (mCurrent + count - 1) % count;
    const TClippingImage& out = *mImages[mOutgoing];
    // The new picture starts one step above the resting place and scrolls down to it. With the old
    // picture at y 100 and "dy" 40, the scroll runs from 60 to 100.
    const float top = std::trunc(out.mY) - static_cast<float>(mStepDistance);
    ShowCurrentAt(std::trunc(out.mX), top);
    mScroll.Start(top, out.mY, std::fabs(mStepTime), true);
}

bool TSpinnerObject::OnMouseDown(const SceneMouseEvent_t& event)
{
    // Reactions run by the base press may destroy this object, so the watch is taken beforehand
    // and asked before any member is touched. A press during a turn is still reported as taken but
    // starts no second step.
    const TObjectLifeWatch alive = mReactions.Watch();
    if (!TObject::OnMouseDown(event)) return false;
    if (alive.IsAlive() && !IsTurning()) Step();
    return true;
}

// A step whose two ends are the same place is over at its first update: the outgoing picture still
// goes, so that only one picture rests in the window.
bool TSpinnerObject::Update(float dt)
{
    TObject::Update(dt);
    if (!IsTurning()) return false;
    const bool done = mScroll.Update(dt);
    const float y = mScroll.GetValue();
    TClippingImage& current = *mImages[mCurrent];
    TClippingImage& out = *mImages[mOutgoing];
    current.SetPosition(current.mX, y, current.mCentered);
    // The old picture stays exactly one step below the new one. In the 60 to 100 example it moves
    // from 40 + 60 = 100 to 140.
    out.SetPosition(out.mX, static_cast<float>(mStepDistance) + y, out.mCentered);
    if (done) {
        out.SetVisible(false);
        mOutgoing = kNone;
    }
    return false;
}

bool TSpinnerObject::HitTest(int32_t x, int32_t y)
{
    if (TObject::HitTest(x, y)) return true;
    return mVisible && mCurrent != kNone && HitsImage(*mImages[mCurrent], x, y);
}

void TSpinnerObject::Draw(float alphaFactor)
{
    TObject::Draw(alphaFactor);
    if (!mVisible || mCurrent == kNone) return;
    mImages[mCurrent]->DrawClipped();
    if (IsTurning()) mImages[mOutgoing]->DrawClipped();
}

void TSpinnerObject::LoadResources()
{
    TObject::LoadResources();
    for (const auto& image : mImages) image->SetTexture(image->mTextureName);
}

void TSpinnerObject::FreeResources()
{
    TObject::FreeResources();
    for (const auto& image : mImages) image->FreeTexture();
}

void TSpinnerObject::SaveState(TBaseBuffer& out)
{
    TObject::SaveState(out);
    // Step has already moved mCurrent to the incoming picture, so a record written in mid-turn
    // loads as the finished turn.
    out.WriteInt32(mCurrent);
}

// A step under way is not saved. The picture read takes the resting place of the one it replaces,
// since a picture that once slid out of the window still sits below it.
bool TSpinnerObject::LoadState(TBaseBuffer& in)
{
    TObjectRecordGuard before(*this);
    const bool read = TObject::LoadState(in) && in.GetBytesLeft() >= 4;
    const int32_t index = read ? in.ReadInt32() : kNone;
    const bool known = index >= 0 && index < static_cast<int32_t>(mImages.size());
    // An empty drum writes kNone, so that index is accepted only when there are no pictures;
    // otherwise it must name an existing one.
    if (!read || !(known || (mImages.empty() && index == kNone))) {
        before.Restore();
        return false;
    }
    if (mCurrent == kNone) return true;
    const float restX = std::trunc(mImages[mCurrent]->mX);
    // In mid-turn the current picture is still above its place, so the resting y comes from the
    // scroll's target instead.
    const float restY = IsTurning() ? mScroll.mTo : mImages[mCurrent]->mY;
    if (IsTurning()) mImages[mOutgoing]->SetVisible(false);
    mOutgoing = kNone;
    mScroll.SetValue(restY);
    // Hiding comes before showing, so that reading the index already in use leaves its picture
    // visible.
    mImages[mCurrent]->SetVisible(false);
    mCurrent = index;
    ShowCurrentAt(restX, restY);
    return true;
}
