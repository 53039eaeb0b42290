/*
 * Steps through frames, which are pictures with optional places, or places alone when no names are
 * given. Activation, clicks and scene show all go through Advance, which either starts the delay
 * or calls Step at once; Step then switches directly or starts a cross-fade. mCurrent stays on the
 * old frame during a fade while mNext holds the new one, and Update makes the switch when the fade
 * ends. Update also drives the delay and puts the object at the current frame's place.
 */
#include "scene/objects/TSwitcherObject.h"

#include <algorithm>
#include <cmath>

#include "app/TLog.h"
#include "app/XmlHelpers.h"
#include "gfx/StaticImage.h"

namespace {
// Seconds that may be given with either sign; what is no number is none.
float ReadSpan(const TiXmlElement* element, const char* key)
{
    const float value = GetXmlFloat(element, key, 0.0f);
    return std::isfinite(value) ? std::fabs(value) : 0.0f;
}
}  // namespace

TSwitcherObject::TSwitcherObject() = default;
// Defined here, where StaticImage is a complete type, because the header only declares it and
// destroying the unique_ptr elements needs the full definition.
TSwitcherObject::~TSwitcherObject() = default;

bool TSwitcherObject::Load(const TiXmlElement* element, const std::string& folder)
{
    if (!TObject::Load(element, folder)) return false;
    mNames.clear();
    GetXmlStringList(element, "names", ';', mNames);
    mCurrent = mNext = GetXmlInt(element, "startcadr", 0);
    mOnClick = GetXmlBool(element, "onclick", false);
    mPositions.clear();
    GetXmlPointList(element, "poss", mPositions);
    mSpeed = ReadSpan(element, "speed");
    mDelay = ReadSpan(element, "delay");
    // Any "animtype" other than "looped" means hold on the last frame, and any "runtype" other
    // than "run" makes Advance ignore the delay.
    mLooped = GetXmlString(element, "animtype", "looped") == "looped" ? 1 : 0;
    mRunMode = GetXmlString(element, "runtype", "run") == "run" ? 1 : 0;
    mActivateOnShow = GetXmlBool(element, "activate", false);
    mDelayTween = IncValue_t();
    mCrossFade = IncValue_t();
    mCrossFading = 0;
    mStarted = false;
    // The order matters: the pictures take their places from mPositions and set mFrameCount, the
    // start check needs that count, and placing needs a checked frame.
    SetImageNames(folder);
    CheckStartFrame();
    PlaceAtFrame();
    return true;
}

void TSwitcherObject::SetImageNames(const std::string& folder)
{
    mImages.clear();
    const std::string prefix = folder.empty() ? "textures/" : folder;
    for (size_t i = 0; i < mNames.size(); ++i) {
        auto image = std::make_unique<StaticImage>();
        image->mTextureName = prefix + mNames[i];
        if (i < mPositions.size())
            image->SetPosition(static_cast<float>(mPositions[i].first), static_cast<float>(mPositions[i].second));
        else
            image->SetPosition(std::trunc(GetX()), std::trunc(GetY()));
        mImages.push_back(std::move(image));
    }
    mFrameCount = static_cast<int32_t>(mImages.size());
}

int32_t TSwitcherObject::StepCount() const
{
    return mFrameCount > 0 ? mFrameCount : static_cast<int32_t>(mPositions.size());
}

void TSwitcherObject::CheckStartFrame()
{
    const int32_t count = StepCount();
    // With neither pictures nor places, frame 0 is accepted without a log line.
    if (mCurrent >= 0 && (mCurrent < count || (count == 0 && mCurrent == 0))) return;
    TLog::Instance()->Write("switcher %s: \"startcadr\" %d is not one of its %d frames, 0 used", mName.c_str(),
                            mCurrent, count);
    mCurrent = mNext = 0;
}

void TSwitcherObject::PlaceAtFrame()
{
    // A frame beyond the end of "poss" leaves the object where it is: with 5 names and 2 places,
    // frames 2 to 4 do not move it.
    if (mCurrent < 0 || mCurrent >= static_cast<int32_t>(mPositions.size())) return;
    const auto& [x, y] = mPositions[static_cast<size_t>(mCurrent)];
    SetPosition(static_cast<float>(x), static_cast<float>(y), true);
}

