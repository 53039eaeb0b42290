/*
 * Runs a fixed pool of particles whose settings come from an INI section. Update ages them, drops
 * the dead and emits new ones, MoveParticles applies accelerations and moves them, and Render
 * draws them. The live particles fill slots 0 to mLiveCount - 1; a dead one is replaced by the
 * last live one, so an index does not stay with its particle. Emit takes its random values from a
 * table whose position all systems share, so adding, removing or reordering a draw changes every
 * pattern that follows.
 */
#include "gfx/ParticleSystem.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "app/IniFile.h"
#include "app/TLog.h"
#include "common/Saturate.h"
#include "gfx/ImageFile.h"
#include "gfx/TTexture.h"
#include "gfx/TextureCache.h"

namespace {
// Equal to the number of values a 16-bit index can hold, so NextParticleRandom needs no bounds
// check. A smaller table would be read past its end.
constexpr size_t kRandomTableSize = 65536;
constexpr float kHalfPi = 1.5707964f;
constexpr int kEllipseTries = 64;  // an ellipse draw is accepted with odds of pi/4: 64 misses never happen
// No speed, size, time or area of a particle comes near; every value is checked against it.
constexpr float kLargestNumber = 1.0e6f;
constexpr float kFarOff = 1 << 24;        // pixels: far past any output, well inside an int
constexpr float kLargestDrawn = 4096.0f;  // pixels a side: three times the screen, 64 MB scaled

std::vector<int32_t> MakeRandomTable()
{
    std::vector<int32_t> table(kRandomTableSize);
    uint32_t x = 1;
    for (int32_t& value : table) {
        // The generator relies on unsigned arithmetic wrapping at 32 bits. The first step gives x
        // = 2745024, whose upper half is 41, the first entry; entries run from 0 to 32767.
        x = x * 214013u + 2531011u;
        value = static_cast<int32_t>((x >> 16) & 32767u);
    }
    return table;
}
}  // namespace

std::vector<int32_t> gParticleRandom = MakeRandomTable();
uint16_t gParticleRandomIndex = 0;
uint32_t gParticleRectCounter = 0;

// Restores the same contents as at startup. The read index is not reset, so the sequence goes on
// from where it stood.
void FillParticleRandomTable()
{
    gParticleRandom = MakeRandomTable();
}

int32_t NextParticleRandom()
{
    return gParticleRandom[gParticleRandomIndex++];
}

// A successful LoadSection fetches the image itself; after a failed one the members still hold
// their defaults and the default image is fetched here.
ParticleSystem::ParticleSystem(const std::string& iniFile, TexturePtr mask) : mMaskTexture(mask), mIniFile(iniFile)
{
    IniFile_t file;
    file.Load(iniFile, true);
    if (!LoadSection(file, "Default")) {
        TLog::Instance()->Write("particle file %s is missing or has no section Default: defaults used",
                                iniFile.c_str());
        mTexture = GetTexture(mImageFile);
    }
}

