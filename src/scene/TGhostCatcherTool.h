// The ghost catcher: the tool of the ghost hunt. Its shape is the lens through which the room shows
// ghosts and infrared objects; applying it hides the finger for half a second, flashes the glow,
// shows the last eye, plays the catch clip centred on the point and, where asked, lets a burst of
// green sparkles fall from it.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "gfx/IncValue.h"
#include "gfx/PulseValue.h"
#include "gfx/StaticImage.h"
#include "scene/TEffectCatchGhostFull.h"
#include "scene/TTool.h"
#include "scene/objects/TVideoObject.h"

// One "eye" child: a picture placed relative to the tool's eye offset.
struct CatcherEye_t {
    StaticImage mImage;
    int32_t mX = 0;
    int32_t mY = 0;
};

class TGhostCatcherTool : public TTool {
public:
    static constexpr int32_t kTypeId = 3;
    static constexpr int32_t kBurstDrop = 250;  // how far below the catch the sparks end
    static constexpr int32_t kMaxClipRuns = 10000000;

    TGhostCatcherTool();
    ~TGhostCatcherTool() override;

    int32_t GetType() const override { return kTypeId; }
    // Cuts a catch short: no sparkles, the glow dark, the clip stopped; the finger stays as it is.
    void Release() override;
    // Back in the hand: the catch is cut short and the finger shows. No take sound or effect.
    void Take() override;
    void ApplyAt(int32_t x, int32_t y, int32_t count) override;
    void Update(float dt) override;
    // The first pass, under the tool: the clip, the sparkles, the effects, the target.
    void ForwardToEffectsA(float x, float y, float a, float b) override;
    // The second pass, over it: the effects, the finger, the glow and the eye shown.
    void ForwardToEffectsB(float x, float y, float a, float b) override;
    void Load(const TiXmlElement* element) override;
    void LoadImages() override;
    void FreeImages() override;

    // How far a catch has come, 0 to 1: the target fades out and the eyes light up one by one.
    void SetCatchProgress(float progress);
    // A new sparkle burst at the point, in place of any that runs.
    void StartCatchEffect(int32_t x, int32_t y);

    StaticImage& GetShapeImage() { return mShapeImage; }  // the lens of the ghost hunt
    const StaticImage& GetTargetImage() const { return mTargetImage; }
    const StaticImage& GetFingerImage() const { return mFingerImage; }
    const StaticImage& GetGlowImage() const { return mGlowImage; }
    const std::vector<std::unique_ptr<CatcherEye_t>>& GetEyes() const { return mEyes; }
    int32_t GetEyeIndex() const { return mEyeIndex; }  // 1-based; 0 shows none
    float GetTargetAlpha() const { return mTargetAlpha; }
    int32_t GetCatchState() const { return mCatchState; }  // 1 while the finger is away
    const TEffectCatchGhostFull* GetCatchEffect() const { return mCatchEffect.get(); }
    const TVideoObject& GetVideo() const { return mVideo; }
    bool IsClipActivated() const { return mVideo.IsRunning(); }

private:
    // A video object whose clip the tool names, not a scene file.
    class TCatchVideo : public TVideoObject {
    public:
        void SetClipName(const std::string& name) { mTextureName = name; }
        bool HasClip() const { return !mTextureName.empty(); }
        bool IsRunning() const { return mActive; }
    };

    void LoadEyes(const TiXmlElement* element, const std::string& prefix);
    void SetUpVideo(const std::string& clipName);
    void StopGlow();
    // Ends a clip that is running as its end would, and lets its decoder go.
    // No sparkles, the glow dark, the clip stopped: what both the release and the take end.
    void CutCatchShort();
    void PlaceVideoAt(int32_t x, int32_t y);

    StaticImage mShapeImage;
    StaticImage mTargetImage;
    StaticImage mFingerImage;
    StaticImage mGlowImage;
    std::string mShapeName;
    std::string mTargetName;
    std::string mFingerName;
    std::string mGlowName;
    float mTargetAlpha = 0.0f;
    int32_t mFingerX = 0;
    int32_t mFingerY = 0;
    IncValue_t mFingerTimer;  // 0 to 1 over the half second the finger is away
    PulseValue_t mGlow;       // the glow image's alpha
    int32_t mCatchState = 0;
    std::vector<std::unique_ptr<CatcherEye_t>> mEyes;
    int32_t mEyeIndex = 0;
    int32_t mEyeX = 0;
    int32_t mEyeY = 0;
    int32_t mGlowX = 0;
    int32_t mGlowY = 0;
    std::unique_ptr<TEffectCatchGhostFull> mCatchEffect;
    TCatchVideo mVideo;
    int32_t mVideoX = 0;  // "videox", "videoy": kept, the clip is centred on the catch
    int32_t mVideoY = 0;
    bool mRunEffect = false;
};
