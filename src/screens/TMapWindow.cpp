/*
 * Shows one stage of the current mode as a grid of picture cards and opens the card the player
 * clicks. BuildStage makes the slots from the level catalogue, spreads them over pages and loads
 * the thumbnails with the player's own progress. Each slot keeps its finished card in a render
 * target and redraws it only when something it depends on has changed; otherwise drawing is a
 * texture copy. The buttons, the page dots and the mode switches all set mCurrentStage first, then
 * call SelectStage and UpdatePageButtons. A chosen level is written into the mode's progress
 * before the room window opens.
 */
#include "screens/TMapWindow.h"

#include <algorithm>

#include "app/AppGlobals.h"
#include "app/Constants.h"
#include "app/Renderer.h"
#include "app/TDrawColorScope.h"
#include "app/TLog.h"
#include "app/TSettings.h"
#include "app/TTermins.h"
#include "app/TUserInfo.h"
#include "gfx/TGameCursors.h"
#include "gfx/TTexture.h"
#include "gfx/TextureCache.h"
#include "media/TSoundManager.h"
#include "puzzle/TLevelCatalogue.h"
#include "puzzle/TPaintByNumber.h"
#include "screens/TMainMenu.h"
#include "screens/TRoomWindow.h"
#include "ui/TMyButton.h"
#include "ui/TMyTutorialWindow.h"
#include "ui/TMyWindowManager.h"
#include "ui/TPointPageShower.h"
#include "ui/layout/TUIInfoHolder.h"
#include "ui/layout/TUIMyButton.h"

namespace {
const char kLayout[] = "ui/map.xml";
const char kTipSound[] = "showtutorial";

std::string CurrentPlayerFolder()
{
    return gSettings ? gSettings->GetCurrentUserIdText() : std::string();
}

int32_t TextureWidth(const StaticImage& image)
{
    // A picture without a texture counts as 0 wide, so the layout sums go on without a special
    // case.
    return image.GetTexture() ? image.GetTexture()->GetWidth() : 0;
}

int32_t TextureHeight(const StaticImage& image)
{
    return image.GetTexture() ? image.GetTexture()->GetHeight() : 0;
}
}  // namespace

// ---- slots and pages --------------------------------------------------------------------------

void MapLevelSlot_t::Prepare()
{
    PrepareCard();
}

void MapLevelSlot_t::Draw(int32_t dx, int32_t dy, float alpha)
{
    // A pressed card moves 2 pixels right and down. The shift is added while drawing, so pressing
    // does not make the kept card stale.
    const int32_t shift = mPressed ? 2 : 0;
    const float x = static_cast<float>(mX + dx + shift);
    const float y = static_cast<float>(mY + dy + shift);
    // The card as prepared; one that is not current (not prepared, or changed since) is drawn in its parts.
    if (IsCardCurrent()) {
        DrawCard(x, y, alpha);
    } else {
        DrawParts(x, y, alpha);
    }
    // The frame lies over the card's soft edge, which a kept picture could not blend alike; it is
    // on one card at most.
    if (mHovered && mFrame) {
        mFrame->SetPosition(x, y);
        mFrame->Draw(alpha);
    }
}

void MapLevelSlot_t::DrawParts(float x, float y, float alpha)
{
    if (mBackground) {
        mBackground->SetPosition(x, y);
        mBackground->Draw(alpha);
    }
    DrawThumbnailAndMark(x, y, alpha);
}

// Shared by the direct drawing and by RenderCard, so both give the same picture. The mark is set
// against the bottom right corner of the kSize square: one 30 pixels wide starts at x + kSize -
// 30.
void MapLevelSlot_t::DrawThumbnailAndMark(float x, float y, float alpha)
{
    mThumbnail.SetPosition(x + static_cast<float>(mOffsetX), y + static_cast<float>(mOffsetY));
    mThumbnail.Draw(alpha);
    if (mCompleted) {
        mCompleteMark.SetPosition(x + static_cast<float>(kSize - TextureWidth(mCompleteMark)),
                                  y + static_cast<float>(kSize - TextureHeight(mCompleteMark)));
        mCompleteMark.Draw(alpha);
    }
}