void TSwitcherObject::Advance()
{
    // Advancing again while a delay runs starts the delay afresh, so several quick calls end in
    // one step.
    if (mRunMode == 1 && mDelay != 0.0f)
        mDelayTween.Start(0.0f, 1.0f, mDelay, true);
    else
        Step();
}

// A step that would leave the frames (none at all, or held on the last) changes nothing.
void TSwitcherObject::Step()
{
    const int32_t count = StepCount();
    if (count <= 0 || mCrossFading) return;
    // On the last of 3 frames, looped gives (2 + 1) % 3 = 0, while held gives min(3, 2) = 2, which
    // the next line takes as no step.
    const int32_t next = mLooped ? (mCurrent + 1) % count : std::min(mCurrent + 1, count - 1);
    if (next == mCurrent) return;
    mNext = next;
    // The exact comparison works because ReadSpan returns plain 0 for a missing or non-finite
    // value.
    if (mSpeed == 0.0f) {
        mCurrent = mNext;
        PlaceAtFrame();
        return;
    }
    mCrossFade.Start(1.0f, 0.0f, mSpeed, true);
    mCrossFading = 1;
}

void TSwitcherObject::OnSceneShow()
{
    TObject::OnSceneShow();
    if (mActivateOnShow) Advance();
}

void TSwitcherObject::Activate(int32_t n, int32_t x, int32_t y)
{
    // A switcher that is not looped accepts one activation only; after it, clicks are refused too.
    // Clicks do not set mStarted themselves, so before that they can step it frame by frame.
    if (!mLooped && mStarted) return;
    mStarted = true;
    mDelayLeft = mDelayClick;
    Advance();
}

void TSwitcherObject::OnClickStep(int32_t n, int32_t x, int32_t y)
{
    if (mOnClick && (mLooped || !mStarted)) Advance();
}

// The base update does not run, but its click delay is counted down: the activation starts one,
// and left standing it would refuse every press from then on.
bool TSwitcherObject::Update(float dt)
{
    StepClickDelay(dt);
    // A step made here may start a cross-fade, which then gets its first update from the same dt
    // below.
    if (mDelayTween.mRunning && mDelayTween.Update(dt)) Step();
    if (mCrossFading && mCrossFade.Update(dt)) {
        mCrossFading = 0;
        mCurrent = mNext;
    }
    PlaceAtFrame();
    return false;
}

void TSwitcherObject::Draw(float alphaFactor)
{
    TObject::Draw(alphaFactor);
    // A switcher made of places alone has no pictures, so mFrameCount is 0 and it draws only what
    // the base draws.
    if (!mVisible || mCurrent < 0 || mCurrent >= mFrameCount) return;
    const float alpha = mAlpha * alphaFactor;
    if (!mCrossFading) {
        mImages[static_cast<size_t>(mCurrent)]->Draw(alpha);
        return;
    }
    const float shown = mCrossFade.GetValue();
    // The two shares add up to 1: when the fade stands at 0.25, the old picture gets a quarter of
    // the alpha and the new one three quarters.
    mImages[static_cast<size_t>(mCurrent)]->Draw(alpha * shown);
    if (mNext >= 0 && mNext < mFrameCount) mImages[static_cast<size_t>(mNext)]->Draw(alpha * (1.0f - shown));
}

void TSwitcherObject::LoadResources()
{
    TObject::LoadResources();
    for (const auto& image : mImages) image->SetTexture(image->mTextureName);
}

void TSwitcherObject::FreeResources()
{
    TObject::FreeResources();
    for (const auto& image : mImages) image->FreeTexture();
}

void TSwitcherObject::ClearChildren()
{
    TObject::ClearChildren();
    mImages.clear();
    // Cleared along with the pictures, since Draw relies on this count to keep its indices inside
    // mImages.
    mFrameCount = 0;
}
