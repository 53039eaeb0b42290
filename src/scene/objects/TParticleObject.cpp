/*
 * Runs one particle system at a time, driven by Update. Activate only drops the old system and
 * raises mActive; the next Update builds a new one from the fields Load filled. When the system
 * reports that it has stopped, Update releases it and clears mActive. Beyond the base record,
 * saving keeps just the active flag, so an effect loaded as active starts over instead of going
 * on.
 */
#include "scene/objects/TParticleObject.h"

#include <algorithm>
#include <cstdlib>

#include "app/TBaseBuffer.h"
#include "app/XmlHelpers.h"
#include "gfx/ParticleSystem.h"
#include "gfx/StaticImage.h"
#include "scene/objects/TObjectRecordGuard.h"

TParticleObject::TParticleObject()
{
    mActive = false;
}

TParticleObject::~TParticleObject() = default;

bool TParticleObject::Load(const TiXmlElement* element, const std::string& folder)
{
    if (!TObject::Load(element, folder)) return false;
    mParticleFile = GetXmlString(element, "particle");
    mParticleType = GetXmlInt(element, "particletype", kAreaMask);
    // Runs before the area is chosen because two or more points also set the size. Points win over
    // that rectangle, and a rectangle wins over the type read above.
    LoadPoints(element);
    if (!mPoints.empty())
        mParticleType = kAreaPoints;
    else if (mWidth > 0.0f && mHeight > 0.0f)
        mParticleType = kAreaRect;
    return true;
}

void TParticleObject::LoadPoints(const TiXmlElement* element)
{
    mPoints.clear();
    std::vector<std::string> pieces;
    GetXmlStringList(element, "points", ';', pieces);
    for (const std::string& piece : pieces) {
        const size_t dot = piece.find('.');
        // A piece needs exactly one dot: "12.40" gives x 12 and y 40, while "12" and "1.2.3" are
        // skipped.
        if (piece.empty() || dot == std::string::npos || piece.find('.', dot + 1) != std::string::npos) continue;
        mPoints.push_back(Point_t{std::atoi(piece.substr(0, dot).c_str()), std::atoi(piece.substr(dot + 1).c_str())});
    }
    // A single point is kept for emission but spans no rectangle, so position and size stay as
    // loaded.
    if (mPoints.size() < 2) return;
    int32_t left = mPoints[0].x, right = left, top = mPoints[0].y, bottom = top;
    for (const Point_t& p : mPoints) {
        left = std::min(left, p.x);
        right = std::max(right, p.x);
        top = std::min(top, p.y);
        bottom = std::max(bottom, p.y);
    }
    SetPosition(static_cast<float>(left), static_cast<float>(top));
    // Both edge points count, so x from 10 to 19 is 10 wide. The 64-bit step keeps points far
    // apart from overflowing.
    mWidth = static_cast<float>(int64_t(right) - left + 1);
    mHeight = static_cast<float>(int64_t(bottom) - top + 1);
    const Point_t first = mPoints.front();
    const Point_t last = mPoints.back();
    if (first.x != last.x && first.y != last.y) mPoints.push_back(first);  // the outline is closed
}

void TParticleObject::StartSystem()
{
    StaticImage* image = GetImage();
    mSystem = std::make_unique<ParticleSystem>(mParticleFile, image ? image->GetTexture() : TexturePtr());
    mSystem->SrcAreaType = mParticleType;
    if (mParticleType == kAreaRect) {
        mSystem->SrcAreaSizeX = mWidth;
        mSystem->SrcAreaSizeY = mHeight;
    } else if (mParticleType == kAreaPoints) {
        mSystem->SetEmissionPoints(mPoints);
    }
    // The previous position is set along with the current one, so the new system starts with no
    // movement behind it.
    mSystem->mX = mSystem->mPrevX = GetX();
    mSystem->mY = mSystem->mPrevY = GetY();
    mSystem->mStopped = false;
    mSystem->mAge = mSystem->fLifetime == -1.0f ? -1.0f : 0.0f;
}

// Each frame ages the system and emits for twice the frame time while the particles move once:
// the particle files are tuned to this.
bool TParticleObject::Update(float dt)
{
    if (mActive && !mSystem) StartSystem();
    if (mSystem && dt != 0.0f) {
        mSystem->Update(dt);
        mSystem->MoveParticles(dt);
        if (mSystem->mStopped) {
            mSystem.reset();
            mActive = false;
        }
    }
    // Asked again because the pass above may have released the system. This pass also runs when dt
    // is 0.
    if (mSystem) {
        mSystem->Update(dt);
        // Left active, the object would start a new system at the next update and never end.
        if (mSystem->mStopped) {
            mSystem.reset();
            mActive = false;
        }
    }
    return false;
}

void TParticleObject::Draw(float alphaFactor)
{
    if (mVisible && mSystem) mSystem->Render(alphaFactor);
}

void TParticleObject::Activate(int32_t n, int32_t x, int32_t y)
{
    mSystem.reset();
    mActive = true;
}

void TParticleObject::SaveState(TBaseBuffer& out)
{
    TObject::SaveState(out);
    out.WriteBool(mActive);
}

bool TParticleObject::LoadState(TBaseBuffer& in)
{
    TObjectRecordGuard before(*this);
    // The base record that the guard keeps does not hold mActive as this class writes it, so the
    // flag is kept beside it.
    const bool wasActive = mActive;
    if (TObject::LoadState(in) && in.GetBytesLeft() >= 1) {
        mActive = in.ReadBool();
        mSystem.reset();  // an active object starts a fresh system
        return true;
    }
    before.Restore();
    mActive = wasActive;
    return false;
}
