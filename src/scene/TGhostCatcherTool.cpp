/*
 * Reads the tool's pictures, offsets and clip, then runs a catch as several effects that start
 * together and end independently. ApplyAt starts them, Update steps them, and the two forward
 * passes draw them below and above the tool. Load only records names and LoadImages takes the
 * textures from them, so Load has to come first. Release and Take share CutCatchShort, which ends
 * a catch at whatever stage it has reached.
 */
#include "scene/TGhostCatcherTool.h"

#include <tinyxml.h>

#include <algorithm>
#include <cmath>

#include "app/XmlHelpers.h"
#include "scene/TToolPanel.h"

static_assert(TGhostCatcherTool::kTypeId == TToolPanel::kGhostCatcherType, "the panel finds the catcher by its type");

namespace {
constexpr float kFingerAwaySeconds = 0.5f;
constexpr float kGlowPhaseSeconds = 0.3f;   // up, then down again
constexpr float kApplyProgress = 10000.0f;  // a catch always completes: no target, the last eye

void SetTextureIfNamed(StaticImage& image, const std::string& name)
{
    if (!name.empty()) image.SetTexture(name);
}
}  // namespace

TGhostCatcherTool::TGhostCatcherTool()
{
    StopGlow();
}

TGhostCatcherTool::~TGhostCatcherTool() = default;

// ---- loading ----------------------------------------------------------------------------------

void TGhostCatcherTool::Load(const TiXmlElement* element)
{
    TTool::Load(element);
    if (!element) return;
    std::string prefix = GetXmlString(element, "folder");
    // No separator is added between folder and name: "ghost/" and "lens" give
    // "textures/tools/ghost/lens", so the folder needs its own closing slash.
    if (!prefix.empty()) prefix = "textures/tools/" + prefix;
    mShapeName = prefix + GetXmlString(element, "shape");
    mTargetName = prefix + GetXmlString(element, "target");
    mFingerName = prefix + GetXmlString(element, "finger");
    mGlowName = prefix + GetXmlString(element, "glow");
    mFingerX = GetXmlInt(element, "fingerx", 0);
    mFingerY = GetXmlInt(element, "fingery", 0);
    mFingerImage.SetPosition(static_cast<float>(mFingerX), static_cast<float>(mFingerY), false);
    mEyeX = GetXmlInt(element, "eyex", 0);
    mEyeY = GetXmlInt(element, "eyey", 0);
    mGlowX = GetXmlInt(element, "glowx", 0);
    mGlowY = GetXmlInt(element, "glowy", 0);
    LoadEyes(element, prefix);
    mVideoX = GetXmlInt(element, "videox", 0);
    mVideoY = GetXmlInt(element, "videoy", 0);
    const std::string clip = GetXmlString(element, "video");
    // An unnamed clip stays empty instead of becoming the bare prefix, because HasClip takes any
    // non-empty name for a clip.
    SetUpVideo(clip.empty() ? clip : prefix + clip);
    mRunEffect = GetXmlBool(element, "runeffect", false);
}

void TGhostCatcherTool::LoadEyes(const TiXmlElement* element, const std::string& prefix)
{
    mEyes.clear();
    // The index refers to the list just emptied, so it goes back to none with it.
    mEyeIndex = 0;
    for (const TiXmlElement* child = element->FirstChildElement("eye"); child;
         child = child->NextSiblingElement("eye")) {
        auto eye = std::make_unique<CatcherEye_t>();
        // The picture keeps its name until its texture is taken.
        eye->mImage.mTextureName = prefix + GetXmlString(child, "name");
        eye->mX = GetXmlInt(child, "x", 0);
        eye->mY = GetXmlInt(child, "y", 0);
        mEyes.push_back(std::move(eye));
    }
}

// The clip plays with its matte beside the picture, at its own size, as often as the catcher is used.
void TGhostCatcherTool::SetUpVideo(const std::string& clipName)
{
    TiXmlElement keys("object");
    keys.SetAttribute("type", "video");
    keys.SetAttribute("withalpha", "true");
    keys.SetAttribute("stretch", "false");
    keys.SetAttribute("maxcountactive", kMaxClipRuns);
    mVideo.Load(&keys, std::string());
    mVideo.SetClipName(clipName);
}

