// The scene between the game space and the room: it steps its own objects every frame (ghost and
// infrared objects only under the lens of the catcher in the host's tool panel, which no host of this
// game has), draws layer 0 with the hint effects and a list of timed drawables over it, keeps the tip
// text shown with the room, and turns its objects' flag, event, hover and press reports into scene
// events and owner calls.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "app/TimeCounter.h"
#include "gfx/DelayedDrawList.h"
#include "gfx/DrawState.h"
#include "gfx/TexturePtr.h"
#include "scene/ItemsList.h"
#include "scene/TGameSpace.h"
#include "scene/TItemsListListener.h"

class TBaseBuffer;
class TGhostObject;
class TInfraredObject;
struct ToolSlot_t;

// The catcher's lens: where its picture lies on the screen, and the picture.
struct Lens_t {
    Rect_t mRect;
    TexturePtr mImage;
};

// "h hours, m minutes, s secundes" in the words of the text table, for the log of a first hide.
std::wstring FormatPlayTime(const TimeCounter_t& counter);

class TBaseRoom : public TGameSpace, public TItemsListListener {
public:
    static constexpr int32_t kGhostTypeId = 22;
    static constexpr int32_t kInfraredTypeId = 23;
    static constexpr int32_t kCollectionItemTypeId = 64;
    // The drawable of the timed list that Show takes out, by its name.
    static constexpr char kShowMarkerName[] = "909090";

    TBaseRoom();
    ~TBaseRoom() override;

    int GetKind() const override { return kKindRoom; }
    bool IsRoom() const override { return true; }
    void Clear(bool all) override;
    // Every top-level object drops its children; with all the objects go too.
    virtual void ClearObjects(bool all);
    bool LoadObjectsState(TBaseBuffer& in) override;
    void SaveObjectsState(TBaseBuffer& out) override;
    void Show() override;
    bool Hide() override;
    using TGameSpace::Hide;
    using TGameSpace::Show;
    void DrawLayer0() override;
    bool OnInputOther(const SceneMouseEvent_t& event) override;
    void OnObjectNotify(TObject* object) override;
    using TGameSpace::OnObjectNotify;
    void MoveObjectsBy(float dx, float dy) override;
    bool Update(float dt) override;
    // Marks the top-level objects worth a hint, so that they sparkle, while both switches allow it.
    void UpdateHintFlags(bool value) override;

    // TObjectListener: flags and object events become scene events; hover and presses go to the owner.
    bool RaiseFlag(const FlagEntry_t& flag, TObject* object) override;
    bool PostObjectEvent(const std::string& name, int delayMs, TObject* object) override;
    void OnOwnerNotify() override;
    void OnObjectEnter(TObject* object, const SceneMouseEvent_t& event) override;
    void OnObjectLeave(TObject* object, const SceneMouseEvent_t& event) override;
    void OnObjectOver(TObject* object, const SceneMouseEvent_t& event) override;
    void OnObjectMouseDown(TObject* object, const SceneMouseEvent_t& event) override;

    // The lens of the catcher in hand, anchored at the point: false while no catcher with a lens
    // picture is held. No host of this game gives the room a catcher, so its ghosts stay unseen.
    bool FindLens(float anchorX, float anchorY, Lens_t& lens) const;
    // Each lens found is filled into lens and answered; null while there is none. A ghost is drawn
    // under the lens at the pointer, but stepped under the lens at the host panel's catcher slot; an
    // infrared object only under the lens at the active slot of the tool in hand. Without a panel,
    // as in this game, only the pointer's lens exists.
    const Lens_t* FindLensAtPointer(Lens_t& lens) const;
    const Lens_t* FindGhostLens(Lens_t& lens) const;
    const Lens_t* FindInfraredLens(Lens_t& lens) const;

    const std::string& GetHintOnShow() const { return mHintOnShow; }
    void SetHintOnShow(const std::string& text) { mHintOnShow = text; }
    void SetCurrentListIndex(int32_t index) { mCurrentListIndex = index; }
    // The find list at the current index; none when the index is out of range.
    ItemsList* GetCurrentList();
    const std::vector<std::unique_ptr<ItemsList>>& GetItemLists() const { return mItemLists; }
    // TItemsListListener: the host's entry for a completed list's reactions on this room.
    void OnItemFound(ItemsList* list) override;
    bool HasLists() const { return mHasLists; }
    const std::string& GetCloseFlag() const { return mCloseFlag; }
    const std::string& GetTool() const { return mTool; }
    const std::string& GetSubTool() const { return mSubTool; }
    bool HasDuplicatedCursor() const { return mDuplicatedCursor; }
    DelayedDrawList& GetDelayedDraws() { return mDelayedDraws; }

protected:
    // The lens anchored at the slot of the host's tool panel; null without a slot or a lens.
    const Lens_t* FindLensAtSlot(const ToolSlot_t* slot, Lens_t& lens) const;
    // A ghost or an infrared object is stepped, and given the lens as its mask, only under the lens.
    void UpdateGhostMask(TGhostObject* ghost, float dt);
    void UpdateInfraredMask(TInfraredObject* infrared, float dt);

    float mHintCountdown = 0.0f;                         // seconds; counts down while above 0
    std::vector<std::unique_ptr<ItemsList>> mItemLists;  // in file order
    ItemsList* mCurrentList = nullptr;                   // the last answer of GetCurrentList
    int32_t mCurrentListIndex = 0;
    bool mHasLists = false;
    std::string mCloseFlag;
    std::string mTool;
    std::string mSubTool;
    std::string mHintOnShow;
    bool mDuplicatedCursor = false;
    DelayedDrawList mDelayedDraws;
    bool mOwnsDelayedDraws = false;  // the timed drawables are the room's, deleted when it goes or drops them
};