// Each key falls back to the member's current value, so a second section can be laid over a first
// and changes just what it names. The rectangles are the exception: the list is emptied and read
// anew. A missing section returns before anything is touched.
bool ParticleSystem::LoadSection(IniFile_t& file, const std::string& name)
{
    auto found = file.mSections.find(name);
    if (found == file.mSections.end()) return false;
    const IniSection_t& s = found->second;
    // Every number goes through here: one that is none, or so large that particles would fly
    // where no whole pixel can place them, keeps the value it had, said once for the file.
    std::string refused;
    auto number = [&](const char* key, float current) {
        const float value = s.GetFloat(key, current);
        if (std::isfinite(value) && std::fabs(value) <= kLargestNumber) return value;
        std::string text;
        s.GetString(key, "", text);
        // A long value is cut to 24 characters and three dots, so one bad entry cannot flood the
        // log line.
        if (text.size() > 24) {
            text.resize(24);
            text.append(3, '.');
        }
        refused += (refused.empty() ? "" : ", ") + std::string(key) + "=" + text;
        return current;
    };
    nEmission = s.GetInt("nEmission", nEmission);
    fLifetime = number("fLifetime", fLifetime);
    fParticleLifeMin = number("fParticleLifeMin", fParticleLifeMin);
    fParticleLifeMax = number("fParticleLifeMax", fParticleLifeMax);
    fDirection = number("fDirection", fDirection);
    fSpread = number("fSpread", fSpread);
    bRelative = s.GetInt("bRelative", bRelative ? 1 : 0) == 1;
    fSpeedMin = number("fSpeedMin", fSpeedMin);
    fSpeedMax = number("fSpeedMax", fSpeedMax);
    fGravityMin = number("fGravityMin", fGravityMin);
    fGravityMax = number("fGravityMax", fGravityMax);
    fRadialAccelMin = number("fRadialAccelMin", fRadialAccelMin);
    fRadialAccelMax = number("fRadialAccelMax", fRadialAccelMax);
    fTangentialAccelMin = number("fTangentialAccelMin", fTangentialAccelMin);
    fTangentialAccelMax = number("fTangentialAccelMax", fTangentialAccelMax);
    fSizeStart = number("fSizeStart", fSizeStart);
    fSizeEnd = number("fSizeEnd", fSizeEnd);
    fSizeVar = number("fSizeVar", fSizeVar);
    fSpinStart = number("fSpinStart", fSpinStart);
    fSpinEnd = number("fSpinEnd", fSpinEnd);
    fSpinVar = number("fSpinVar", fSpinVar);
    colColorStartR = number("colColorStartR", colColorStartR);
    colColorStartG = number("colColorStartG", colColorStartG);
    colColorStartB = number("colColorStartB", colColorStartB);
    colColorStartA = number("colColorStartA", colColorStartA);
    colColorEndR = number("colColorEndR", colColorEndR);
    colColorEndG = number("colColorEndG", colColorEndG);
    colColorEndB = number("colColorEndB", colColorEndB);
    colColorEndA = number("colColorEndA", colColorEndA);
    fColorVar = number("fColorVar", fColorVar);
    fAlphaVar = number("fAlphaVar", fAlphaVar);
    // The mode changes only if the key is present: 0 selects alpha blending, any other number
    // additive.
    if (s.HasKey("iDrawMode")) mDrawMode = s.GetInt("iDrawMode", 0) == 0 ? kBlendAlpha : kBlendAdd;
    s.GetString("ImageFile", mImageFile, mImageFile);
    // Must come before the rectangles, which AddTextureRect checks against the size of this image.
    mTexture = GetTexture(mImageFile);
    bUseRandomRect = s.GetInt("bUseRandomRect", bUseRandomRect ? 1 : 0) == 1;
    mTextureRects.clear();
    // The numbering has to be without gaps: if TextureRect2 is missing or empty, TextureRect3 is
    // not read. A rectangle that is refused does not end the loop; the others still load.
    for (int n = 0;; ++n) {
        char key[32];
        snprintf(key, sizeof(key), "TextureRect%d", n);
        std::string value;
        s.GetString(key, "", value);
        if (value.empty()) break;
        AddTextureRect(value);
    }
    SrcAreaSizeX = number("SrcAreaSizeX", SrcAreaSizeX);
    SrcAreaSizeY = number("SrcAreaSizeY", SrcAreaSizeY);
    SrcAreaType = s.GetInt("SrcAreaType", SrcAreaType);
    // Once a run: the particle object makes its system anew at every run.
    if (!refused.empty())
        SayRefusedOnce("particles " + mIniFile, "particle file %s: %s not numbers within %g either way: not used",
                       mIniFile.c_str(), refused.c_str(), static_cast<double>(kLargestNumber));
    return true;
}