void TGhostCatcherTool::LoadImages()
{
    // Tested before the base loads, so a repeated call leaves the textures and the clip alone.
    if (AreImagesLoaded()) return;
    TTool::LoadImages();
    SetTextureIfNamed(mShapeImage, mShapeName);
    SetTextureIfNamed(mTargetImage, mTargetName);
    SetTextureIfNamed(mFingerImage, mFingerName);
    SetTextureIfNamed(mGlowImage, mGlowName);
    for (const auto& eye : mEyes) SetTextureIfNamed(eye->mImage, eye->mImage.mTextureName);
    if (mVideo.HasClip()) mVideo.LoadResources();
}

void TGhostCatcherTool::FreeImages()
{
    TTool::FreeImages();
    mShapeImage.FreeTexture();
    mTargetImage.FreeTexture();
    mFingerImage.FreeTexture();
    mGlowImage.FreeTexture();
    for (const auto& eye : mEyes) eye->mImage.FreeTexture();
    mVideo.FreeResources();
}

// ---- catching ---------------------------------------------------------------------------------

void TGhostCatcherTool::SetCatchProgress(float progress)
{
    // std::clamp would let a NaN through, so it counts as no progress here. A progress of 0.4
    // leaves the target at alpha 0.6.
    const float done = std::isnan(progress) ? 0.0f : std::clamp(progress, 0.0f, 1.0f);
    mTargetAlpha = 1.0f - done;
    // Scaled in double and bounded before it becomes an index, whatever the progress.
    const int32_t count = static_cast<int32_t>(mEyes.size());
    const double scaled = static_cast<double>(count) * static_cast<double>(progress);
    // The negated test also catches NaN, which an infinite progress gives when there are no eyes.
    // Bounding comes before the cast because converting an out-of-range double to an integer is
    // undefined. With 5 eyes, 0.5 scales to 2.5 and gives 2, while 10000 scales to 50000 and gives
    // 5.
    mEyeIndex = !(scaled > 0.0) ? 0 : scaled >= count ? count : static_cast<int32_t>(scaled);
}

void TGhostCatcherTool::StartCatchEffect(int32_t x, int32_t y)
{
    // Destroys the old burst before the new one is built; assignment alone would have both alive
    // for a moment.
    mCatchEffect.reset();
    // A catch at (300, 100) gives the burst the end point (300, 350).
    mCatchEffect = std::make_unique<TEffectCatchGhostFull>(x, y, x, y + kBurstDrop);
}

void TGhostCatcherTool::ApplyAt(int32_t x, int32_t y, int32_t count)
{
    TTool::ApplyAt(x, y, count);
    mFingerTimer.Start(0.0f, 1.0f, kFingerAwaySeconds, true);
    mGlow.mStopAtPeak = true;
    mGlow.Start(0.0f, 1.0f, 0.0f, kGlowPhaseSeconds);
    mFingerImage.SetVisible(false);
    // Update steps the finger timer only in this state; without it the finger hidden above would
    // not come back by itself.
    mCatchState = 1;
    SetCatchProgress(kApplyProgress);
    if (mRunEffect) StartCatchEffect(x, y);
    // The clip starts over from its first frame, opened afresh.
    mVideo.StopRun();
    mVideo.FreeResources();
    mVideo.Activate(0, 0, 0);
    // Comes after the activation because centring needs the picture size from the player of the
    // newly opened clip.
    PlaceVideoAt(x, y);
}

// A clip that could not be opened has no picture: the video then sits at the point itself.
void TGhostCatcherTool::PlaceVideoAt(int32_t x, int32_t y)
{
    const TVideoWindow* player = mVideo.GetPlayer();
    const float width = player ? static_cast<float>(player->GetPictureWidth()) : 0.0f;
    const float height = player ? static_cast<float>(player->GetPictureHeight()) : 0.0f;
    // A 200 by 100 picture for a catch at (400, 300) is placed at (300, 250).
    mVideo.SetPosition(static_cast<float>(x) - width * 0.5f, static_cast<float>(y) - height * 0.5f, true);
}

