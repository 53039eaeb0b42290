/*
 * Shows one frame of a vertical strip by moving a source window down the picture. Everything that
 * changes the view ends in ShowWindowAt: SetFrame jumps to a frame, and Roll starts a timed move
 * that Update follows. mCurrentFrame is the frame being rolled to, while mWindowTop is where the
 * window stands now, so the two agree only when no roll is under way. Load must come before
 * LoadState, because a saved frame is checked against the frame count from the XML.
 */
#include "scene/objects/TSlideImageRotator.h"

#include <tinyxml.h>

#include <cmath>
#include <cstdlib>
#include <vector>

#include "app/StringHelpers.h"
#include "app/TBaseBuffer.h"
#include "app/TLog.h"
#include "app/XmlHelpers.h"
#include "common/Saturate.h"
#include "gfx/StaticImage.h"
#include "gfx/StaticImageXml.h"
#include "scene/objects/TObjectRecordGuard.h"

// The strip exists from construction on, so the other methods use it without a null check.
TSlideImageRotator::TSlideImageRotator() : mStrip(std::make_unique<StaticImage>()) {}
TSlideImageRotator::~TSlideImageRotator() = default;

bool TSlideImageRotator::Load(const TiXmlElement* element, const std::string& folder)
{
    if (!TObject::Load(element, folder)) return false;
    mRollTime = GetXmlFloat(element, "rtime", 0.15f);
    // An infinite or NaN time would make a roll's duration meaningless, so the default replaces
    // it. A negative time is kept, and Roll uses its size.
    if (!std::isfinite(mRollTime)) {
        TLog::Instance()->Write("slide rotator %s: \"rtime\" is no number, 0.15 used", mName.c_str());
        mRollTime = 0.15f;
    }
    mCurrentFrame = GetXmlInt(element, "cur_image", 0);
    mFrameCount = GetXmlInt(element, "num_of_images", 0);
    if (mFrameCount < 0) {
        TLog::Instance()->Write("slide rotator %s: \"num_of_images\" %d is below 0, 0 used", mName.c_str(),
                                mFrameCount);
        mFrameCount = 0;
    }
    mStrip = std::make_unique<StaticImage>();
    LoadStaticImageXml(*mStrip, element->FirstChildElement("img"), folder);
    std::vector<std::string> rect;
    SplitString(GetXmlString(element, "vis_rect").c_str(), '.', rect);
    // Pads a short list so that the four indexes below exist. The numbers left out read as 0.
    rect.resize(4);
    mLeft = std::atoi(rect[0].c_str());
    mWindowTop = std::atoi(rect[1].c_str());
    mWindowWidth = std::atoi(rect[2].c_str());
    mWindowHeight = std::atoi(rect[3].c_str());
    mRoll = IncValue_t();
    mRolling = false;
    // A wheel whose frame is not on its strip starts on its first one.
    if (!SetFrame(mCurrentFrame) && (mFrameCount > 0 || mCurrentFrame != 0)) {
        TLog::Instance()->Write("slide rotator %s: \"cur_image\" %d is not one of its %d frames, 0 used", mName.c_str(),
                                mCurrentFrame, mFrameCount);
        mCurrentFrame = 0;
        // With no frames at all this is refused as well, and the window keeps the top read from
        // "vis_rect".
        SetFrame(0);
    }
    return true;
}

bool TSlideImageRotator::SetFrame(int32_t index)
{
    if (index < 0 || index >= mFrameCount) return false;
    mCurrentFrame = index;
    // Frames lie one window height apart: with a height of 80, frame 3 starts at 240. The product
    // is formed in 64 bits.
    ShowWindowAt(static_cast<int32_t>(static_cast<int64_t>(index) * mWindowHeight));
    return true;
}

void TSlideImageRotator::ShowWindowAt(int32_t top)
{
    mWindowTop = top;
    mStrip->SetSourceRect(static_cast<float>(mLeft), static_cast<float>(top), static_cast<float>(mWindowWidth),
                          static_cast<float>(mWindowHeight));
}