// The card's solid middle needs no blending: copied plainly, and only its soft rim blended. The rim's
// strips reach a few pixels into the middle, so that no rounding of a scaled copy leaves a gap;
// where they overlap it they blend solid texels, which is a plain copy again. Scaled to the window,
// the card is drawn whole: its copy at that size is kept (TScaledPicture) and copied unscaled.
void MapLevelSlot_t::DrawCard(float x, float y, float alpha)
{
    const int32_t inset = mCardSolidInset;
    const int32_t width = TextureWidth(mCard);
    const int32_t height = TextureHeight(mCard);
    mCard.SetPosition(x, y);
    const bool scaled = gScaleX != 1.0f || gScaleY != 1.0f;
    // The split into parts works only at full opacity, since an unblended middle would ignore
    // alpha. Without a known solid middle, or with an inset that leaves none, the card is also
    // drawn whole.
    if (scaled || alpha < 1.0f || inset <= 0 || inset * 2 >= std::min(width, height)) {
        // The split drawing leaves the rectangle of its last strip set, so a whole drawing must
        // clear it first.
        mCard.ClearSourceRect();
        mCard.Draw(alpha);
        return;
    }
    // The source corner and the position move by the same amount, which puts each part back where
    // it belongs in the card.
    auto copy = [&](int32_t left, int32_t top, int32_t w, int32_t h) {
        mCard.SetSourceRect(static_cast<float>(left), static_cast<float>(top), static_cast<float>(w),
                            static_cast<float>(h));
        mCard.SetPosition(x + static_cast<float>(left), y + static_cast<float>(top));
        mCard.Draw(alpha);
    };
    constexpr int32_t kOverlap = 4;
    // For a card of 100 by 80 with inset 6 the rim is 10. The middle covers 88 by 68 from (6, 6),
    // the top and bottom strips are 10 high, and the side strips fill the 60 rows between them.
    // The cap at half the shorter side keeps opposite strips from crossing.
    const int32_t rim = std::min(inset + kOverlap, std::min(width, height) / 2);
    mCard.SetBlendMode(kBlendNone);
    copy(inset, inset, width - 2 * inset, height - 2 * inset);
    // Alpha blending is set back before the strips and stays set afterwards, as the whole drawing
    // above relies on it.
    mCard.SetBlendMode(kBlendAlpha);
    copy(0, 0, width, rim);
    copy(0, height - rim, width, rim);
    copy(0, rim, rim, height - 2 * rim);
    copy(width - rim, rim, rim, height - 2 * rim);
}

// How far in from every side the card's own picture is solid, or 0 when its alpha is not known
// or no solid middle exists. What the card holds blends over it, so the kept card is as solid there.
int32_t MapLevelSlot_t::SolidInset(int32_t width, int32_t height) const
{
    const TTexture* card = mBackground ? mBackground->GetTexture().Get() : nullptr;
    // The mask describes the background's texels, so it says something about the card only when
    // both have the same size.
    if (!card || card->GetWidth() != width || card->GetHeight() != height) return 0;
    const std::vector<uint8_t>& mask = card->GetAlphaMask();
    if (mask.size() != static_cast<size_t>(width) * static_cast<size_t>(height)) return 0;
    // Tests the whole rectangle left after cutting the inset from each side; a single texel below
    // 255 fails it.
    auto solid = [&](int32_t inset) {
        for (int32_t y = inset; y < height - inset; ++y)
            for (int32_t x = inset; x < width - inset; ++x)
                if (mask[static_cast<size_t>(y) * width + x] != 255) return false;
        return true;
    };
    // The smallest inset that passes gives the largest plain copy. The search starts at 1 because
    // 0 means no solid middle, and stays below a quarter of the shorter side: for 80 texels it
    // tries 1 to 19.
    for (int32_t inset = 1; inset * 2 < std::min(width, height) / 2; ++inset)
        if (solid(inset)) return inset;
    return 0;
}