void TGhostCatcherTool::StopGlow()
{
    mGlow.mStopAtPeak = false;
    mGlow.Start(0.0f, 0.0f, 0.0f, 0.0f);
    mGlow.mFinished = true;
    mGlow.mActive = false;
    // Copied at once, so that a draw before the next Update already finds the glow dark.
    mGlowImage.mAlpha = mGlow.GetValue();
}

void TGhostCatcherTool::CutCatchShort()
{
    mCatchState = 0;
    mCatchEffect.reset();
    StopGlow();
    // The end of the run is told whether a clip ran or not; its click step stops a clip that runs.
    mVideo.StopRun();
}

void TGhostCatcherTool::Take()
{
    CutCatchShort();
    // With the state back at 0 the timer can no longer bring the finger back, so a catch cut short
    // needs this.
    mFingerImage.SetVisible(true);
    mFingerTimer.SetValue(0.0f);
}

void TGhostCatcherTool::Release()
{
    TTool::Release();
    // The target stays hidden until SetCatchProgress sets its alpha again; Take does not touch it.
    mTargetAlpha = 0.0f;
    CutCatchShort();
}

void TGhostCatcherTool::Update(float dt)
{
    TTool::Update(dt);
    // The state is tested first, so the timer stands still outside a catch.
    if (mCatchState == 1 && mFingerTimer.Update(dt)) {
        mFingerImage.SetVisible(true);
        mCatchState = 0;
    }
    mGlow.Update(dt);
    mGlowImage.mAlpha = mGlow.GetValue();
    if (mCatchEffect) {
        mCatchEffect->Update(dt);
        // Dropped in the same step that finishes it, so the next draw does not show a spent burst.
        if (mCatchEffect->IsFinished()) mCatchEffect.reset();
    }
    mVideo.Update(dt);
}

// ---- drawing ----------------------------------------------------------------------------------

void TGhostCatcherTool::ForwardToEffectsA(float x, float y, float a, float b)
{
    // The clip and the burst stay where the catch put them; the target below follows the x and y
    // passed in.
    mVideo.DrawFrame();
    if (mCatchEffect) mCatchEffect->Draw();
    TTool::ForwardToEffectsA(x, y, a, b);
    const Point_t hotSpot = GetHotSpot();
    mTargetImage.SetPosition(x + static_cast<float>(hotSpot.x), y + static_cast<float>(hotSpot.y), true);
    mTargetImage.mAlpha = mTargetAlpha;
    mTargetImage.Draw(1.0f);
}

void TGhostCatcherTool::ForwardToEffectsB(float x, float y, float a, float b)
{
    TTool::ForwardToEffectsB(x, y, a, b);
    mFingerImage.SetPosition(x + static_cast<float>(mFingerX), y + static_cast<float>(mFingerY), false);
    mFingerImage.Draw(1.0f);
    mGlowImage.SetPosition(x + static_cast<float>(mGlowX), y + static_cast<float>(mGlowY), false);
    mGlowImage.Draw(1.0f);
    // The index is 1-based: with three eyes, 3 draws mEyes[2], and 0 leaves before the
    // subtraction.
    if (mEyeIndex < 1 || mEyeIndex > static_cast<int32_t>(mEyes.size())) return;
    CatcherEye_t& eye = *mEyes[static_cast<size_t>(mEyeIndex - 1)];
    // Three offsets add up: a tool at x 200, an eye offset of 10 and the eye's own 4 give 214.
    eye.mImage.SetPosition(static_cast<float>(mEyeX) + static_cast<float>(eye.mX) + x,
                           static_cast<float>(mEyeY) + static_cast<float>(eye.mY) + y, false);
    eye.mImage.Draw(1.0f);
}
