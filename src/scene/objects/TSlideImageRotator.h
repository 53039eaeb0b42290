// A wheel of a combination lock: one picture holding a vertical strip of equal frames ("img"), of
// which the window "vis_rect" shows one; each click rolls the strip on by a frame in "rtime" seconds,
// and from the last frame runs it back to the first at three times that speed.
#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "gfx/IncValue.h"
#include "scene/TObject.h"

class StaticImage;
class TSlideImageRotator;

class TSlideRotatorListener {
public:
    virtual ~TSlideRotatorListener() = default;
    virtual void OnRotatorStopped(TSlideImageRotator* rotator) {}
};

class TSlideImageRotator : public TObject {
public:
    static constexpr int32_t kTypeId = 43;

    TSlideImageRotator();
    ~TSlideImageRotator() override;

    void Draw(float alphaFactor) override;
    bool Update(float dt) override;
    int32_t GetType() const override { return kTypeId; }
    bool OnMouseDown(const SceneMouseEvent_t& event) override;
    void LoadResources() override;
    void FreeResources() override;
    bool LoadState(TBaseBuffer& in) override;
    bool Load(const TiXmlElement* element, const std::string& folder) override;
    void SaveState(TBaseBuffer& out) override;

    // Shows the frame at once; false for a frame the strip does not have.
    bool SetFrame(int32_t index);
    // False while a roll is under way.
    bool Roll();

    int32_t GetCurrentFrame() const { return mCurrentFrame; }
    int32_t GetFrameCount() const { return mFrameCount; }
    int32_t GetWindowTop() const { return mWindowTop; }
    bool IsRolling() const { return mRolling; }
    void SetListener(TSlideRotatorListener* listener) { mRotatorListener = listener; }

private:
    void ShowWindowAt(int32_t top);

    std::unique_ptr<StaticImage> mStrip;
    float mRollTime = 0.15f;
    IncValue_t mRoll;
    int32_t mLeft = 0;
    int32_t mWindowTop = 0;
    int32_t mWindowWidth = 0;
    int32_t mWindowHeight = 0;
    int32_t mCurrentFrame = 0;
    int32_t mFrameCount = 0;
    bool mRolling = false;
    TSlideRotatorListener* mRotatorListener = nullptr;
};