// Gathers what the kept card's pixels depend on; a difference from the stored look makes the card
// stale. Anything new that changes the card's picture must be added here, or the old card stays on
// the screen. Hover and press are left out because Draw handles them outside the card. A missing
// texture counts as 0.
MapCardLook_t MapLevelSlot_t::CurrentLook() const
{
    MapCardLook_t look;
    look.mThumbnailVersion = mThumbnailVersion;
    look.mCompleted = mCompleted;
    const TTexture* background = mBackground ? mBackground->GetTexture().Get() : nullptr;
    look.mBackground = background ? background->GetLook() : 0;
    look.mMark = mCompleteMark.GetTexture() ? mCompleteMark.GetTexture()->GetLook() : 0;
    look.mTargetsLost = gRenderer ? gRenderer->GetTargetsLost() : 0;
    return look;
}

bool MapLevelSlot_t::IsCardCurrent() const
{
    return mCard.GetTexture() && CurrentLook() == mCardLook;
}

// Returns false when no card could be made; Draw then falls back to drawing the parts, so a
// failure costs speed and not the picture.
bool MapLevelSlot_t::PrepareCard()
{
    SDL_Renderer* renderer = CurrentRenderer();
    if (!renderer) return false;
    if (IsCardCurrent()) return true;
    // The look is taken before rendering but stored only after it has succeeded. A change that
    // happens in between therefore leaves the card stale and it is rendered again.
    const MapCardLook_t look = CurrentLook();
    // Everything the slot draws lies inside its card, the thumbnail's square and the card's picture.
    const int32_t width = std::max({kSize, mOffsetX + kSize, mBackground ? TextureWidth(*mBackground) : 0});
    const int32_t height = std::max({kSize, mOffsetY + kSize, mBackground ? TextureHeight(*mBackground) : 0});
    // A lost target may be gone with the device, so a new one is made rather than drawn into again.
    if (mCardTarget.Ensure(width, height) || mCard.GetTexture() != mCardTarget.GetTexture()) {
        mCard.FreeTexture();
        if (!mCardTarget.IsMade()) return false;
        mCard.mTexture = mCardTarget.GetTexture();
        SDL_SetTextureBlendMode(mCardTarget.GetSdlTexture(), SDL_BLENDMODE_BLEND);
        mCard.GetTexture()->TellOfEveryChange();
    }
    if (!RenderCard()) {
        // Both the picture and the target are given up, so IsCardCurrent stays false and the next
        // call starts afresh.
        mCard.FreeTexture();
        mCardTarget.Drop();
        return false;
    }
    mCardLook = look;
    mCardSolidInset = SolidInset(width, height);
    return true;
}

// Needs the target made and mCard holding its texture, both of which PrepareCard sees to. It
// returns false before changing any global state when the target cannot be set.
bool MapLevelSlot_t::RenderCard()
{
    SDL_Renderer* renderer = gRenderer->renderer;
    // Drawing goes to the card until this scope ends with the method.
    const TRenderTarget::TDrawScope onCard(renderer, mCardTarget);
    if (!onCard.IsSet()) return false;
    const int32_t offsetX = gOffsetX;
    const int32_t offsetY = gOffsetY;
    // The global offsets place drawings on the screen, but here the card's corner must be at 0, 0.
    // They are put back before the return, so no early return may be added in between.
    gOffsetX = gOffsetY = 0;
    {
        // Cleared to full transparency, so that places the card's picture does not cover stay
        // see-through. The inner block gives the draw colour back right after the clear.
        const TDrawColorScope clear(renderer, 0, 0, 0, 0);
        SDL_RenderClear(renderer);
    }
    // The card's own texels as they are, soft edge included, so that the kept card blends over the
    // map as the card did; the thumbnail and the mark lie on its solid middle and blend over it.
    if (mBackground) {
        mBackground->SetBlendMode(kBlendNone);
        mBackground->SetPosition(0.0f, 0.0f);
        mBackground->Draw(1.0f);
        // The background image is shared by the slots of the view, so its blend mode must not stay
        // changed.
        mBackground->SetBlendMode(kBlendAlpha);
    }
    DrawThumbnailAndMark(0.0f, 0.0f, 1.0f);
    // The texture object stays the same while its pixels change, so it has to be told.
    mCard.GetTexture()->OnPixelsChanged();
    ++mCardRenders;
    gOffsetX = offsetX;
    gOffsetY = offsetY;
    return true;
}

