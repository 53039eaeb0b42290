/*
 * Runs two tweens side by side, one for the scale and one for the alpha, and draws a single
 * centred picture from their values. The constructor starts the first cycle; Update then starts
 * another whenever the scale tween is done, and counts them against mRepeats. A cycle picks one of
 * three pictures at random unless SetImage has fixed one.
 */
#include "puzzle/EffectChange3One.h"

#include <cmath>
#include <cstdlib>

#include "puzzle/EffectPicture.h"

namespace {
const char* const kRings[] = {"textures/rings/ringyellow", "textures/rings/ringblue", "textures/rings/ringgreen"};
const char* const kOvals[] = {"textures/rings/ovalyellow", "textures/rings/ovalblue", "textures/rings/ovalgreen"};
constexpr const char* kWhiteRing = "textures/effect/rings/ringwhite";
constexpr float kStartScale = 0.35f;
constexpr float kStartScaleSpread = 0.050000012f;
constexpr float kDurationSpread = 0.1f;

float RandomShare()
{
    // The remainder is at most 32766, so the share runs from 0 to just below 1.
    return static_cast<float>(rand() % 32767) / 32767.0f;
}
}  // namespace

EffectChange3One::EffectChange3One(float x, float y, float duration, float endScale, float startAlpha, bool whiteRing)
    : mPosX(x), mPosY(y), mStartAlpha(startAlpha), mEndScale(endScale), mDuration(duration)
{
    mX = x;
    mY = y;
    if (whiteRing) {
        // Set first, because SetImage picks the blend mode from it.
        mAdditive = true;
        SetImage(kWhiteRing);
    }
    Restart();
}

void EffectChange3One::SetPosition(float x, float y, bool centered)
{
    DrawObject::SetPosition(x, y, centered);
    mPosX = x;
    mPosY = y;
}

void EffectChange3One::SetImage(const std::string& textureName)
{
    LoadEffectPicture(mImage, textureName);
    mImage.SetBlendMode(mAdditive ? kBlendAdd : kBlendAlpha);
    mImage.SetPosition(mPosX, mPosY, true);
    mCustomPicture = true;
}

void EffectChange3One::Restart()
{
    StartCycle(kRings);
}

void EffectChange3One::RestartOval()
{
    StartCycle(kOvals);
}

void EffectChange3One::StartCycle(const char* const* pictures)
{
    if (!mCustomPicture) LoadEffectPicture(mImage, pictures[rand() % 3]);
    // With a duration of 0.5 the scale takes 0.5 to 0.6 s but the alpha 0.5 s, so the ring has
    // faded by the time its cycle ends.
    const float time = mDuration + kDurationSpread * RandomShare();
    const float startScale = kStartScale + kStartScaleSpread * RandomShare();
    mScaleTween.Start(startScale, mEndScale, std::fabs(time), true);
    mAlphaTween.Start(mStartAlpha, 0.0f, std::fabs(mDuration), true);
}

bool EffectChange3One::Update(float dt)
{
    if (mFinished) return true;
    mScaleTween.Update(dt);
    mAlphaTween.Update(dt);
    if (mScaleTween.mDone) {
        ++mCycles;
        if (mOval)
            RestartOval();
        else
            Restart();
    }
    // Held at -2, below mRepeats, so the next test fails for ever; with mRepeats at 1, the first
    // completed cycle gives 1 >= 1 and ends the effect.
    if (mRepeats == -1) mCycles = -2;
    mFinished = mCycles >= mRepeats;
    return mFinished;
}

void EffectChange3One::Draw(float parentAlpha)
{
    if (mFinished) return;
    if (mAdditive) mImage.SetBlendMode(kBlendAdd);
    mImage.SetScale(mScaleTween.GetValue());
    mImage.SetPosition(mPosX, mPosY, true);
    mImage.mAlpha = mAlphaTween.GetValue() * parentAlpha;
    mImage.Draw(1.0f);
}
