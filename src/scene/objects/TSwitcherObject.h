// A scene object that steps through pictures ("names") and places ("poss") on click, activation or
// when its scene is shown: at once, after a "delay", and cross-fading over "speed" seconds; looped
// back to the first, or held on the last.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "gfx/IncValue.h"
#include "scene/TObject.h"

class StaticImage;

class TSwitcherObject : public TObject {
public:
    static constexpr int32_t kTypeId = 2;

    TSwitcherObject();
    ~TSwitcherObject() override;

    void Draw(float alphaFactor) override;
    bool Update(float dt) override;
    int32_t GetType() const override { return kTypeId; }
    void LoadResources() override;
    void FreeResources() override;
    bool Load(const TiXmlElement* element, const std::string& folder) override;
    void OnSceneShow() override;
    void Activate(int32_t n, int32_t x, int32_t y) override;
    void OnClickStep(int32_t n, int32_t x, int32_t y) override;
    void ClearChildren() override;  // the pictures go too

    // One picture per name, from the scene's folder (or "textures/" without one).
    void SetImageNames(const std::string& folder);

    int32_t GetCurrentFrame() const { return mCurrent; }
    int32_t GetNextFrame() const { return mNext; }
    int32_t GetFrameCount() const { return mFrameCount; }
    bool IsCrossFading() const { return mCrossFading != 0; }
    const std::vector<std::unique_ptr<StaticImage>>& GetFrameImages() const { return mImages; }

private:
    void Advance();
    void Step();
    int32_t StepCount() const;  // the pictures, or the places when there are none
    void PlaceAtFrame();
    void CheckStartFrame();

    int32_t mRunMode = 1;
    int32_t mLooped = 1;
    std::vector<std::unique_ptr<StaticImage>> mImages;
    std::vector<std::string> mNames;
    float mSpeed = 0.0f;
    float mDelay = 0.0f;
    IncValue_t mDelayTween;
    int32_t mCurrent = 0;
    int32_t mNext = 0;
    int32_t mFrameCount = 0;
    std::vector<std::pair<int32_t, int32_t>> mPositions;
    IncValue_t mCrossFade;  // the shown picture's share, 1 to 0
    int32_t mCrossFading = 0;
    bool mStarted = false;
    bool mActivateOnShow = false;
};