void MapLevelSlot_t::LoadThumbnail(const std::string& folder)
{
    mThumbnail.FreeTexture();
    // A model of its own per thumbnail: the board's model belongs to the level in play.
    TPaintByNumber picture;
    TLog* log = TLog::Instance();
    log->Write("test.Load");
    picture.Load(1, mPictureName, folder);
    log->Write("test.CreateScreenShoot");
    picture.CreateScreenShoot(&mThumbnail, kSize, kSize);
    // The new version makes the kept card stale, so the next Prepare draws the new thumbnail into
    // it.
    ++mThumbnailVersion;
    // The completed colours are brought up to date before IsComplete is asked, since loading alone
    // is not taken to have done so.
    picture.UpdateCompletedColors();
    mCompleted = picture.IsComplete();
}

void MapPage_t::Layout(int32_t originX, int32_t originY, int32_t pitchX, int32_t pitchY)
{
    // Slots fill the rows from left to right. With three columns, slot 4 lands in column 1 of row
    // 1, that is at originX + pitchX, originY + pitchY.
    for (size_t k = 0; k < mSlots.size(); ++k) {
        const int32_t index = static_cast<int32_t>(k);
        mSlots[k]->mX = originX + pitchX * (index % kColumns);
        mSlots[k]->mY = originY + pitchY * (index / kColumns);
    }
}

void MapPage_t::LoadThumbnails(const std::string& folder)
{
    for (const std::unique_ptr<MapLevelSlot_t>& slot : mSlots) slot->LoadThumbnail(folder);
}

void MapPage_t::Prepare()
{
    for (const std::unique_ptr<MapLevelSlot_t>& slot : mSlots) slot->Prepare();
}

void MapPage_t::Draw(int32_t dx, int32_t dy, float alpha)
{
    for (const std::unique_ptr<MapLevelSlot_t>& slot : mSlots) slot->Draw(dx, dy, alpha);
}

void MapPage_t::Press(const MouseEvent_t* event)
{
    // The hover flag is set too, so the frame shows on a press even when no mouse move came before
    // it.
    if (MapLevelSlot_t* slot = SlotAt(event->mX, event->mY)) slot->mHovered = slot->mPressed = true;
}

void MapPage_t::Hover(const MouseEvent_t* event)
{
    bool overSlot = false;
    bool left = false;
    for (const std::unique_ptr<MapLevelSlot_t>& slot : mSlots) {
        const bool inside = slot->Contains(event->mX, event->mY);
        if (inside) {
            overSlot = true;
            // The sound marks the entry only; moves inside the same slot find mHovered already
            // set.
            if (!slot->mHovered) PlaySoundByName("btnmouseenter");
        } else {
            left = left || slot->mHovered;
            // Leaving a slot ends its pressed look, and coming back with the button still held
            // does not restore it.
            slot->mPressed = false;
        }
        slot->mHovered = inside;
    }
    // Decided after the walk, so that moving from one slot straight onto the next keeps the hand.
    if (TGameCursors* cursors = TGameCursors::Existing()) {
        // The default cursor is chosen only on the move that leaves a slot. Doing it on each move
        // outside would override a cursor chosen elsewhere, for instance for a button.
        if (overSlot)
            cursors->Select("hand");
        else if (left)
            cursors->SelectDefault();
    }
}

void MapPage_t::Release()
{
    // The hover flag goes too; the next mouse move over a slot sets it again and plays the entry
    // sound.
    for (const std::unique_ptr<MapLevelSlot_t>& slot : mSlots) slot->mHovered = slot->mPressed = false;
}

MapLevelSlot_t* MapPage_t::SlotAt(int32_t x, int32_t y) const
{
    for (const std::unique_ptr<MapLevelSlot_t>& slot : mSlots)
        if (slot->Contains(x, y)) return slot.get();
    return nullptr;
}

