#include "scene/objects/TCadrObject.h"

#include <algorithm>
#include <cmath>

#include "app/AppGlobals.h"
#include "app/TLog.h"
#include "app/XmlHelpers.h"
#include "gfx/TCadrImage.h"
#include "gfx/TPictureLoadScope.h"
#include "gfx/TTexture.h"
#include "gfx/TTimeCadrImage.h"
#include "media/TSoundManager.h"
#include "scene/objects/ObjectTimes.h"
#include "scene/objects/TObjectRecordGuard.h"

namespace {
// A frame side taken from the object's size: what no sheet exceeds, and nothing for no size at all.
constexpr float kMaxFrameSide = 16384.0f;

int32_t FrameSide(float size)
{
    if (!(size > 0.0f)) return 0;
    return static_cast<int32_t>(std::min(size, kMaxFrameSide));
}

int32_t CountFramesOutside(const TCadrImage& strip, int32_t width, int32_t height)
{
    int32_t outside = 0;
    for (const Rect_t& frame : strip.mFrames)
        if (int64_t(frame.x) + frame.w > width || int64_t(frame.y) + frame.h > height) ++outside;
    return outside;
}
}  // namespace

TCadrObject::TCadrObject() : mFrameImage(std::make_unique<TCadrImage>())
{
    mActive = true;
}

TCadrObject::~TCadrObject() = default;

bool TCadrObject::Load(const TiXmlElement* element, const std::string& folder)
{
    if (!TObject::Load(element, folder)) return false;
    const bool useFolder = GetXmlBool(element, "udf", true);
    const std::string sheet = (useFolder ? folder : std::string()) + GetXmlString(element, "anim");
    const int32_t wanted = GetXmlInt(element, "frames", -1);
    const int32_t sheetWidth = GetXmlInt(element, "tw", 0);
    const int32_t sheetHeight = GetXmlInt(element, "th", 0);
    // A strip without a time of its own may get one from a "cadr" effector: 0 is judged at play.
    const float speed = ReadObjectSeconds(element, "speed", 0.0f, mName, false, &mSpeedReported);
    GetXmlString(mAnimSound, element, "anim_sound");
    mTimed = GetXmlBool(element, "timed", false);
    const int32_t frames = GrantFrames(mFrameImage->mFrames.size(), wanted);
    if (mTimed) {
        auto timed = std::make_unique<TTimeCadrImage>();
        timed->LoadTimes(element);
        mFrameImage = std::move(timed);
    } else {
        mFrameImage = std::make_unique<TCadrImage>();
    }
    mFrameImage->mStayOnLastFrame = GetXmlBool(element, "stayonlastcadr", false);
    mLoop = GetXmlInt(element, "loop", -1);
    mFrameImage->mSheetWidth = sheetWidth;
    mFrameImage->mSheetHeight = sheetHeight;
    mFrameImage->mFileName = sheet;
    mFrameImage->SetFrames(speed, frames, FrameSide(mWidth), FrameSide(mHeight));
    mFrameImage->SetScale(mScaleX);
    PlaceFrameImage();
    // A strip its room cut was said in the room's one line.
    mStripReported = mSheetReported = frames < wanted;
    return true;
}

void TCadrObject::LoadResources()
{
    TObject::LoadResources();
    {
        const TPictureLoadScope load(!mCheckOnlyBounds);
        mFrameImage->mImage.SetTexture(mFrameImage->mFileName);
    }
    // The frames were laid out before the sheet was there: its own width decides the rows now. As
    // many as were kept then, so a count cut to what any sheet holds is not reported again.
    mFrameImage->BuildFrames(static_cast<int32_t>(mFrameImage->mFrames.size()));
    mFrameImage->SetFrame(mFrameImage->mFrame);
    ReportSheet();
    PlaceFrameImage();
}

void TCadrObject::FreeResources()
{
    TObject::FreeResources();
    mFrameImage->mImage.FreeTexture();
}

