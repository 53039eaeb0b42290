// A scene object that plays a Theora clip (its image name) whenever it is activated: the clip time
// follows the frame time, the frames go into a streaming texture of its own, timed cues post sound
// and spoken-line events, and the start and end of a run post interface and location events. At
// the end of a run it steps its click counter as a click would and may start again after a pause.
// It can be hit through the alpha of its frames.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "gfx/IncValue.h"
#include "gfx/TexturePtr.h"
#include "media/TVideoWindow.h"
#include "scene/TObject.h"

class TVideoObjectListener {
public:
    virtual ~TVideoObjectListener() = default;
    virtual void OnVideoFinished() {}
    virtual void OnVideoLoopEnd(int32_t passes) {}
};

struct VideoCue_t {
    std::string mName;
    float mTime = 0.0f;  // seconds from the start of the clip
};

// "name,seconds;name,seconds": a part without exactly two fields gives a cue with an empty name at 0 s.
void ParseVideoCues(std::vector<VideoCue_t>& cues, const std::string& text);

class TVideoObject : public TObject, public TVideoWindowDataListener {
public:
    static constexpr int32_t kTypeId = 10;

    ~TVideoObject() override;
    bool Update(float dt) override;
    int32_t GetType() const override { return kTypeId; }
    void LoadResources() override;
    void FreeResources() override;
    // False, with the object as it was, for a record cut short or holding a negative count or index.
    bool LoadState(TBaseBuffer& in) override;
    bool Load(const TiXmlElement* element, const std::string& folder) override;
    void SaveState(TBaseBuffer& out) override;
    void Activate(int32_t n, int32_t x, int32_t y) override;
    bool HitTest(int32_t x, int32_t y) override;
    // The frame, where a run shows one; the scene's draw pass reaches it too.
    void DrawSelf(float alphaFactor) override;
    virtual void DrawFrame();
    void OnLoopEnd(int32_t passes) override;

    void OpenMovie(const std::string& name, bool stretch, int32_t loop, bool withAlpha);
    void ShowFirstFrame();
    void OnFinished();
    // Cuts a run short as its end would: no frame shown, finished, and the end's events and step.
    void StopRun();

    void SetVideoListener(TVideoObjectListener* listener) { mVideoListener = listener; }
    TVideoWindow* GetPlayer() const { return mPlayer.get(); }
    const TexturePtr& GetFrameTexture() const { return mFrameTexture; }
    float GetClipTime() const { return mClipTime; }
    int32_t GetActivations() const { return mActivations; }
    bool IsRunFinished() const { return mRunFinished; }
    bool IsPlayed() const { return mPlayed; }
    bool IsFrameShown() const { return mFrameShown; }

protected:
    void CopyFrameFromPlayer();

private:
    void StepClip(float dt);
    void PostCue(std::vector<VideoCue_t>& cues, int32_t& next, const char* event);
    void StartRepeatIfDue();
    void ApplyClickStep();

    std::unique_ptr<TVideoWindow> mPlayer;
    bool mReservedFlag = false;  // saved and restored only
    float mClipTime = 0.0f;
    float mFrameTimer = 0.0f;
    int32_t mActivations = 0;
    int32_t mMaxActivations = 1;
    bool mStretch = false;
    bool mFrameShown = false;
    bool mRunFinished = true;
    TexturePtr mFrameTexture;
    float mFps = 0.0f;
    float mFrameTime = 0.0f;
    int32_t mLoop = 1;
    bool mWithAlpha = false;
    float mRepeatTime = 0.0f;
    float mRepeatRandom = 0.0f;
    IncValue_t mRepeatTween;
    bool mPlayed = false;
    bool mFirstFrameOnLoad = true;
    bool mHideInterface = false;
    bool mRestoreInterface = true;
    bool mLockLocation = false;
    bool mUnlockLocation = true;
    TVideoObjectListener* mVideoListener = nullptr;
    bool mCheckCoords = false;
    bool mLoadIfPlayed = true;
    int32_t mNextMonologCue = 0;
    std::vector<VideoCue_t> mMonologCues;
    int32_t mNextSoundCue = 0;
    std::vector<VideoCue_t> mSoundCues;
    bool mShowFrame = false;
    bool mHideFrame = true;
};