MapStageView_t::MapStageView_t()
{
    mFrame.SetTexture("textures/map/frame");
    mLevel.SetTexture("textures/map/level");
}

MapPage_t* MapStageView_t::GetCurrentPage() const
{
    // Page 0 does not exist when the stage is unknown or has no pictures. Callers get null then
    // and must test for it.
    if (mCurrentPage < 0 || mCurrentPage >= static_cast<int32_t>(mPages.size())) return nullptr;
    return mPages[static_cast<size_t>(mCurrentPage)].get();
}

// ---- the window -------------------------------------------------------------------------------

TMapWindow::TMapWindow() : TClassicWindow(kLayout, true)
{
    mId = kWindowId;
    mAutoDelete = true;
    TLog* log = TLog::Instance();
    auto findButton = [this](const char* name) { return FindChildButton(this, name, kLayout); };
    mNextPage = findButton("nextpage");
    mPrevPage = findButton("prevpage");
    mMenu = findButton("menu");
    mMixed = dynamic_cast<TMyButton*>(FindChild("mixed"));
    mUsual = dynamic_cast<TMyButton*>(FindChild("usual"));
    // The album switches: the button of the album not shown wears its dimmed face.
    for (TMyButton* mode : {mMixed, mUsual})
        if (mode) mode->mButtonListener = this;

    // The record's position is used as the thumbnail's offset inside its card, not as a place in
    // the window.
    if (TUIBaseBox* prev = mInfoHolder ? mInfoHolder->FindInfo("Prev") : nullptr) {
        mView.mOffsetX = prev->mX;
        mView.mOffsetY = prev->mY;
    }

    auto* dotsInfo = mInfoHolder ? dynamic_cast<TUIMyButton*>(mInfoHolder->FindInfo("pagescounter")) : nullptr;
    if (dotsInfo) {
        mPageDots = new TPointPageShower(this);
        mPageDots->ApplyInfo(dotsInfo);
        mPageDots->SetListener(this);
        // The dots report in two ways: the page listener is asked through CanChangePage before
        // they move, and the window listener hears of the mouse release, after which the stage is
        // rebuilt.
        mPageDots->mPageListener = this;
    } else {
        log->Write("%s: no page dots record \"pagescounter\"; the map shows no dots", kLayout);
    }
    mLockBypass = false;
}

TMapWindow::~TMapWindow() = default;

int32_t TMapWindow::GetStageCount() const
{
    // Both lists hold as many stages; the dots and the stage bounds count the first one's.
    return TLevelCatalogue::Instance()->GetStageCount(0);
}

bool TMapWindow::Update(float dt)
{
    TClassicWindow::Update(dt);
    // Each timer runs only while positive and is set to exactly 0 when it expires, so its tip is
    // asked for once per OnShow.
    if (mTipTimerPlay > 0.0f) {
        mTipTimerPlay -= dt;
        if (mTipTimerPlay <= 0.0f) {
            mTipTimerPlay = 0.0f;
            TMyTutorialWindow::Instance()->ShowTutorial(true, kTipMapClickToPlay, kWindowId, kTipSound);
        }
    }
    if (mTipTimerNextStage > 0.0f) {
        mTipTimerNextStage -= dt;
        if (mTipTimerNextStage <= 0.0f) {
            mTipTimerNextStage = 0.0f;
            mTipTimerPlay = 0.0f;
            // The hint about the next stage waits until more than four levels of the mode are
            // done.
            if (GetCurrentModeProgress().HasMoreThanFourDone(GetUserInfo()->GetCurrentMode()))
                TMyTutorialWindow::Instance()->ShowTutorial(true, kTipMapClickToNextStage, kWindowId, kTipSound);
        }
    }
    return false;
}

void TMapWindow::RestoreTextures()
{
    TClassicWindow::RestoreTextures();
    TLog::Instance()->Write("reload textures");
    // Thumbnails are drawn by the program and not read from image files, so they must be made
    // again from the saved pictures. Loading them also raises their version, which makes the kept
    // cards stale.
    if (MapPage_t* page = mView.GetCurrentPage()) page->LoadThumbnails(CurrentPlayerFolder());
}