bool TSlideImageRotator::Roll()
{
    if (mRolling) return false;
    const float top = static_cast<float>(mWindowTop);
    // Widened before adding 1, so a frame number at the int32 limit cannot overflow.
    if (static_cast<int64_t>(mCurrentFrame) + 1 < mFrameCount) {
        // The new frame counts as current from the start of the roll, not from its end.
        ++mCurrentFrame;
        mRoll.Start(top, top + static_cast<float>(mWindowHeight), std::fabs(mRollTime), true);
    } else {
        mCurrentFrame = 0;
        // The way back takes a third of the time that a roll for each frame would: 6 frames at
        // 0.15 s give 0.9 / 3 = 0.3 s.
        mRoll.Start(top, 0.0f, std::fabs(static_cast<float>(mFrameCount) * mRollTime / 3.0f), true);
    }
    mRolling = true;
    return true;
}

bool TSlideImageRotator::OnMouseDown(const SceneMouseEvent_t& event)
{
    if (!TObject::OnMouseDown(event)) return false;
    // A press during a roll is still taken, but Roll ignores it, so clicks do not queue up.
    Roll();
    return true;
}

bool TSlideImageRotator::Update(float dt)
{
    TObject::Update(dt);
    if (!mRolling) return false;
    mRoll.Update(dt);
    ShowWindowAt(SaturateToInt32(mRoll.GetValue()));
    if (!mRoll.mDone) return false;
    // Cleared before the listener is told, so a listener that calls Roll from there is not
    // refused.
    mRolling = false;
    if (mRotatorListener) mRotatorListener->OnRotatorStopped(this);
    return false;
}

void TSlideImageRotator::Draw(float alphaFactor)
{
    TObject::Draw(alphaFactor);
    if (!mVisible) return;
    mStrip->Draw(mAlpha * alphaFactor);
}

void TSlideImageRotator::LoadResources()
{
    TObject::LoadResources();
    mStrip->SetTexture(mStrip->mTextureName);
    // Puts the window on the current frame. If a roll is under way, the next Update moves the
    // window back to the roll's own position.
    SetFrame(mCurrentFrame);
}

void TSlideImageRotator::FreeResources()
{
    TObject::FreeResources();
    mStrip->FreeTexture();
}

void TSlideImageRotator::SaveState(TBaseBuffer& out)
{
    TObject::SaveState(out);
    mRoll.Save(out);
    // LoadState reads these five by position, so their order and their 16-bit width are part of
    // the record format.
    for (int32_t value : {mLeft, mWindowTop, mWindowWidth, mWindowHeight, mCurrentFrame}) out.WriteInt16(value);
    out.WriteByte(mRolling ? 1 : 0);
}

bool TSlideImageRotator::LoadState(TBaseBuffer& in)
{
    TObjectRecordGuard before(*this);
    const IncValue_t roll = mRoll;
    // The 11 bytes after the roll are five 16-bit values and the rolling flag.
    const bool whole = TObject::LoadState(in) && in.GetBytesLeft() >= IncValue_t::kSavedBytes + 11;
    const bool rollWhole = mRoll.Load(in);
    int32_t values[5] = {};
    // Read as unsigned, so a window top of 40000 comes back as 40000 and not as a negative number.
    for (int32_t& value : values) value = static_cast<uint16_t>(in.ReadInt16());
    const bool rolling = in.ReadByte() != 0;
    // A strip without frames accepts frame 0 alone, the value such a wheel normally has.
    const bool frameKnown = values[4] < mFrameCount || (mFrameCount == 0 && values[4] == 0);
    if (!whole || !rollWhole || !frameKnown) {
        if (whole && rollWhole)
            TLog::Instance()->Write("slide rotator %s: saved frame %d is not one of its %d frames, record refused",
                                    mName.c_str(), values[4], mFrameCount);
        before.Restore();
        // The roll was loaded straight into the member, so the copy taken at the start goes back.
        // The other members have not been touched yet.
        mRoll = roll;
        return false;
    }
    mLeft = values[0];
    mWindowWidth = values[2];
    mWindowHeight = values[3];
    mCurrentFrame = values[4];
    mRolling = rolling;
    // Uses the saved top rather than SetFrame, so a wheel saved in mid-roll reappears between two
    // frames. The left edge and the size must be set first, because they go into the same source
    // rectangle.
    ShowWindowAt(values[1]);
    return true;
}