// Counts the commas itself because sscanf stops after the fourth number and would accept
// "0,0,32,32,5". The right and lower edges are added in 64 bits, so huge numbers cannot overflow
// and slip under the image size. A refused value leaves the list as it was; without an image there
// is nothing to check against, and the value is refused with no log line.
bool ParticleSystem::AddTextureRect(const std::string& value)
{
    if (!mTexture) return false;
    int commas = 0;
    bool wellFormed = value.size() >= 3;
    for (size_t i = 1; wellFormed && i + 1 < value.size(); ++i) {
        if (value[i] != ',') continue;
        ++commas;
        if (!isdigit(static_cast<unsigned char>(value[i - 1]))) wellFormed = false;
    }
    int x = 0, y = 0, w = 0, h = 0;
    if (!wellFormed || commas != 3 || sscanf(value.c_str(), "%d,%d,%d,%d", &x, &y, &w, &h) != 4) {
        TLog::Instance()->Write("particle file %s: texture rectangle \"%s\" is not x,y,w,h", mIniFile.c_str(),
                                value.c_str());
        return false;
    }
    // An empty rectangle would draw nothing; one outside the image would read past it.
    if (x < 0 || y < 0 || w < 1 || h < 1 || static_cast<int64_t>(x) + w > mTexture->GetWidth() ||
        static_cast<int64_t>(y) + h > mTexture->GetHeight()) {
        TLog::Instance()->Write("particle file %s: texture rectangle \"%s\" lies outside the %d x %d image",
                                mIniFile.c_str(), value.c_str(), mTexture->GetWidth(), mTexture->GetHeight());
        return false;
    }
    mTextureRects.push_back(Rect_t{x, y, w, h});
    return true;
}

// Stores the points relative to the lower corner of their bounding box, so the shape's own place
// is dropped and that corner falls on the system's position. Points (10,20), (40,20), (40,60),
// (10,20) give an area of 31 by 41 and are kept as (0,0), (30,0), (30,40), (0,0). The first point
// has to be repeated at the end if the outline is to be closed.
void ParticleSystem::SetEmissionPoints(const std::vector<Point_t>& points)
{
    SrcAreaType = 4;
    int32_t minX = 10000, minY = 10000, maxX = -10000, maxY = -10000;
    for (const Point_t& p : points) {
        minX = std::min(minX, p.x);
        minY = std::min(minY, p.y);
        maxX = std::max(maxX, p.x);
        maxY = std::max(maxY, p.y);
    }
    SrcAreaSizeX = static_cast<float>(maxX - minX + 1);
    SrcAreaSizeY = static_cast<float>(maxY - minY + 1);
    mEmissionPoints.clear();
    for (const Point_t& p : points) mEmissionPoints.emplace_back(p.x - minX, p.y - minY);
}

void ParticleSystem::Update(float dt)
{
    bool stoppedNow = false;
    // A negative age switches the clock off, which is how endless emission works. The age keeps
    // growing after the end, so restarting a timed system takes a new mAge as well as clearing
    // mStopped; otherwise the next Update stops it again.
    if (mAge >= 0.0f) {
        mAge += dt;
        if (mAge >= fLifetime) {
            // Taken before mStopped is set, so the listener hears of the change and not of every
            // later Update.
            stoppedNow = !mStopped;
            mStopped = true;
        }
    }

    for (int32_t i = 0; i < mLiveCount;) {
        ParticleState_t& p = mParticles[static_cast<size_t>(i)];
        p.mAge += dt;
        if (p.mAge >= p.mLife) {
            // The last live particle fills the gap, so removal costs one copy and no shifting. If
            // the dead one is itself the last, it is copied onto itself and the loop ends.
            p = mParticles[static_cast<size_t>(--mLiveCount)];
            continue;  // the moved particle is looked at in this slot
        }
        ++i;
    }

    if (!mStopped) {
        // The fraction left over is carried to the next call, so low rates are not lost to
        // rounding. At 50 per second and a dt of 0.016 each call adds 0.8: the first emits none,
        // the second reaches 1.6, emits one and keeps 0.6.
        const float e = static_cast<float>(nEmission) * dt + mEmitRemainder;
        // A negative or absurd step emits nothing rather than converting out of range.
        const uint32_t n = e > 0.0f ? static_cast<uint32_t>(std::min(e, 1.0e9f)) : 0u;
        // The whole count is deducted even when the pool is too full to take it, so no backlog
        // bursts out once slots are free.
        mEmitRemainder = e - static_cast<float>(n);
        for (uint32_t k = 0; k < n && mLiveCount < kMaxParticles; ++k) {
            Emit(mParticles[static_cast<size_t>(mLiveCount)]);
            ++mLiveCount;
        }
    }
    // Has to follow the emission, because Emit spreads births between the previous and the present
    // position. It runs while stopped too, so a system moved in the meantime does not start with a
    // trail from its old place.
    mPrevX = mX;
    mPrevY = mY;
    // Last, so that a listener may delete the system.
    if (stoppedNow && mListener) mListener->OnParticleSystemStopped(this);
}