void TMapWindow::Draw()
{
    mLayer.Draw([this] { TClassicWindow::Draw(); });
}

void TMapWindow::PrepareSelf()
{
    // Stale cards are rendered here, so that DrawSelf can copy one texture for each slot. Current
    // cards return at once.
    if (MapPage_t* page = mView.GetCurrentPage()) page->Prepare();
}

void TMapWindow::DrawSelf()
{
    // The two factors multiply: a fade of 0.5 under an inherited 0.8 gives 0.4. Any value below 1
    // makes DrawCard copy the cards whole.
    const float alpha = mFade.GetValue() * GetInheritedAlpha();
    DrawBackground(alpha);
    if (MapPage_t* page = mView.GetCurrentPage()) page->Draw(mX + mDrawOffsetX, mY + mDrawOffsetY, alpha);
}

void TMapWindow::OnMouseDown(MouseEvent_t* event)
{
    TMyWindow::OnMouseDown(event);
    // Only the button of the lowest bit presses a card; the same test guards the release.
    if (!(event->mButtons & 1)) return;
    if (MapPage_t* page = mView.GetCurrentPage()) page->Press(event);
}

void TMapWindow::OnMouseMove(MouseEvent_t* event)
{
    TMyWindow::OnMouseMove(event);
    if (MapPage_t* page = mView.GetCurrentPage()) page->Hover(event);
}

void TMapWindow::OnMouseUp(MouseEvent_t* event)
{
    TMyWindow::OnMouseUp(event);
    if (!(event->mButtons & 1)) return;
    MapPage_t* page = mView.GetCurrentPage();
    if (!page) return;
    MapLevelSlot_t* slot = page->SlotAt(event->mX, event->mY);
    // The pressed look is cleared even when the release falls between the cards.
    page->Release();
    if (!slot) return;
    PlaySoundByName("mapselectboard");
    ModeProgress_t& progress = GetCurrentModeProgress();
    // The choice is stored before the room window is made, because nothing is passed to its
    // constructor. The level index counts the stage's full list, skipped levels included.
    progress.mCurrentStage = mCurrentStage;
    progress.mCurrentLevel = slot->mLevelIndex;
    CloseTutorial();
    // The screen change stays last, as this window may be deleted by it.
    TMyWindowManager::Instance()->SetScreen(new TRoomWindow(), true, 1);
}

void TMapWindow::OnShow()
{
    // The stage comes from the progress of the current mode, so a return from a picture opens the
    // stage it belongs to. The dots are laid out before their current page is set, and
    // UpdatePageButtons needs the final stage number.
    mCurrentStage = GetCurrentModeProgress().mCurrentStage;
    BuildStage(mCurrentStage);
    LayoutPageDots();
    if (mPageDots) mPageDots->mCurrentPage = mCurrentStage;
    mTipTimerPlay = kTipDelay;
    mTipTimerNextStage = kTipDelay;
    UpdatePageButtons();
    TSoundManager* sound = GetSoundManager();
    if (!sound->IsMusicPlaying("mainmenu")) sound->PlayMusic("mainmenu");
}

void TMapWindow::OnHide()
{
    CloseTutorial();
}

bool TMapWindow::OnKeyUp(KeyEvent_t* event)
{
    // The switch lifts the stage lock for both the next button and the dots. The key is still
    // passed on to the tutorial.
    if (event->mKey == kKeyBypass) mLockBypass = !mLockBypass;
    if (event->mKey == kKeyReloadTexts) TTermins::Instance()->LoadStrings("termins.xml");
    TMyTutorialWindow* tutorial = TMyTutorialWindow::Existing();
    return tutorial ? tutorial->OnKeyUp(event) : false;
}

