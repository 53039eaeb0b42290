/*
 * Shows the result of a level: a picture of the finished board and a row of star outlines that the
 * earned stars fill one by one. The constructor prepares the pictures with the stars hidden, and
 * OnFlyInDone starts the sequence if the level was completed. Update then reveals the stars at
 * intervals, with a sound and two bursts each, until mState reaches kStateStarsDone. Stars keep
 * positions relative to the window and get its offset when drawn, while bursts hold positions that
 * Update has to refresh.
 */
#include "screens/TLevelCompleteWindow.h"

#include <algorithm>
#include <string>

#include "app/TLog.h"
#include "app/TUserInfo.h"
#include "media/TSoundManager.h"
#include "puzzle/EffectChange3One.h"
#include "puzzle/TBoardMahjong.h"
#include "puzzle/TLevelInfoMosaic.h"
#include "ui/TMyButton.h"
#include "ui/TMyImage.h"
#include "ui/layout/TUIInfoHolder.h"

namespace {
const char kLayout[] = "ui/levelcomplete.xml";
const char kStarTexture[] = "textures/gui/levelcomplete/star";
const char kStarShapeTexture[] = "textures/gui/levelcomplete/starshape";

// One row per preview type: the picture child, its back and its frame with their textures.
struct PreviewRow_t {
    const char* mPicture;
    const char* mBack;
    const char* mBackTexture;
    const char* mFrame;
    const char* mFrameTexture;
};

// The index of a row is the preview type it serves, which SetupPreview relies on when it compares
// the two.
const PreviewRow_t kPreviewRows[] = {
    {"image", "imageback", "textures/gui/levelcomplete/frameback", "imageframe", "textures/gui/levelcomplete/frame"},
    {"imagebig", "imagebackbig", "textures/gui/levelcomplete/framebackbig", "imageframebig",
     "textures/gui/levelcomplete/framebig"},
    {"imagebig15", "imagebackbig15", "textures/gui/levelcomplete/framebackbig15", "imageframebig15",
     "textures/gui/levelcomplete/framebig15"},
};

// Types other than 0 and 1 take the last row's pictures.
size_t TextureRow(int32_t previewType)
{
    return previewType == 0 ? 0 : previewType == 1 ? 1 : 2;
}
}  // namespace

TLevelCompleteWindow::TLevelCompleteWindow(const LevelResult_t* result, const TLevelInfoMosaic* level,
                                           const StarStats_t* /*stats*/, TFlyWindowListener* listener)
    : TFlyWindow(listener, true, kLayout)
{
    mId = kWindowId;
    mFinished = false;
    // The result is copied, so the window does not depend on the caller's object afterwards; with
    // null the member keeps its initial values.
    if (result) mResult = *result;
    mState = kStateFlyingIn;
    mStarIndex = 0;
    mStarTimer = 0.0f;
    mStarPause = kStarPause;
    // StartStarBursts creates the bursts with new and gives them to this list, and nothing else
    // here deletes them.
    mBursts.mOwns = true;

    auto findButton = [this](const char* name) { return FindChildButton(this, name, kLayout); };
    mNextLevel = findButton("nextlevel");
    mMainMenu = findButton("mainmenu");
    mRepeat = findButton("repeat");
    mScore = FindChild("lvlscore");

    SetupPreview();
    CreateStars(level);
}

TLevelCompleteWindow::~TLevelCompleteWindow()
{
    // The picture child shares the texture of mScreenshot, so it lets go of it here, before the
    // members are destroyed.
    if (mPicture) mPicture->mImage.FreeTexture();
    mBursts.Clear();
}

void TLevelCompleteWindow::SetupPreview()
{
    const size_t textureRow = TextureRow(mResult.mPreviewType);
    for (size_t row = 0; row < std::size(kPreviewRows); ++row) {
        const bool shown = mResult.mPreviewType == static_cast<int32_t>(row);
        for (const char* name : {kPreviewRows[row].mPicture, kPreviewRows[row].mBack, kPreviewRows[row].mFrame}) {
            TMyWindow* child = FindChild(name);
            if (!child) continue;
            child->mVisible = shown;
            if (!shown) child->mIsHovered = false;
        }
    }
    const PreviewRow_t& row = kPreviewRows[textureRow];
    if (auto* back = dynamic_cast<TMyImage*>(FindChild(row.mBack))) back->SetImage(row.mBackTexture);
    if (auto* frame = dynamic_cast<TMyImage*>(FindChild(row.mFrame))) frame->SetImage(row.mFrameTexture);

    mPicture = dynamic_cast<TMyImage*>(FindChild(row.mPicture));
    if (!mPicture) {
        TLog::Instance()->Write("%s: no picture \"%s\"; the finished picture is not shown", kLayout, row.mPicture);
        return;
    }
    mPicture->mDrawMode = 1;
    // The board is rendered at the size of the picture child, so the child has to be found first.
    TBoardMahjong::Instance()->GetPaint().CreateScreenShoot(&mScreenshot, mPicture->mWidth, mPicture->mHeight);
    mPicture->mImage.ShareTexture(mScreenshot);
}