// Sets every field of the slot, which may still hold the values of a dead particle.
void ParticleSystem::Emit(ParticleState_t& p)
{
    p.mAge = 0.0f;
    p.mLife = ParticleRandomRange(fParticleLifeMin, fParticleLifeMax);
    // The life is a divisor for all the deltas below. The negated test also catches a NaN.
    if (!(p.mLife > 0.01f)) p.mLife = 0.01f;

    // A random place on the way covered since the last Update, so a fast emitter leaves an even
    // trail rather than clumps.
    const float t = static_cast<float>(NextParticleRandom()) / 32767.0f;
    p.mX = mPrevX + (mX - mPrevX) * t;
    p.mY = mPrevY + (mY - mPrevY) * t;
    AddAreaOffset(p.mX, p.mY);

    // The quarter turn makes direction 0 point up the screen, where y grows downwards, and the
    // spread is centred on the direction. With direction and spread both pi, the angle runs from 0
    // to pi, the lower half circle.
    const float angle = ParticleRandomRange(0.0f, fSpread) + (fDirection - kHalfPi) - fSpread * 0.5f;
    const float speed = ParticleRandomRange(fSpeedMin, fSpeedMax);
    p.mVelocityX = std::cos(angle) * speed;
    p.mVelocityY = std::sin(angle) * speed;

    p.mGravity = ParticleRandomRange(fGravityMin, fGravityMax);
    p.mRadialAccel = ParticleRandomRange(fRadialAccelMin, fRadialAccelMax);
    p.mTangentialAccel = ParticleRandomRange(fTangentialAccelMin, fTangentialAccelMax);

    // The variation moves the birth value part of the way to the end value, and the delta covers
    // the rest within the life. With start 1, end 3 and variation 0.5 the birth size lies between
    // 1 and 2; born at 1.5 with a life of 2 seconds, it grows by 0.5 * 1.5 = 0.75 per second.
    // Spin, colour and alpha follow the same scheme.
    p.mSize = ParticleRandomRange(fSizeStart, fSizeStart + (fSizeEnd - fSizeStart) * fSizeVar);
    p.mSizeDelta = (fSizeEnd - p.mSize) / p.mLife;
    p.mSpin = ParticleRandomRange(fSpinStart, fSpinStart + (fSpinEnd - fSpinStart) * fSpinVar);
    p.mSpinDelta = (fSpinEnd - p.mSpin) / p.mLife;

    p.mR = ParticleRandomRange(colColorStartR, colColorStartR + (colColorEndR - colColorStartR) * fColorVar);
    p.mG = ParticleRandomRange(colColorStartG, colColorStartG + (colColorEndG - colColorStartG) * fColorVar);
    p.mB = ParticleRandomRange(colColorStartB, colColorStartB + (colColorEndB - colColorStartB) * fColorVar);
    // The floor is written back to the settings, so they read 0.005 rather than 0 after the first
    // emission.
    if (colColorStartA < 0.005f) colColorStartA = 0.005f;
    if (colColorEndA < 0.005f) colColorEndA = 0.005f;
    p.mAlpha = ParticleRandomRange(colColorStartA, colColorStartA + (colColorEndA - colColorStartA) * fAlphaVar);
    p.mDeltaR = (colColorEndR - p.mR) / p.mLife;
    p.mDeltaG = (colColorEndG - p.mG) / p.mLife;
    p.mDeltaB = (colColorEndB - p.mB) / p.mLife;
    p.mDeltaAlpha = (colColorEndA - p.mAlpha) / p.mLife;

    p.mCenterX = p.mCenterY = -1;
    Rect_t rect;
    const uint32_t count = static_cast<uint32_t>(mTextureRects.size());
    if (count == 0) {
        if (mTexture) rect = Rect_t{0, 0, mTexture->GetWidth(), mTexture->GetHeight()};
    } else if (bUseRandomRect) {
        rect = mTextureRects[static_cast<uint32_t>(NextParticleRandom()) % count];
    } else {
        // The counter may have been left high by a system with more rectangles, hence the
        // comparison with >= before it is used. With 3 rectangles it goes 1, 2, 0; a counter of 7
        // goes to 0.
        gParticleRectCounter = gParticleRectCounter + 1 >= count ? 0 : gParticleRectCounter + 1;
        rect = mTextureRects[gParticleRectCounter];
    }
    p.mSrcX = rect.x;
    p.mSrcY = rect.y;
    p.mSrcW = rect.w;
    p.mSrcH = rect.h;
}

