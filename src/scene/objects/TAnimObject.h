// A scene object ("anim") that plays a sheet animation and runs a small script of "movedat" entries:
// each waits a random pause, may hold the frames still meanwhile, then moves the frame image in a
// straight line. The plain object has no line move, so its script stands still after the first
// pause; TLineMovingAnimObject performs the moves. The frame image moves, not the object.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "gfx/IncValue.h"
#include "gfx/TCadrImage.h"
#include "scene/TObject.h"

struct MoveEntry_t {
    float mPause = 0.0f;  // seconds, the mean of the drawn pause
    float mDiff = 0.0f;   // the pause is drawn from [pause - diff, pause + diff]
    int32_t mStartX = 0;
    int32_t mStartY = 0;
    int32_t mEndX = 0;
    int32_t mEndY = 0;
    float mTime = 0.0f;     // seconds for the move
    bool mDontMove = true;  // the frames stand still during the pause
};

class TAnimObject : public TObject {
public:
    static constexpr int32_t kTypeId = 11;

    TAnimObject() = default;
    ~TAnimObject() override;

    void Draw(float alphaFactor) override { DrawAnimation(); }
    bool Update(float dt) override;  // never finished
    void SetVisible(bool visible) override;
    void Restart() override;  // the frames play endlessly
    int32_t GetType() const override { return kTypeId; }
    void LoadResources() override;
    void FreeResources() override;
    // False, with the object as it was, for a record cut short or naming an entry it does not have.
    bool LoadState(TBaseBuffer& in) override;
    bool Load(const TiXmlElement* element, const std::string& folder) override;
    void SaveState(TBaseBuffer& out) override;
    void Activate(int32_t n, int32_t x, int32_t y) override;
    TCadrImage* GetFrameImage() override { return &mFrameImage; }

    virtual void DrawAnimation();
    virtual void SetAnimation(const std::string& name, int32_t frames, float speed, int32_t frameWidth,
                              int32_t frameHeight);
    virtual void StopAnimation();
    virtual void SetAnimationPos(int32_t x, int32_t y);
    virtual void LoadMoveScript(const TiXmlElement* element);
    virtual void StartLineMove(int32_t startX, int32_t startY, int32_t endX, int32_t endY, float time) {}
    virtual void StartMoveScript();
    virtual void NextMoveEntry();
    virtual void StopMoving();
    virtual void ResetMoveScript();
    virtual bool UpdateLineMove(float dt) { return false; }  // true while the move goes on

    const std::vector<std::unique_ptr<MoveEntry_t>>& GetEntries() const { return mEntries; }
    int32_t GetIndex() const { return mIndex; }
    bool IsPlaying() const { return mPlaying; }
    bool IsMoving() const { return mMoving; }
    bool IsPausing() const { return mPausing; }
    float GetPauseLength() const { return mPauseTimer.mDuration; }

protected:
    struct AnimState_t {
        int32_t mIndex = -1;
        bool mPlaying = false;
        bool mMoving = false;
        bool mPausing = false;
        bool mActive = false;
    };
    AnimState_t CaptureAnimState() const { return {mIndex, mPlaying, mMoving, mPausing, mActive}; }
    void ApplyAnimState(const AnimState_t& state);
    // The object's record and the script's fields, without keeping what was there before.
    bool ReadAnimState(TBaseBuffer& in);

    TCadrImage mFrameImage;
    bool mPlaying = false;
    std::vector<std::unique_ptr<MoveEntry_t>> mEntries;
    int32_t mIndex = -1;  // -1 before the first entry
    bool mMoving = false;
    bool mPausing = false;
    IncValue_t mPauseTimer;  // 0 to 1 over the drawn pause

private:
    void EndPause();
};