void TLevelCompleteWindow::CreateStars(const TLevelInfoMosaic* level)
{
    // A best earned at another difficulty may hold more stars than this one's rules, never more
    // than the level's longest list of rules: a forged count must not make a picture per star.
    size_t rules = 0;
    size_t most = 0;
    if (level) {
        rules = level->GetStars(GetUserInfo()->mDifficultyMode).size();
        most = level->GetMostStars();
    }
    // A negative count is raised to 0 before the cast, which would otherwise turn it into a huge
    // number. With 3 rules here, 5 stars in the result and a longest list of 4, earned is 4 and
    // the row gets 4 places. Without a level both counts stay 0 and no row is made.
    const size_t earned = std::min(static_cast<size_t>(std::max(mResult.mStars, 0)), most);
    const size_t count = std::max(rules, earned);
    if (count == 0) return;
    // The row: its centre at (x, y) of the window, w between the centres of two stars.
    TUIBaseBox* row = mInfoHolder ? mInfoHolder->FindInfo("stars") : nullptr;
    if (!row) {
        TLog::Instance()->Write("%s: no record \"stars\"; the stars are not shown", kLayout);
        return;
    }
    // Centres the row on mX: with mX 400, mW 80 and three stars the centres are 320, 400 and 480.
    // A single star stands exactly at mX.
    const float first = static_cast<float>(row->mX) - static_cast<float>(row->mW) * (count - 1) * 0.5f;
    for (size_t i = 0; i < count; ++i) {
        const float x = first + static_cast<float>(row->mW) * i;
        const float y = static_cast<float>(row->mY);
        auto shape = std::make_unique<StaticImage>();
        shape->SetTexture(kStarShapeTexture);
        shape->SetPosition(x, y, true);
        mStarShapes.push_back(std::move(shape));
        auto star = std::make_unique<StaticImage>();
        star->SetTexture(kStarTexture);
        star->SetPosition(x, y, true);
        star->SetVisible(false);  // until the sequence reaches it
        mStars.push_back(std::move(star));
    }
}

void TLevelCompleteWindow::SetNextLevelDisabled(bool disabled)
{
    if (mNextLevel) mNextLevel->mDisabled = disabled;
}

bool TLevelCompleteWindow::Update(float dt)
{
    // Once flown out the board has heard the result and may have deleted this window already.
    if (TFlyWindow::Update(dt)) return true;
    if (mState == kStateStars) {
        // The timer starts at 0, so the first star comes with the first update in this state. Each
        // star sets the timer to the full pause again, so one update reveals at most one star,
        // even after a long frame.
        if (mStarTimer > 0.0f) mStarTimer -= dt;
        // Stars beyond the row have no picture to show.
        const int32_t shown = std::min(mResult.mStars, static_cast<int32_t>(mStars.size()));
        if (mResult.mCompleted && mStarIndex < shown && mStarTimer <= 0.0f) {
            StartStarBursts(mStarIndex);
            PlaySoundByName("gotstar");
            ++mStarIndex;
            mStarTimer = mStarPause;
            if (mStarIndex >= shown) mState = kStateStarsDone;
        }
    }
    mBursts.Update(dt);
    // The bursts stay on their stars while the window moves.
    for (const DelayedDrawEntry_t& entry : mBursts.GetEntries()) {
        auto* burst = dynamic_cast<EffectChange3One*>(entry.mObject);
        // Entries that are not star bursts, or whose index has no star, keep their own position.
        if (!burst || burst->mStarIndex < 0 || burst->mStarIndex >= static_cast<int32_t>(mStars.size())) continue;
        StaticImage& star = *mStars[static_cast<size_t>(burst->mStarIndex)];
        burst->SetPosition(static_cast<float>(static_cast<int32_t>(star.GetX()) + mX),
                           static_cast<float>(static_cast<int32_t>(star.GetY()) + mY));
    }
    return mFinished;
}

// Reveals one star and starts two bursts of different shape on it, both without delay. The index
// must lie within mStars, which Update ensures by limiting it to shown. Each burst carries the
// index so that Update can find its star again.
void TLevelCompleteWindow::StartStarBursts(int32_t index)
{
    StaticImage& star = *mStars[static_cast<size_t>(index)];
    star.SetVisible(true);
    const float x = static_cast<float>(static_cast<int32_t>(star.GetX()) + mX);
    const float y = static_cast<float>(static_cast<int32_t>(star.GetY()) + mY);
    const float shapes[2][3] = {{1.5f, 1.5f, 0.7f}, {1.7f, 2.0f, 0.7f}};
    for (const auto& shape : shapes) {
        auto* burst = new EffectChange3One(x, y, shape[0], shape[1], shape[2], false);
        burst->SetImage(kStarTexture);
        burst->mStarIndex = index;
        burst->mRepeats = -1;
        mBursts.Add(0.0f, burst);
    }
}

void TLevelCompleteWindow::DrawSelf()
{
    const float alpha = mFade.GetValue() * GetInheritedAlpha();
    DrawBackground(alpha);
    // Drawn after the background and before the stars, so the bursts glow from behind them.
    mBursts.Draw();
    int32_t x = 0, y = 0;
    GetAbsolutePosition(x, y);
    // The outlines come first, so that an earned star covers its own outline.
    for (const auto* list : {&mStarShapes, &mStars})
        for (const std::unique_ptr<StaticImage>& image : *list) {
            if (!image->IsVisible()) continue;
            image->mOffsetX = static_cast<float>(x + mDrawOffsetX);
            image->mOffsetY = static_cast<float>(y + mDrawOffsetY);
            image->Draw(alpha);
        }
}

void TLevelCompleteWindow::OnFlyInDone(TFlyWindow* /*window*/, int32_t /*id*/)
{
    // Stars wait for the end of the fly-in; a level that was not completed goes to idle and
    // reveals none.
    mState = mResult.mCompleted ? kStateStars : kStateIdle;
}

void TLevelCompleteWindow::OnFlyOutStart(TFlyWindow* /*window*/, int32_t /*id*/)
{
    // The bursts end as the window starts to leave, while the stars already revealed stay and fly
    // out with it.
    mBursts.Clear();
}
