/*
 * Holds one particle system, built by Load, and passes its owner's steps, draws and restarts on to
 * it; without a system those calls do nothing.
 */
#include "gfx/TParticleItem.h"

#include "app/XmlHelpers.h"

void TParticleItem::Load(const TiXmlElement* element)
{
    mSystem.reset();
    mSystem = std::make_unique<ParticleSystem>(GetXmlString(element, "particle", ""), TexturePtr());
    mItemX = GetXmlInt(element, "x", 0);
    mItemY = GetXmlInt(element, "y", 0);
    mLayer = GetXmlInt(element, "z", 0);
    if (GetXmlBool(element, "active", false)) Restart();
}

bool TParticleItem::Update(float dt)
{
    if (!mSystem) return false;
    if (dt != 0.0f) {
        mSystem->Update(dt);
        mSystem->MoveParticles(dt);
    }
    // Read after the step, so a system that stops during it is reported at once.
    return mSystem->mStopped;
}

void TParticleItem::Draw(float alpha)
{
    if (mVisible && mSystem)
        mSystem->Render(alpha, static_cast<float>(mItemX) + mPosX, static_cast<float>(mItemY) + mPosY);
}

void TParticleItem::SetPosition(float x, float y, bool centered)
{
    mPosX = x;
    mPosY = y;
}

void TParticleItem::Restart()
{
    if (!mSystem) return;
    mSystem->mStopped = false;
    // A lifetime of exactly -1 restarts at age -1; one of 5 restarts at 0.
    mSystem->mAge = mSystem->fLifetime == -1.0f ? -1.0f : 0.0f;
}
