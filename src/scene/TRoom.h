// The scene loaded from one room file. Beyond a base room it holds pockets (close-up scenes that
// open over it behind a dimming shadow and close again, by themselves once their tools are taken),
// follows the links of clicked objects and of objects given a tool (to a pocket, another room, a
// mini-game or a dialog), and saves its own fields around the scene's state. What a host must act on
// goes to its owner listener and out as scene events; the navigation itself is the host's.
#pragma once
#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "scene/TBaseRoom.h"
#include "scene/TShowPocketEffectorListener.h"
#include "scene/ToolList.h"

class TFaderShadow;

// The intersection of two rectangles; all 0 when they do not meet.
Rect_t IntersectRects(const Rect_t& a, const Rect_t& b);

class TRoom : public TBaseRoom, public TShowPocketEffectorListener {
public:
    static constexpr int32_t kAnimFileObjectTypeId = 39;
    static constexpr float kShadowAlpha = 0.7f;
    static constexpr float kShadowSeconds = 0.2f;

    TRoom();
    ~TRoom() override;

    void Clear(bool all) override;
    bool LoadState(TBaseBuffer& in) override;
    // Reads the whole room file; false, with the room unchanged, when it cannot be read.
    bool Load(const std::string& fileName) override;
    void LoadCommon(const TiXmlElement* common) override;
    void Show() override;
    bool Hide() override;
    using TBaseRoom::Hide;
    using TBaseRoom::Show;
    void OnClosed() override;
    void InitOnFirstShow() override;
    void DrawLayer0() override;
    void DrawLayer1() override;
    void DrawOverlay() override;
    void SaveState(TBaseBuffer& out) override;
    bool OnMouseDown(const SceneMouseEvent_t& event) override;
    bool OnMouseMove(const SceneMouseEvent_t& event) override;
    bool OnMouseUp(const SceneMouseEvent_t& event) override;
    void FinishLoad(int value) override;
    void ReleaseImages() override;
    void ReservedC() override;
    void MoveObjectsBy(float dx, float dy) override;
    TObject* TopObject() override;
    TObject* ObjectAt(int32_t x, int32_t y) override;
    TObject* ObjectAt2(int32_t x, int32_t y) override;
    bool GetCursorAt(int32_t x, int32_t y, std::string& name) override;
    TObject* FindObject(const std::string& name) override;
    void RefreshObjects() override;
    TGameSpace* FindPocket(const std::string& name) override;
    void SetOwnerListener(TSceneOwnerListener* owner) override;
    bool Update(float dt) override;

    // Hints: a burst at something worth pointing at (and at where its tool goes), else the back arrow.
    bool ShowHint() override;
    void ShowBackHint();
    bool CheckHints() override;
    bool FindHintTarget() override;
    void HideHints() override;
    void UpdateHintFlags(bool value) override;
    // Where the last hint pointed, in screen coordinates.
    Point_t GetHintPoint() const { return mHintPoint; }

    // The end of a pocket's growing or shrinking; the shrinking one lets its pictures go.
    void OnShowPocketEffectorDone(TShowPocketEffector* effector) override;

    // TObjectListener: links, tools and locks.
    bool OnClicked(TObject* object) override;  // always taken
    bool OnToolApplied(TObject* object, TTool* tool, int value) override;
    bool OnToolEntriesUsed(const std::vector<ToolEntry_t*>& entries, TObject* object, float step) override;
    void Unlock(const RefGroup_t& group) override;
    void Lock(const RefGroup_t& group) override;
    // TItemsListListener: a found item's tool entry goes to the owner.
    void OnListNotify(ToolEntry_t* entry) override;

    // True when a pocket is open and its own closing ran; otherwise flag.
    virtual bool TryClosePocket(bool flag);
    // Releases the images of every pocket, deepest first.
    virtual void RefreshPockets();

    // What a pocket says of itself; a room is no pocket and answers the defaults.
    // The pocket of that name: this one, else one of its direct sub-pockets.
    virtual TRoom* MatchPocket(const std::string& name);
    virtual bool WantsShadow() const { return false; }       // "activateshadow"
    virtual bool HasHideAnimation() const { return false; }  // a show effector with a "disappeartime"
    virtual bool LoadsTexturesWithOwner() const { return false; }
    // Where the pocket grows from, where its own start point is unset.
    virtual void SetOpenPoint(float x, float y) {}
    // The host's interface panel to the pocket's corner; a room has none to place.
    virtual void PlacePanel(const TiXmlElement* element) {}
    // A freshly loaded pocket takes the rectangle of its box object where its own is 0.
    virtual void FitToBoxObject() {}
    // A new pocket of that name; no host of this game brings a factory of pocket kinds.
    virtual std::unique_ptr<TRoom> CreatePocket(const std::string& name, const std::string& type);
    // The "pocket" children of the element, nested ones included, in file order.
    void LoadPockets(const TiXmlElement* element);

