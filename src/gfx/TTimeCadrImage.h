// A sprite-sheet animation whose frames each have their own duration, listed in the XML attribute
// "ctime" (seconds separated by ','). A time of 0 shows its frame for one update.
#pragma once
#include <cstdint>
#include <vector>

#include "app/TTimer.h"
#include "gfx/TCadrImage.h"

class TTimeCadrImage : public TCadrImage {
public:
    TTimeCadrImage() = default;
    ~TTimeCadrImage() override = default;

    // Keeps the time left over when a frame ends, like TCadrImage.
    bool Update(float dt) override;
    bool LoadState(TBaseBuffer& stream) override;
    void Play(int32_t loops) override;  // 0 and -1 are endless; refused without frame times
    void Stop() override { mTimedPlaying = false; }
    void SaveState(TBaseBuffer& stream) const override;
    virtual void LoadTimes(const TiXmlElement* element);

    std::vector<float> mFrameTimes;
    int32_t mTimeIndex = 0;
    TTimer mTimer;  // its listener is set by the owner
    bool mTimedPlaying = false;
    int32_t mTimedFrame = 0;
    int32_t mLoopsLeft = 0;  // -1 endless

private:
    int32_t FrameCount() const { return static_cast<int32_t>(mFrames.size()); }
    // Shows the frame of the next time, or ends the animation (true) after its last pass.
    bool NextFrame();
    bool mLoggedNoTimes = false;
};