// Types 0, 1 and 2 centre their area on the given position, while 3 and 4 lay it out from there
// towards larger x and y. An unknown type adds nothing, so the particle starts on the position
// itself.
void ParticleSystem::AddAreaOffset(float& x, float& y)
{
    switch (SrcAreaType) {
    case 0:
        x += static_cast<float>(NextParticleRandom()) * 4.0f / 32767.0f - 2.0f;
        y += static_cast<float>(NextParticleRandom()) * 4.0f / 32767.0f - 2.0f;
        break;
    case 1:
        x += ParticleRandomRange(-SrcAreaSizeX / 2.0f, SrcAreaSizeX / 2.0f);
        y += ParticleRandomRange(-SrcAreaSizeY / 2.0f, SrcAreaSizeY / 2.0f);
        break;
    case 2: {
        // Half axes: points are drawn in the bounding rectangle and redrawn until one falls inside
        // the ellipse. For an area of 40 by 20, (15, 8) gives 0.5625 + 0.64 and is drawn again,
        // while (15, 5) gives 0.8125 and stays.
        const float a = SrcAreaSizeX / 2.0f;
        const float b = SrcAreaSizeY / 2.0f;
        float dx = ParticleRandomRange(-a, a);
        float dy = ParticleRandomRange(-b, b);
        // A flat ellipse is a line (or a point): every draw lies on it.
        if (a != 0.0f && b != 0.0f) {
            for (int tries = 1; dx * dx / (a * a) + dy * dy / (b * b) > 1.0f; ++tries) {
                if (tries == kEllipseTries) {
                    dx = dy = 0.0f;
                    break;
                }
                dx = ParticleRandomRange(-a, a);
                dy = ParticleRandomRange(-b, b);
            }
        }
        x += dx;
        y += dy;
        break;
    }
    case 3:
        AddMaskPoint(x, y);
        break;
    case 4:
        AddPolygonPoint(x, y);
        break;
    default:
        break;
    }
}

// Tries up to 31 pixels for one that is not fully transparent; if none is found, the last one
// tried is used, so a blank mask cannot hang the emission. The shared table index does not move
// here.
void ParticleSystem::AddMaskPoint(float& x, float& y)
{
    if (!mMaskTexture) return;
    // The C library's generator, not the table. A mask one pixel wide or high has only column or row 0.
    const int spanX = mMaskTexture->GetWidth() - 1;
    const int spanY = mMaskTexture->GetHeight() - 1;
    int px = 0, py = 0;
    for (int tries = 0; tries < 31; ++tries) {
        px = spanX > 0 ? rand() % spanX : 0;
        py = spanY > 0 ? rand() % spanY : 0;
        if (mMaskTexture->GetAlphaAt(px, py) != 0) break;
    }
    x += static_cast<float>(px);
    y += static_cast<float>(py);
}

// Tests up to 19 points of the bounding box and takes the twentieth untested, so a very thin
// polygon may now and then give a point outside it. Each candidate uses two table entries.
void ParticleSystem::AddPolygonPoint(float& x, float& y)
{
    float px = 0.0f, py = 0.0f;
    for (int candidate = 0; candidate < 20; ++candidate) {
        px = ParticleRandomRange(0.0f, SrcAreaSizeX);
        py = ParticleRandomRange(0.0f, SrcAreaSizeY);
        if (candidate < 19 && IsInsidePolygon(SaturateToInt32(px), SaturateToInt32(py))) break;
    }
    x += px;
    y += py;
}