void TMapWindow::OnButtonClick(int32_t parentId, TMyWindowContainer* parent, int32_t buttonId, TMyButton* button)
{
    if (buttonId < kButtonMenu || buttonId > kButtonModeUsual) return;
    switch (buttonId) {
    case kButtonMenu:
        CloseTutorial();
        TMyWindowManager::Instance()->SetScreen(new TMainMenu(), true, 1);
        break;
    case kButtonPrevStage:
        // Going back needs no lock test, only an earlier stage to go to.
        if (mCurrentStage >= 1) {
            --mCurrentStage;
            SelectStage(mCurrentStage);
            UpdatePageButtons();
        }
        break;
    case kButtonNextStage:
        // Later stages stay locked until the first stage of the mode is done, unless the bypass is
        // on. A refused click leaves the stage and shows the tip.
        if (!mLockBypass && !GetCurrentModeProgress().IsFirstStageDone(GetUserInfo()->GetCurrentMode())) {
            ShowLockedTip();
            break;
        }
        CloseTutorial();
        // With five stages the last index is 4: a click at 3 moves to 4, and a click at 4 changes
        // nothing.
        if (mCurrentStage < GetStageCount() - 1) {
            ++mCurrentStage;
            SelectStage(mCurrentStage);
            UpdatePageButtons();
        }
        break;
    case kButtonModeMixed:
    case kButtonModeUsual:
        // The mode is set first, because the progress read next and the stage built after it both
        // follow the current mode. Each mode keeps its own stage.
        GetUserInfo()->SetCurrentMode(buttonId == kButtonModeMixed ? 0 : 1);
        mCurrentStage = GetCurrentModeProgress().mCurrentStage;
        SelectStage(mCurrentStage);
        UpdatePageButtons();
        break;
    default:
        break;
    }
}

bool TMapWindow::GetButtonState(TMyButton* button, int32_t* state)
{
    const int32_t mode = GetUserInfo()->GetCurrentMode();
    // In mode 1 the mixed button looks disabled, in mode 0 the usual one. It is only a look:
    // mDisabled stays unset, so the button still takes the click that switches the mode.
    const bool modeFlag = (button == mMixed && mode == 1) || (button == mUsual && mode == 0);
    // The order decides which face wins: pressed over disabled, disabled over hovered. The dimmed
    // face comes last, so hovering over the other album's button still lights it up.
    if (button->IsPressedInside() || button->IsDown() || button->mChecked)
        *state = TMyButton::kStateDown;
    else if (button->mDisabled)
        *state = TMyButton::kStateDisabled;
    else if (button->mIsHovered)
        *state = TMyButton::kStateOver;
    else
        *state = modeFlag ? TMyButton::kStateDisabled : TMyButton::kStateNormal;
    return true;
}

void TMapWindow::OnWindowMouseUp(TMyWindow* window, MouseEvent_t* event)
{
    // If CanChangePage refused, the dots still show the old page and the same stage is built
    // again.
    if (!mPageDots || window != mPageDots) return;
    // The dots have moved already when CanChangePage allowed it.
    mCurrentStage = mPageDots->mCurrentPage;
    SelectStage(mCurrentStage);
    UpdatePageButtons();
}

bool TMapWindow::CanChangePage()
{
    // Uses the same rule as the next button, so the dots are no way round the lock.
    if (mLockBypass) return true;
    if (GetCurrentModeProgress().IsFirstStageDone(GetUserInfo()->GetCurrentMode())) return true;
    ShowLockedTip();
    return false;
}

