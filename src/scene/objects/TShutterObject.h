// A two-stage mechanism: once activated it slides "shutter_offset" to the left, then lets its
// frame-object child "sh_ball" drop "ball_offset" down while the ball animates. Each stage's end runs
// event reactions: row 1 after the slide, row 0 after the drop.
#pragma once
#include <cstdint>

#include "gfx/LineMover.h"
#include "scene/TObject.h"

class TCadrObject;

class TShutterObject : public TObject {
public:
    static constexpr int32_t kTypeId = 34;
    static constexpr float kSlideSeconds = 0.2f;
    static constexpr float kDropSeconds = 0.4f;
    enum Stage_t : int32_t { kIdle = 0, kSliding = 1, kDropping = 2, kFinished = 3 };

    bool Update(float dt) override;
    int32_t GetType() const override { return kTypeId; }
    // False, with the object as it was, for a record cut short or a stage that does not exist.
    bool LoadState(TBaseBuffer& in) override;
    bool Load(const TiXmlElement* element, const std::string& folder) override;
    void SaveState(TBaseBuffer& out) override;
    void OnSceneShow() override;
    void Activate(int32_t n, int32_t x, int32_t y) override;
    bool SavesPosition() override { return true; }

    int32_t GetStage() const { return mStage; }
    TCadrObject* GetBall() const { return mBall; }

private:
    void FinishSlide();
    void FinishDrop();

    TCadrObject* mBall = nullptr;  // a child
    LineMover_t mLineMover;
    int32_t mShutterOffset = 0;
    int32_t mBallOffset = 0;
    int32_t mStage = kIdle;
};