// Counts the edges crossed by a ray from the point towards larger x; an odd count means inside. In
// a closed square from (0,0) to (10,10), the point (5,5) crosses the edge at x = 10 but not the
// one at x = 0, so it is inside. Fewer than two points make no edge and the answer is false.
bool ParticleSystem::IsInsidePolygon(int32_t x, int32_t y) const
{
    bool inside = false;
    for (size_t i = 0; i + 1 < mEmissionPoints.size(); ++i) {
        const Point_t& a = mEmissionPoints[i];
        const Point_t& b = mEmissionPoints[i + 1];
        // The edge counts only when it crosses the row, so its two y values differ.
        if ((b.y < y) == (a.y < y)) continue;
        // How far from a.x the edge meets the row; the product is formed in 64 bits so that it
        // cannot overflow.
        const int64_t cross = static_cast<int64_t>(b.x - a.x) * (y - a.y) / (b.y - a.y);
        if (static_cast<int64_t>(x) - a.x < cross) inside = !inside;
    }
    return inside;
}

void ParticleSystem::MoveParticles(float dt)
{
    for (int32_t i = 0; i < mLiveCount; ++i) {
        ParticleState_t& p = mParticles[static_cast<size_t>(i)];
        float dx = p.mX - mX;
        float dy = p.mY - mY;
        const float length = std::sqrt(dx * dx + dy * dy);
        // A particle exactly on the system has no outward direction: the zero vector stays and
        // only gravity acts on it.
        if (length != 0.0f) {
            dx /= length;
            dy /= length;
        }
        // Radial acceleration acts along the unit vector away from the system, tangential at a
        // right angle to it. At (30, 40) from the system the unit vector is (0.6, 0.8), so a
        // radial 10 adds (6, 8) and a tangential 10 adds (-8, 6), both times dt.
        p.mVelocityX += (dx * p.mRadialAccel - dy * p.mTangentialAccel) * dt;
        p.mVelocityY += (dy * p.mRadialAccel + dx * p.mTangentialAccel) * dt;
        p.mVelocityY += p.mGravity * dt;
        // Speeds in the files are pixels per step: the move is not scaled by dt.
        p.mX += p.mVelocityX;
        p.mY += p.mVelocityY;
        p.mSpin += p.mSpinDelta * dt;
        p.mSize += p.mSizeDelta * dt;
        p.mR += p.mDeltaR * dt;
        p.mG += p.mDeltaG * dt;
        p.mB += p.mDeltaB * dt;
        p.mAlpha += p.mDeltaAlpha * dt;
        if (p.mAlpha < 0.0f) p.mAlpha = 0.0f;
    }
}

// The offset shifts the drawing alone and leaves the particles where they are. One draw state
// serves the whole loop, so anything that differs between particles must be set again inside it.
void ParticleSystem::Render(float alpha, float offsetX, float offsetY)
{
    if (!mTexture) return;
    const int textureWidth = mTexture->GetWidth();
    const int textureHeight = mTexture->GetHeight();
    DrawState_t state;
    state.mFlags = kDrawSourceRect;
    state.mBlendMode = mDrawMode;
    state.mAngle = 0.0f;  // spin does not turn the sprite
    for (int32_t i = 0; i < mLiveCount; ++i) {
        const ParticleState_t& p = mParticles[static_cast<size_t>(i)];
        // The rectangle was chosen at birth; mTexture may have been replaced by a smaller image
        // since.
        if (p.mSrcX + p.mSrcW > textureWidth || p.mSrcY + p.mSrcH > textureHeight) continue;
        // Numbers inside the file's bound still grow frame after frame: a particle flown off past
        // any output is not drawn, as SDL would place it in ints, nor one grown past kLargestDrawn,
        // which SDL's renderer would first scale into a picture of that size.
        const float extent = std::fabs(p.mSize) * static_cast<float>(std::max(p.mSrcW, p.mSrcH));
        if (!(std::fabs(p.mX) < kFarOff && std::fabs(p.mY) < kFarOff && extent < kLargestDrawn)) continue;
        state.mMatrix = Matrix3_t::Diagonal(p.mSize, p.mSize);
        state.mMatrix.SetTranslation(p.mX + offsetX, p.mY + offsetY);
        state.mSrcX = static_cast<float>(p.mSrcX);
        state.mSrcY = static_cast<float>(p.mSrcY);
        state.mSrcW = static_cast<float>(p.mSrcW);
        state.mSrcH = static_cast<float>(p.mSrcH);
        state.mColor = Color_t{p.mR, p.mG, p.mB, p.mAlpha};
        state.mAlpha = p.mAlpha * alpha;
        mTexture->Draw(state);
    }
}
