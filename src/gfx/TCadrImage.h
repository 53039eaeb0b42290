// A sprite-sheet animation: one texture of equally sized frames in rows, stepped at a fixed time per
// frame for a number of passes or endlessly, telling a listener at the end of every pass. Its playing
// state has a binary form so that scene state can be saved.
#pragma once
#include <tinyxml.h>

#include <cstdint>
#include <string>
#include <vector>

#include "gfx/DrawState.h"
#include "gfx/StaticImage.h"

class TBaseBuffer;
class TCadrImage;

class TCadrImageListener {
public:
    virtual ~TCadrImageListener() = default;
    virtual void OnLoopEnd(TCadrImage* animation) {}
};

class TCadrImage : public DrawObject {
public:
    TCadrImage() = default;
    ~TCadrImage() override = default;

    void Draw(float parentAlpha) override { mImage.Draw(parentAlpha); }
    // Advances by whole frames and keeps the time left over, so the speed does not depend on the
    // frame rate. Answers true whenever the animation is not playing.
    bool Update(float dt) override;
    void SetVisible(bool visible) override { mImage.SetVisible(visible); }
    bool IsVisible() override { return mImage.IsVisible(); }
    float GetX() override { return mImage.GetX(); }
    float GetY() override { return mImage.GetY(); }
    void SetScale(float s) override { mImage.SetScale(s); }
    void SetScale(float sx, float sy) override { mImage.SetScale(sx, sy); }
    void SetAngle(float angle) override;  // turns the current frame about its own middle
    float GetAngle() override { return mImage.GetAngle(); }

    // False, with the state unchanged, when the stream runs short or names a frame that is not there.
    virtual bool LoadState(TBaseBuffer& stream);
    virtual void Play(int32_t loops);  // -1 endless
    virtual void Stop() { mPlaying = false; }
    virtual void SaveState(TBaseBuffer& stream) const;

    // The sheet's name is folder + "filename"; the texture loads only when asked.
    void Load(const TiXmlElement* element, bool loadTexture, const std::string& folder);
    void SetFrames(float speed, int32_t count, int32_t frameWidth, int32_t frameHeight);
    Rect_t GetFrameRect(int32_t index);
    void BuildFrames(int32_t count);
    void SetFrame(int32_t index);

    bool mPlaying = false;
    int32_t mFrameWidth = 0;
    int32_t mFrameHeight = 0;
    int32_t mFrameCount = 1;
    float mSpeed = 0.0f;  // seconds per frame
    float mElapsed = 0.0f;
    int32_t mFrame = 0;
    int32_t mStartFrame = 0;
    StaticImage mImage;
    std::string mFileName;
    int32_t mLoops = 1;  // -1 endless
    int32_t mLoopsDone = 0;
    int32_t mSheetWidth = 0;  // used while the sheet's texture is not loaded
    int32_t mSheetHeight = 0;
    bool mStayOnLastFrame = false;
    TCadrImageListener* mListener = nullptr;
    std::vector<Rect_t> mFrames;

protected:
    struct CadrState_t {
        bool mPlaying = false;
        float mElapsed = 0.0f;
        int32_t mFrame = 0;
        int32_t mLoopsDone = 0;
        int32_t mLoops = 0;
    };
    // Reads the base form whole; false when the stream ran short.
    static bool ReadCadrState(TBaseBuffer& stream, CadrState_t& state);
    bool IsFrameIndex(int32_t index) const { return index >= 0 && index < static_cast<int32_t>(mFrames.size()); }
    void ApplyCadrState(const CadrState_t& state);
    void ApplyFrame(int32_t index);  // nothing for an index past the frames
    const char* NameForLog() const { return mFileName.c_str(); }

private:
    bool AdvanceFrame();  // false once the last counted pass has ended
};