void TMapWindow::BuildStage(int32_t stage)
{
    // Destroys the old slots, so a slot pointer taken before this call must not be used after it.
    mView.mPages.clear();
    // An unknown stage gives no info and so an empty map without pages.
    const StageInfo_t* info = TLevelCatalogue::Instance()->GetStage(stage, GetUserInfo()->GetCurrentMode());
    const size_t count = info ? info->mLevels.size() : 0;
    size_t shown = 0;
    for (size_t i = 0; i < count; ++i) {
        const TLevelInfo* level = info->mLevels[i].get();
        // Only pictures have a thumbnail and a board to play them; the others get no card, and the
        // cards keep the level's own index in the stage.
        if (!level->IsPicture()) continue;
        auto slot = std::make_unique<MapLevelSlot_t>();
        slot->mPictureName = "textures/" + level->mFileName;
        // If the levels are a picture, another kind and a picture, the second card stores index 2,
        // not 1.
        slot->mLevelIndex = static_cast<int32_t>(i);
        slot->mOffsetX = mView.mOffsetX;
        slot->mOffsetY = mView.mOffsetY;
        // The slots only point at these images; the view owns them and keeps them while its pages
        // are rebuilt.
        slot->mBackground = &mView.mLevel;
        slot->mFrame = &mView.mFrame;
        slot->mCompleteMark.SetTexture("textures/tilesets/complete");
        // Counts only the cards made. With six slots per page the seventh card has number 6 and
        // opens page 1. The number grows by one at a time, so one new page is always enough.
        const size_t page = shown++ / MapPage_t::kSlotsPerPage;
        if (page >= mView.mPages.size()) mView.mPages.push_back(std::make_unique<MapPage_t>());
        mView.mPages[page]->mSlots.push_back(std::move(slot));
    }

    int32_t originX = 0, originY = 0, gapX = 0, gapY = 0;
    if (TUIBaseBox* box = gInterfaceInfoHolder.FindInfo("mapboardbox")) {
        originX = box->mX;
        originY = box->mY;
        // The record's size serves as the gap between cards, not as the size of the grid.
        gapX = box->mW;
        gapY = box->mH;
    } else {
        // The stage is rebuilt at each change, so the flag keeps the message to one per run.
        static bool sLogged = false;
        if (!sLogged)
            TLog::Instance()->Write("ui/interface.xml: no record \"mapboardbox\"; the map grid starts at 0, 0");
        sLogged = true;
    }
    // The pitch runs from one card's left edge to the next: a card 120 wide with a gap of 15 gives
    // 135.
    const int32_t pitchX = TextureWidth(mView.mLevel) + gapX;
    const int32_t pitchY = TextureHeight(mView.mLevel) + gapY;
    for (const std::unique_ptr<MapPage_t>& page : mView.mPages) page->Layout(originX, originY, pitchX, pitchY);

    mView.mCurrentPage = 0;
    // Each thumbnail loads a whole picture, so only the page on show gets them.
    if (MapPage_t* page = mView.GetCurrentPage()) page->LoadThumbnails(CurrentPlayerFolder());
}

// Leaves mCurrentStage and the arrow buttons alone: callers set the one before and update the
// others after.
void TMapWindow::SelectStage(int32_t stage)
{
    BuildStage(stage);
    if (mPageDots) mPageDots->mCurrentPage = stage;
}

void TMapWindow::LayoutPageDots()
{
    if (!mPageDots) return;
    mPageDots->mPageCount = GetStageCount();
    // A negative count would turn into a huge size in the cast, so it is held at 0. The dots must
    // exist before LayoutDots places them.
    mPageDots->mDots.resize(static_cast<size_t>(std::max(mPageDots->mPageCount, 0)));
    if (mPageDots->mPageCount > 0) mPageDots->LayoutDots();
}

void TMapWindow::UpdatePageButtons()
{
    const int32_t count = GetStageCount();
    // At stage 4 of five, 4 + 1 >= 5 disables the next button. With no stages at all both buttons
    // are disabled.
    if (mNextPage) mNextPage->mDisabled = mCurrentStage + 1 >= count;
    if (mPrevPage) mPrevPage->mDisabled = mCurrentStage <= 0;
}

void TMapWindow::ShowLockedTip()
{
    TMyTutorialWindow::Instance()->ShowTutorial(false, kTipMapLockedCities, -1, kTipSound);
}

void TMapWindow::CloseTutorial()
{
    // Only a tip on show: closing the idle window would play its fly-out sound for nothing.
    TMyTutorialWindow* tutorial = TMyTutorialWindow::Existing();
    // A button handler may close the tip shortly before OnHide does; the fly-out test makes the
    // second call do nothing.
    if (tutorial && tutorial->IsShowingTip() && tutorial->GetFlyState() != TFlyWindow::kFlyingOut) tutorial->Close(0);
}
