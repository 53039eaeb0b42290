// The stage map ("ui/map.xml"): one stage of the current game mode at a time as a grid of level
// thumbnails, each the level's picture as the player has painted it so far, with a mark on finished
// ones. Page dots and two buttons move between stages; the stages after the first stay locked until
// every level of the first has a result. A click on a thumbnail starts that level in a room window.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "gfx/StaticImage.h"
#include "gfx/TKeptLayer.h"
#include "gfx/TRenderTarget.h"
#include "puzzle/TBoardScreens.h"
#include "ui/TClassicWindow.h"
#include "ui/TMyWindowListener.h"
#include "ui/TPointPageShowerListener.h"

class TMyButton;
class TPointPageShower;
class TTexture;

// What a slot's kept card was drawn from; a card whose look differs is drawn again.
struct MapCardLook_t {
    uint32_t mThumbnailVersion = 0;
    bool mCompleted = false;
    uint64_t mBackground = 0;  // the pictures' looks (TTexture::GetLook), never their addresses
    uint64_t mMark = 0;
    uint32_t mTargetsLost = 0;  // the renderer's count when it was drawn
    bool operator==(const MapCardLook_t&) const = default;
};

// One level on the map: its card, its thumbnail and, when the picture is finished, the mark.
struct MapLevelSlot_t {
    static constexpr int32_t kSize = 200;  // the hit area and the thumbnail's size

    bool Contains(int32_t px, int32_t py) const
    {
        return px >= mX && px < mX + mWidth && py >= mY && py < mY + mHeight;
    }
    // Brings the kept card up to date, once a frame before the draws.
    void Prepare();
    // Draws at the slot's place shifted by (dx, dy): the window's drawn position.
    void Draw(int32_t dx, int32_t dy, float alpha);
    // Renders the thumbnail from the picture and the player's progress file in folder.
    void LoadThumbnail(const std::string& folder);
    int32_t GetCardRenders() const { return mCardRenders; }

    int32_t mX = 0;
    int32_t mY = 0;
    int32_t mWidth = kSize;
    int32_t mHeight = kSize;
    StaticImage* mBackground = nullptr;  // the view's card, shared
    StaticImage mThumbnail;
    StaticImage* mFrame = nullptr;  // the view's hover frame, shared
    bool mHovered = false;
    bool mPressed = false;
    std::string mPictureName;
    int32_t mOffsetX = 0;  // the thumbnail's place inside the slot
    int32_t mOffsetY = 0;
    bool mCompleted = false;
    StaticImage mCompleteMark;
    int32_t mLevelIndex = 0;         // inside its stage, from 0
    uint32_t mThumbnailVersion = 0;  // counts the thumbnail's renders

private:
    MapCardLook_t CurrentLook() const;
    bool IsCardCurrent() const;  // made for the slot's looks as they are now
    // Brings the kept card up to date; false when there is no renderer or no render target for it.
    bool PrepareCard();
    bool RenderCard();  // false when the card's target cannot be drawn into
    void DrawParts(float x, float y, float alpha);
    void DrawThumbnailAndMark(float x, float y, float alpha);
    void DrawCard(float x, float y, float alpha);
    int32_t SolidInset(int32_t width, int32_t height) const;

    // The card with its thumbnail and mark, as one picture drawn again only when one of them
    // changes: blending the parts of eight cards every frame cost the map nearly half its frame.
    StaticImage mCard;
    TRenderTarget mCardTarget;  // the card's picture
    MapCardLook_t mCardLook;
    int32_t mCardRenders = 0;
    int32_t mCardSolidInset = 0;  // 0: the whole card is blended
};

// Up to eight slots, four to a row.
struct MapPage_t {
    static constexpr int32_t kSlotsPerPage = 8;
    static constexpr int32_t kColumns = 4;

    void Layout(int32_t originX, int32_t originY, int32_t pitchX, int32_t pitchY);
    void LoadThumbnails(const std::string& folder);
    void Prepare();
    void Draw(int32_t dx, int32_t dy, float alpha);
    void Press(const MouseEvent_t* event);
    void Hover(const MouseEvent_t* event);
    void Release();  // every slot neither hovered nor pressed
    MapLevelSlot_t* SlotAt(int32_t x, int32_t y) const;

    std::vector<std::unique_ptr<MapLevelSlot_t>> mSlots;
};

struct MapStageView_t {
    MapStageView_t();
    MapPage_t* GetCurrentPage() const;  // null for a stage without levels

    int32_t mOffsetX = 0;  // the thumbnail's place inside a slot: the layout point "Prev"
    int32_t mOffsetY = 0;
    StaticImage mFrame;  // "textures/map/frame", the hover frame
    StaticImage mLevel;  // "textures/map/level", the card behind a thumbnail
    std::vector<std::unique_ptr<MapPage_t>> mPages;
    int32_t mCurrentPage = 0;  // only the first page of a stage is ever shown
};

class TMapWindow : public TClassicWindow, public TMyWindowListener, public TPointPageShowerListener {
public:
    static constexpr int32_t kWindowId = MapWindowIds::kWindowId;
    static constexpr float kTipDelay = 1.5f;
    // Button ids of "ui/map.xml".
    enum ButtonId : int32_t {
        kButtonMenu = 1,
        kButtonPrevStage = 20,
        kButtonNextStage = 21,
        kButtonModeMixed = 100,
        kButtonModeUsual = 101,
    };
    static constexpr int32_t kKeyBypass = 96;               // the backquote key
    static constexpr int32_t kKeyReloadTexts = 0x4000003E;  // F5

    TMapWindow();
    ~TMapWindow() override;

    bool Update(float dt) override;
    void RestoreTextures() override;
    void Draw() override;  // from a kept layer, its controls too
    bool TakesFrameClear() const override { return true; }
    void PrepareSelf() override;
    void DrawSelf() override;
    void OnMouseDown(MouseEvent_t* event) override;
    void OnMouseMove(MouseEvent_t* event) override;
    void OnMouseUp(MouseEvent_t* event) override;
    void OnShow() override;
    void OnHide() override;
    bool OnKeyUp(KeyEvent_t* event) override;

    void OnButtonClick(int32_t parentId, TMyWindowContainer* parent, int32_t buttonId, TMyButton* button) override;
    bool GetButtonState(TMyButton* button, int32_t* state) override;
    void OnWindowMouseUp(TMyWindow* window, MouseEvent_t* event) override;  // the page dots
    bool CanChangePage() override;

    void BuildStage(int32_t stage);
    void SelectStage(int32_t stage);
    int32_t GetStageCount() const;  // of the mode-0 list, which the other matches
    int32_t GetCurrentStage() const { return mCurrentStage; }
    const MapStageView_t& GetView() const { return mView; }
    TPointPageShower* GetPageDots() const { return mPageDots; }

private:
    void LayoutPageDots();  // one dot per stage of the current mode's list
    void UpdatePageButtons();
    void ShowLockedTip();
    static void CloseTutorial();

    MapStageView_t mView;
    TKeptLayer mLayer;               // the whole window, its controls too, while it stays the same
    TMyButton* mNextPage = nullptr;  // children; null when the layout lacks them
    TMyButton* mPrevPage = nullptr;
    TMyButton* mMenu = nullptr;
    TMyButton* mMixed = nullptr;
    TMyButton* mUsual = nullptr;
    int32_t mCurrentStage = 0;
    float mTipTimerPlay = 0.0f;  // seconds; 0 is off
    float mTipTimerNextStage = 0.0f;
    bool mLockBypass = false;
    TPointPageShower* mPageDots = nullptr;  // a child, so the window deletes it
};
