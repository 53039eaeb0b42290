// An emitter of small textured sprites described by the section "Default" of an INI file, with a
// fixed pool of 500 particles. Its owner starts it, then calls Update, MoveParticles and Render
// every frame. Every random value comes from one shared table read through a wrapping 16-bit index,
// so the patterns repeat identically from run to run.
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "gfx/DrawState.h"
#include "gfx/TexturePtr.h"

struct IniFile_t;
class ParticleSystem;

// The first 65,536 values of the classic linear congruential generator (x = x * 214013 + 2531011,
// value (x >> 16) & 32767, x starting at 1), filled before main runs.
extern std::vector<int32_t> gParticleRandom;
extern uint16_t gParticleRandomIndex;  // shared by every system; wraps from 65535 to 0
extern uint32_t gParticleRectCounter;  // shared by the systems that take their rectangles in turn

void FillParticleRandomTable();
int32_t NextParticleRandom();
// A value in [a, b] from the next table entry.
inline float ParticleRandomRange(float a, float b)
{
    return a + (b - a) / 32767.0f * static_cast<float>(NextParticleRandom());
}

class ParticleSystemListener {
public:
    virtual ~ParticleSystemListener() = default;
    // Emission time is over (the age reached the lifetime); the live particles still run out. Told
    // at the end of ParticleSystem::Update, so the listener may delete the system.
    virtual void OnParticleSystemStopped(ParticleSystem* system) {}
};

struct ParticleState_t {
    float mX = 0.0f;
    float mY = 0.0f;
    float mVelocityX = 0.0f;  // pixels per step
    float mVelocityY = 0.0f;
    float mGravity = 0.0f;
    float mRadialAccel = 0.0f;
    float mTangentialAccel = 0.0f;
    float mSpin = 0.0f;
    float mSpinDelta = 0.0f;
    float mSize = 0.0f;
    float mSizeDelta = 0.0f;
    float mR = 0.0f;
    float mG = 0.0f;
    float mB = 0.0f;
    float mAlpha = 0.0f;
    float mDeltaR = 0.0f;
    float mDeltaG = 0.0f;
    float mDeltaB = 0.0f;
    float mDeltaAlpha = 0.0f;
    float mAge = 0.0f;
    float mLife = 0.0f;
    int32_t mSrcX = 0;
    int32_t mSrcY = 0;
    int32_t mSrcW = 0;
    int32_t mSrcH = 0;
    int32_t mCenterX = -1;  // -1: none
    int32_t mCenterY = -1;
};

class ParticleSystem {
public:
    static constexpr int32_t kMaxParticles = 500;

    // The mask is the emission area of area type 3 (its opaque pixels); the particle image is always
    // the file's "ImageFile". The system starts stopped.
    explicit ParticleSystem(const std::string& iniFile, TexturePtr mask = TexturePtr());
    ParticleSystem(const ParticleSystem&) = delete;
    ParticleSystem& operator=(const ParticleSystem&) = delete;

    bool LoadSection(IniFile_t& file, const std::string& section);  // false when the section is missing
    bool AddTextureRect(const std::string& value);                  // "x,y,w,h" inside the particle image
    void SetEmissionPoints(const std::vector<Point_t>& points);     // area type 4

    void Update(float dt);  // ages the system and its particles, emits new ones
    void MoveParticles(float dt);
    void Render(float alpha, float offsetX = 0.0f, float offsetY = 0.0f);

    bool IsInsidePolygon(int32_t x, int32_t y) const;  // even-odd; the last point is not joined to the first
    int32_t GetLiveCount() const { return mLiveCount; }
    const ParticleState_t& GetParticle(int32_t index) const { return mParticles[static_cast<size_t>(index)]; }

    bool mStopped = true;
    TexturePtr mTexture;
    TexturePtr mMaskTexture;
    std::string mImageFile = "textures/fx/particles";
    int32_t nEmission = 50;   // per second
    float fLifetime = -1.0f;  // seconds of emission; -1 until the owner stops it
    float fParticleLifeMin = 1.0f;
    float fParticleLifeMax = 3.0f;
    float fDirection = 3.1415927f;  // radians
    float fSpread = 3.1415927f;
    bool bRelative = false;  // read and kept, no effect
    float fSpeedMin = 1.0f;  // pixels per step
    float fSpeedMax = 1.0f;
    float fGravityMin = 0.0f;
    float fGravityMax = 0.0f;
    float fRadialAccelMin = 0.0f;
    float fRadialAccelMax = 0.0f;
    float fTangentialAccelMin = 0.0f;
    float fTangentialAccelMax = 0.0f;
    float fSizeStart = 1.0f;
    float fSizeEnd = 1.0f;
    float fSizeVar = 0.5f;
    float fSpinStart = 0.0f;
    float fSpinEnd = 0.0f;
    float fSpinVar = 0.0f;
    float colColorStartR = 0.0f;
    float colColorStartG = 0.0f;
    float colColorStartB = 0.0f;
    float colColorStartA = 0.0f;
    float colColorEndR = 0.0f;
    float colColorEndG = 0.0f;
    float colColorEndB = 0.0f;
    float colColorEndA = 0.0f;
    float fColorVar = 0.5f;
    float fAlphaVar = 0.5f;
    int32_t mDrawMode = kBlendAlpha;
    std::vector<Rect_t> mTextureRects;
    bool bUseRandomRect = true;
    int32_t SrcAreaType = 0;  // 0 point, 1 rectangle, 2 ellipse, 3 mask, 4 polygon
    float SrcAreaSizeX = 0.0f;
    float SrcAreaSizeY = 0.0f;
    std::vector<Point_t> mEmissionPoints;  // relative to their bounding box
    float mAge = 0.0f;                     // -1 while endless
    float mEmitRemainder = 0.0f;
    float mPrevX = 0.0f;
    float mPrevY = 0.0f;
    float mX = 0.0f;
    float mY = 0.0f;
    ParticleSystemListener* mListener = nullptr;

private:
    void Emit(ParticleState_t& p);
    void AddAreaOffset(float& x, float& y);
    void AddMaskPoint(float& x, float& y);
    void AddPolygonPoint(float& x, float& y);

    std::string mIniFile;  // for the log
    int32_t mLiveCount = 0;
    std::array<ParticleState_t, kMaxParticles> mParticles{};
};