void TCadrObject::ReportSheet()
{
    if (mSheetReported) return;
    const std::string& name = mFrameImage->mFileName;
    const TexturePtr texture = mFrameImage->mImage.GetTexture();
    const int32_t width = texture ? texture->GetWidth() : 0;
    const int32_t height = texture ? texture->GetHeight() : 0;
    if (name.empty()) {
        TLog::Instance()->Write("frame object %s names no sheet (\"anim\"): nothing is drawn", mName.c_str());
    } else if (width <= 0 || height <= 0) {
        TLog::Instance()->Write("frame object %s: sheet %s not found, nothing is drawn", mName.c_str(), name.c_str());
    } else if (const int32_t outside = CountFramesOutside(*mFrameImage, width, height); outside > 0) {
        TLog::Instance()->Write("frame object %s: %d of its %d frames lie outside the sheet %s (%dx%d)", mName.c_str(),
                                outside, static_cast<int>(mFrameImage->mFrames.size()), name.c_str(), width, height);
    } else {
        return;
    }
    mSheetReported = true;
}

void TCadrObject::ReportStrip()
{
    if (mStripReported) return;
    const TCadrImage& strip = *mFrameImage;
    if (strip.mFrames.empty()) {
        TLog::Instance()->Write("frame object %s has no frames to play (\"frames\" %d)", mName.c_str(),
                                strip.mFrameCount);
    } else if (strip.mFrameWidth <= 0 || strip.mFrameHeight <= 0) {
        TLog::Instance()->Write("frame object %s: its frames of %dx%d show nothing (\"w\", \"h\")", mName.c_str(),
                                strip.mFrameWidth, strip.mFrameHeight);
    } else if (!mTimed && !mSpeedReported && !(strip.mSpeed > 0.0f)) {
        TLog::Instance()->Write("frame object %s has no time per frame (\"speed\"): one frame per update",
                                mName.c_str());
    } else {
        return;
    }
    mStripReported = true;
}

// The strip's frame sits with its top-left corner on the object's draw origin. A turned strip is
// placed by the middle it turns about, so that middle's distance from the corner is added.
void TCadrObject::PlaceFrameImage()
{
    StaticImage& image = mFrameImage->mImage;
    float x = std::trunc(GetX());
    float y = std::trunc(GetY());
    if (image.mCustomCenter) {
        const DrawState_t& state = image.mDrawState;
        x += (state.mCenterX - state.mSrcX) * image.mScaleX;
        y += (state.mCenterY - state.mSrcY) * image.mScaleY;
    }
    image.SetPosition(x, y);
}

bool TCadrObject::Update(float dt)
{
    TObject::Update(dt);
    mFrameImage->Update(dt);
    // The turn follows the object; the scale is the one the strip took at load.
    mFrameImage->SetAngle(mAngle);
    PlaceFrameImage();
    return false;
}

void TCadrObject::Draw(float alphaFactor)
{
    if (!mVisible) return;
    TObject::Draw(alphaFactor);
    mFrameImage->Draw(mAlpha * alphaFactor);
}

void TCadrObject::SetPosition(float x, float y, bool moveChildren)
{
    TObject::SetPosition(x, y, moveChildren);
    PlaceFrameImage();
}

void TCadrObject::Activate(int32_t n, int32_t x, int32_t y)
{
    TObject::Activate(n, x, y);
    mActive = true;
    ReportStrip();
    mFrameImage->Play(mLoop);
    if (!mAnimSound.empty()) GetSoundManager()->PlaySound(mAnimSound);
}

void TCadrObject::Deactivate(int32_t n, int32_t x, int32_t y)
{
    TObject::Deactivate(n, x, y);
    mActive = false;
    mFrameImage->Stop();
    if (mAnimSound.empty()) return;
    if (TSoundManager* sounds = GetExistingSoundManager()) sounds->StopSound(mAnimSound);
}

void TCadrObject::OnAfterLoad()
{
    if (mActive) Activate(0, 0, 0);
}

void TCadrObject::SaveState(TBaseBuffer& out)
{
    TObject::SaveState(out);
    mFrameImage->SaveState(out);
}

bool TCadrObject::LoadState(TBaseBuffer& in)
{
    TObjectRecordGuard before(*this);
    if (TObject::LoadState(in) && mFrameImage->LoadState(in)) return true;
    before.Restore();
    return false;
}