    void OpenPocket(TRoom* pocket, float x, float y);
    // Closes the innermost open pocket (flag false) or the whole chain of open pockets (flag true);
    // answers whether flag was false, and false when no pocket was open.
    bool ClosePocket(bool flag);
    bool AllToolsTaken();
    void EnsureShadow();
    void BuildToolToOpenPocketTable();
    void BuildToolToOpenMiniGameTable();

    // Takes ownership; the pocket's parent becomes this room and it hears this room's owner.
    void AddPocket(std::unique_ptr<TRoom> pocket);
    const std::vector<std::unique_ptr<TRoom>>& GetPockets() const { return mPockets; }
    TRoom* GetOpenPocket() const { return mOpenPocket; }
    TFaderShadow* GetShadow() const { return mShadow.get(); }
    bool IsFirstShowPending() const { return mFirstShowPending; }
    bool GetMapFlag() const { return mMapFlag; }
    void SetMapFlag(bool flag) { mMapFlag = flag; }
    bool GetSetToolsToOpenPocketAuto() const { return mSetToolsToOpenPocketAuto; }
    int32_t GetBackHintX() const { return mBackHintX; }
    int32_t GetBackHintY() const { return mBackHintY; }
    const std::vector<std::string>& GetToolsToClose() const { return mToolsToClose; }
    void SetToolsToClose(const std::vector<std::string>& names) { mToolsToClose = names; }
    bool GetCloseAfterAllToolsTaken() const { return mCloseAfterAllToolsTaken; }
    bool GetCloseAfterAllToolsTakenUpdate() const { return mCloseAfterAllToolsTakenUpdate; }
    const std::vector<TObject*>& GetObjectsToLock() const { return mObjectsToLock; }
    const std::vector<std::string>& GetConnectedRoomsForMap() const { return mConnectedRoomsForMap; }
    // The tools of "globaltools", or null when it gave none; the room owns them.
    ToolList_t* GetGlobalTools() const { return mGlobalTools.get(); }
    // The room's global tools, then those of the rooms around a pocket, then the room-owned ones.
    TTool* FindListedTool(const std::string& name) override;

protected:
    // The load steps, in the order Load runs them.
    void ReadLoadKeys(const TiXmlElement* common, std::vector<std::string>& animFiles);
    void LoadAnimFileObjects(const std::vector<const TiXmlElement*>& animRoots);
    void QualifyReactionTargets();
    void LoadItemLists(const TiXmlElement* lists);
    void MarkListObjects();
    void LoadTools(const TiXmlElement* root);
    void QualifyReactionsOf(TObject* object);
    // The links of a click, or of a tool with the "aftertool" ones; the first one set decides.
    struct Links_t {
        const std::string& mPocket;
        const std::string& mRoom;
        const std::string& mRoomXo;
        const std::string& mMiniGame;
        const std::string& mDialog;
        const std::string& mDialog2;
    };
    void FollowLinks(const Links_t& links, float x, float y);
    void FollowPocketLink(const std::string& name, float x, float y);
    bool AreToolsToCloseUsed();
    // "closepocket" for a pocket, "goback" for a room, forced, once its tools are taken.
    void PostClosed();
    void UpdateHoverText(const SceneMouseEvent_t& event);
    // One log line per name that the file refers to but nothing answers; later lookups stay quiet.
    void ReportMissing(const char* what, const std::string& name);

    std::vector<std::unique_ptr<TRoom>> mPockets;  // in file order
    TRoom* mOpenPocket = nullptr;                  // one of mPockets, or null
    std::unique_ptr<TFaderShadow> mShadow;         // under the open pocket
    std::vector<std::string> mToolsToClose;
    bool mCloseAfterAllToolsTaken = false;
    bool mCloseAfterAllToolsTakenUpdate = false;
    bool mMapFlag = false;
    bool mFirstShowPending = true;
    bool mHintCheckGuard = false;
    bool mHintSearchGuard = false;  // rooms connected in a ring would search one another for ever
    Point_t mHintPoint;
    std::set<std::string> mReportedMissing;
    int32_t mBackHintX = 0;
    int32_t mBackHintY = 0;
    bool mSetToolsToOpenPocketAuto = true;
    std::vector<std::string> mObjectsToLockNames;
    std::vector<TObject*> mObjectsToLock;  // resolved by FinishLoad; the room's own objects
    std::vector<std::string> mConnectedRoomsForMap;
    std::unique_ptr<ToolList_t> mGlobalTools;
    // Kept from "Common"; nothing in the room reads them.
    bool mLeft = false, mTop = false, mRight = false;
    std::string mLeftRoom, mTopRoom, mRightRoom;
};
