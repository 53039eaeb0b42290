// The base of every scene: the room and the pocket derive from it. A scene owns its top-level
// objects and its effectors, reads the settings of its file's "Common" element, runs its show and
// hide lists, plays its sounds and chooses its music, draws its objects in three layers inside its
// clip rectangle, routes the pointer to its objects topmost first, and saves and restores what
// changes while it lives. Its objects report to it as their listener; it passes their reports on to
// its owner when a host installed one.
#pragma once
#include <tinyxml.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "gfx/DrawObject.h"
#include "gfx/DrawState.h"
#include "gfx/IncValue.h"
#include "gfx/TClipScope.h"
#include "scene/ObjectReactions.h"
#include "scene/SceneMouseEvent.h"
#include "scene/TGameSoundPlayer.h"
#include "scene/TObjectListener.h"

class StaticImage;
class TBaseBuffer;
class TEffector;
class TObject;
class TSceneOwnerListener;
class TTool;
struct ToolEntry_t;

// One "itemtofind" marker of a scene file.
struct ItemToFind_t {
    ItemToFind_t();
    ItemToFind_t(ItemToFind_t&&) noexcept;
    ItemToFind_t& operator=(ItemToFind_t&&) noexcept;
    ~ItemToFind_t();

    void Load(const TiXmlElement* element, const std::string& folder);

    std::string mId;
    std::unique_ptr<StaticImage> mImage;
};

// The show and hide lists of "Common"; group n runs at the n-th show or hide.
struct SceneScriptLists_t {
    // Run by the room's close step.
    RefGroups_t mUnlock, mLock, mActivate, mDeactivate, mVisible, mHide;
    FlagGroups_t mFlags;
    StateGroups_t mStates;
    // Run by Show.
    RefGroups_t mUnlockShow, mLockShow, mActivateShow, mDeactivateShow, mVisibleShow, mHideShow;
    FlagGroups_t mFlagsShow;
    StateGroups_t mStatesShow;
    // Run by Hide.
    RefGroups_t mUnlockHide, mLockHide, mActivateHide, mDeactivateHide, mVisibleHide, mHideHide;
    FlagGroups_t mFlagsHide;
    StateGroups_t mStatesHide;
    // "taskshide" then "tasksshow", in one list; the room's show runs them.
    TaskGroups_t mTasksShow;
    TaskGroups_t mTasksShowRemove;
    TaskGroups_t mTasksR;                                      // kept, never run
    ObjectList_t mAddObjects, mRemoveObjects, mChangeObjects;  // kept, never run
    // Handed to the owner at the first show.
    ObjectList_t mAddObjectsShow, mRemoveObjectsShow, mChangeObjectsShow;
};

class TGameSpace : public TGameSoundPlayer, public DrawObject, public TObjectListener {
public:
    static constexpr int kKindRoom = 1;
    static constexpr int kKindMiniGame = 4;
    static constexpr int kKindPocket = 8;
    // A scene of find lists; no class of this game is one.
    static constexpr int kKindFindList = 16;

    TGameSpace();
    TGameSpace(const TGameSpace&) = delete;
    TGameSpace& operator=(const TGameSpace&) = delete;
    ~TGameSpace() override;

    // TGameSoundPlayer: through the sound manager; nothing for "".
    void PlaySound(const std::string& id) override;
    void PlayRunSounds() override { PlayLoopSounds(); }
    virtual void PlayLoopSounds();

    virtual int GetKind() const { return 0; }
    bool IsKind(int mask) const { return (mask & GetKind()) > 0; }
    // Play time, flags and effector bindings go; with all, the effectors and objects too.
    virtual void Clear(bool all);
    virtual void UnloadResources();
    virtual void LoadResources(int value);
    // False when the stream ran short: the scene then keeps what it had.
    virtual bool LoadState(TBaseBuffer& in);
    // The room reads its file here; a plain scene has none.
    virtual bool Load(const std::string& fileName) { return false; }
    virtual void LoadCommon(const TiXmlElement* common);
    virtual bool LoadObjectsState(TBaseBuffer& in);
    // The "object" children of the element become top-level objects, or children of parent. A room
    // holds at most kMaxObjects, its pockets' counted with its own, far more than a room needs; the
    // rest of a file is left out, said once, so that a file cannot make loading or a frame take for
    // ever, nor take the game's memory.
    virtual void LoadObjects(const TiXmlElement* element, TObject* parent);
    static constexpr size_t kMaxObjects = 4096;
    // The effectors of a room with its pockets, the copies made for the objects that share one
    // counted too; the rest are left out, said once.
    static constexpr size_t kMaxEffectors = 4096;
    // The frame lists of a room's objects together, its pockets' and a strip's second list counted
    // with them, hold at most kMaxFrames (4 MB of rectangles each): wanted, or what is left once the
    // list held before is given back. The cut is said once.
    static constexpr size_t kMaxFrames = size_t{1} << 18;
    int32_t GrantFrames(size_t held, int32_t wanted);
    virtual void LoadScriptLists(const TiXmlElement* common);
    virtual void SaveObjectsState(TBaseBuffer& out);
    virtual void OnLoaded() {}
    // A tool the scene's files declare, by id, whether in hand or not; none in a scene without tools.
    virtual TTool* FindListedTool(const std::string& name) { return nullptr; }
    // The show and hide of the scene itself; the one-group overloads are the object reports.
    virtual void Show();
    virtual bool Hide();  // the owner's answer; false without an owner
    virtual void OnClosed() {}
    virtual void InitOnFirstShow();
    virtual std::string GetHoverText() const { return mHoverText; }
    virtual std::string GetRules() const { return mRules; }
    virtual std::string GetHelpFontName() const { return mHelpFontName; }
    virtual void SetPendingFlag() { mPendingFlag = true; }
    virtual bool QueryTrueA() { return true; }
    virtual void CloseMiniGame();
    virtual bool QueryTrueB() { return true; }
    virtual void DrawLayer0() { DrawLayer(0); }
    virtual void DrawLayer1() { DrawLayer(1); }
    virtual void DrawLayer2() { DrawLayer(2); }
    virtual void DrawOverlay();
    virtual void AddPlayTime(float seconds) { mPlayTime += seconds; }
    virtual void SaveState(TBaseBuffer& out);
    virtual bool OnMouseDown(const SceneMouseEvent_t& event);
    virtual bool OnMouseMove(const SceneMouseEvent_t& event);
    virtual bool OnMouseUp(const SceneMouseEvent_t& event);
    virtual bool OnInputOther(const SceneMouseEvent_t& event) { return false; }
    virtual void ReservedA() {}
    virtual void ReservedB() {}
    // The objects load their pictures; a scene without a size takes the largest object's.
    virtual void FinishLoad(int value);
    virtual void ReleaseImages();
    virtual void ReservedC() {}
    virtual void OnResourcesLoaded(int value) {}
    virtual bool ShowHint();
    virtual int GetHintState() const { return mHintState; }
    virtual void OnObjectNotify(TObject* object) {}
    using TObjectListener::OnObjectNotify;
    virtual void LoadMusic(const TiXmlElement* common);
    virtual void OpenSounds();
    virtual void LoadSounds(const TiXmlElement* root);
    virtual void CloseSounds();
    virtual bool CanBeOpened() const { return mCanBeOpened; }
    virtual bool ReservedD() { return false; }
    virtual void ReservedE(TObject* object) {}
    virtual void MoveObjectsBy(float dx, float dy) {}
    // Remembers the file and reads its "folder" and "name"; false when it cannot be loaded.
    virtual bool ReadCommonInfo(const std::string& fileName);
    virtual bool ReservedF(TObject* object) { return false; }
    virtual void ReservedG() {}
    virtual void PropagateC(int value);
    virtual void PropagateD(int value);
    virtual void LockInput() { mInputLocked = true; }
    virtual void UnlockInput() { mInputLocked = false; }
    virtual TObject* TopObject();
    virtual TObject* ObjectAt(int32_t x, int32_t y);
    virtual TObject* ObjectAt2(int32_t x, int32_t y) { return TGameSpace::ObjectAt(x, y); }
    virtual TObject* FindObjectNeedingTool(const std::string& toolName);
    virtual TEffector* GetEffector(int index);  // null out of range
    virtual int GetEffectorCount() { return static_cast<int>(mEffectors.size()); }
    // The cursor name for what lies under the point; false, with the name empty, over nothing.
    virtual bool GetCursorAt(int32_t x, int32_t y, std::string& name);
    virtual void StopLoopSounds();
    virtual void UpdateHintFlags(bool value) {}
    virtual void HideHints() {}
    virtual TObject* FindObject(const std::string& name);
    virtual bool ContainsPoint(int32_t x, int32_t y) const;
    virtual void ReservedH() {}
    virtual void ReservedI() {}
    virtual int ReservedJ() { return 0; }
    virtual void ReservedK() {}
    virtual void LoadEffectors(const TiXmlElement* root);
    // Binds every effector to the object that names it.
    virtual void RefreshObjects();
    virtual bool FindHintTarget() { return false; }

    // The room and the pocket answer true.
    virtual bool IsRoom() const { return false; }
    virtual TGameSpace* FindPocket(const std::string& name) { return nullptr; }
    // Whether the scene holds something to hint at.
    virtual bool CheckHints() { return false; }
    // Scenes of the host's scenes manager, by name, and the one shown now; none without a host.
    virtual TGameSpace* FindLinkedScene(const std::string& name);
    virtual TGameSpace* GetCurrentScene();
    // The room passes its owner on to its pockets.
    virtual void SetOwnerListener(TSceneOwnerListener* owner) { mOwner = owner; }

    // DrawObject: tweens, the scene effector, the objects (unless a room steps them) and the
    // one-shot effects. Never finished.
    bool Update(float dt) override;

    // TObjectListener: passed on to the owner.
    bool OnToolEntriesUsed(const std::vector<ToolEntry_t*>& entries, TObject* object, float delay) override;
    void Unlock(const RefGroup_t& group) override;
    void Lock(const RefGroup_t& group) override;
    void Activate(const RefGroup_t& group) override;
    void Deactivate(const RefGroup_t& group) override;
    void Show(const RefGroup_t& group) override;
    void Hide(const RefGroup_t& group) override;
    void RunEffect(const RefGroup_t& group, TObject* object) override;
    void RunEffects(const RefGroup_t& group, TObject* object) override;
    void AddTasks(const TaskGroup_t& group, TObject* object) override;
    void RemoveTasks(const TaskGroup_t& group, TObject* object) override;
    void AddObjects(const ObjectList_t& list, TObject* object) override;
    void RemoveObjects(const ObjectList_t& list, TObject* object) override;
    void ChangeObjects(const ObjectList_t& list, TObject* object) override;

    // The scene's name "a.b.c": its ancestors' names first.
    std::string GetFullName() const;
    // The name of the outermost named ancestor, else the scene's own.
    std::string GetRootName() const;
    void LoadItemsToFind(const TiXmlElement* root);
    void SetObjectsListener(TObjectListener* listener);  // every object, children included
    TObject* FindParentOf(const TObject* object);
    // Hands a top-level object over to the caller, who owns it from then on; false when it is none.
    bool ReleaseObject(TObject* object);
    void CollectHintTargets(std::vector<TObject*>& list);
    // One entry per object: the scene object that takes the object's first "tools" tool, or null.
    bool FindToolTargets(const std::vector<TObject*>& objects, std::vector<TObject*>& targets);

    // The DrawObject name, which objects and saved states use.
    const std::string& GetName() const { return mName; }
    // Names both the scene and its drawable, as a loaded "name" does.
    void SetName(const std::string& name)
    {
        mSceneName = name;
        mName = name;
    }
    // "name" of "Common", which scene lookups use.
    const std::string& GetSceneName() const { return mSceneName; }
    const std::string& GetFolder() const { return mFolder; }
    const std::string& GetFileName() const { return mFileName; }
    TGameSpace* GetParent() const { return mParent; }
    void SetParent(TGameSpace* parent) { mParent = parent; }
    TSceneOwnerListener* GetOwnerListener() const { return mOwner; }
    // The drawn offset that objects add to their origin. The offset tweens drive it on every update,
    // so setting it sets them too.
    float GetOffsetX() const { return mOffsetX; }
    float GetOffsetY() const { return mOffsetY; }
    void SetOffset(float x, float y) { MoveOffsetTo(x, y, 0.0f); }
    // Slides the drawn offset to (x, y) over the seconds; 0 jumps.
    void MoveOffsetTo(float x, float y, float seconds);

    const Rect_t& GetRect() const { return mRect; }
    void SetRect(const Rect_t& rect) { mRect = rect; }
    const Rect_t& GetClipRect() const { return mClipRect; }
    bool IsOpened() const { return mOpened; }
    void SetOpened(bool opened) { mOpened = opened; }
    int32_t GetShowCount() const { return mShowCount; }
    float GetPlayTime() const { return mPlayTime; }
    bool IsHintAsked() const { return mHintAsked; }
    bool IsPendingFlag() const { return mPendingFlag; }
    bool IsMiniGameClosing() const { return mMiniGameClosing; }
    bool IsResetButtonAvailable() const { return mResetButtonAvailable; }
    bool AreResourcesLoaded() const { return mResourcesLoaded; }
    bool CanShowBackHint() const { return mCanShowBackHint; }
    const std::string& GetShowSound() const { return mShowSound; }
    const std::string& GetHideSound() const { return mHideSound; }
    const std::vector<std::string>& GetRunSounds() const { return mRunSounds; }
    const std::vector<std::string>& GetMusic() const { return mMusic; }
    bool GetStartMusicNow() const { return mStartMusicNow; }
    int32_t GetAnywayStartMusicAfterShowCount() const { return mAnywayStartMusicAfterShowCount; }
    bool GetStopPrevMusic() const { return mStopPrevMusic; }
    // The music choice of a shown room: start the first id, stop what plays, or leave it.
    void ChooseMusic();
    int32_t GetVirtualWidth() const { return mVirtualWidth; }
    int32_t GetVirtualHeight() const { return mVirtualHeight; }
    const SceneScriptLists_t& GetScriptLists() const { return mLists; }
    const std::vector<ItemToFind_t>& GetItemsToFind() const { return mItemsToFind; }

    const std::vector<TObject*>& GetObjects() const { return mObjects; }
    const std::vector<TEffector*>& GetEffectors() const { return mEffectors; }
    TObject* GetPressedObject() const { return mPressedObject; }
    TTool* GetToolInHand() const { return mToolInHand; }
    // The one-shot hint effects; the scene owns and deletes them.
    DrawObject* GetHintEffect(int index) const;  // 1, 2 or 3
    void SetHintEffect(int index, DrawObject* effect);
    TEffector* GetSceneEffector() const { return mSceneEffector; }
    void SetSceneEffector(TEffector* effector);  // takes ownership

protected:
    // Every top-level object on that layer, inside the clip rectangle when it has a width.
    void DrawLayer(int layer);
    void BeginClip();
    void EndClip();
    // Group n of the lists, for the show, the hide and the room's close step.
    void RaiseSceneFlags(int n, const FlagGroups_t& groups);
    void ApplySceneStates(int n, const StateGroups_t& groups);
    void RunRefGroups(int n, const RefGroups_t& unlock, const RefGroups_t& lock, const RefGroups_t& visible,
                      const RefGroups_t& hide, const RefGroups_t& activate, const RefGroups_t& deactivate);
    void SendFirstShowLists();
    void StepHintEffects(float dt);
    void DeleteHintEffects();

    Rect_t mRect;
    Rect_t mSavedRect;
    bool mLoading = false;
    int32_t mShowCount = 0;
    std::string mSceneName;
    bool mOpened = false;
    bool mInputLocked = false;
    std::string mHoverText;
    std::string mRules;
    std::string mFileName;
    float mPlayTime = 0.0f;
    bool mPendingFlag = false;
    bool mHintAsked = false;
    bool mMiniGameClosing = false;
    bool mResetButtonAvailable = false;
    std::vector<std::string> mRunSounds;
    std::vector<std::string> mMusic;
    bool mStartMusicNow = true;
    int32_t mAnywayStartMusicAfterShowCount = 0;
    bool mStopPrevMusic = true;
    std::string mFolder;
    std::vector<TEffector*> mEffectors;  // owned
    // The objects loaded since the last clear, in file order, so the effectors loaded after them
    // can give each of their users a copy of its own.
    std::vector<TObject*> mEffectorUsers;
    // Since the last full clear, against kMaxObjects and kMaxEffectors; a pocket counts in its room's.
    size_t mObjectsLoaded = 0;
    size_t mEffectorsLoaded = 0;
    size_t mFramesHeld = 0;  // against kMaxFrames, since the last full clear
    bool mFramesCut = false;
    TGameSpace& GetOutermost();  // the room that counts for its pockets
    // Whether loaded has reached most; said once, naming the room, when an item past it is met.
    bool IsFull(size_t& loaded, size_t most, const char* what);
    TEffector* mSceneEffector = nullptr;  // owned
    TSceneOwnerListener* mOwner = nullptr;
    std::string mFullName;
    std::string mSavedText;
    bool mResourcesLoaded = false;
    bool mStateFlag = false;
    std::string mHelpFontName = "default16";
    TTool* mToolInHand = nullptr;
    TObject* mPressedObject = nullptr;
    SceneScriptLists_t mLists;
    bool mFreezeShow = false;
    bool mFreezeHide = false;
    std::vector<TObject*> mObjects;  // owned, in drawing order: index 0 is the bottom-most
    std::vector<ItemToFind_t> mItemsToFind;
    Rect_t mClipRect;
    int32_t mVirtualWidth = 0;
    int32_t mVirtualHeight = 0;
    IncValue_t mOffsetXTween;
    IncValue_t mOffsetYTween;
    IncValue_t mThirdTween;
    std::string mShowSound;
    std::string mHideSound;
    bool mUpdateObjects = true;  // false when a derived scene steps its objects itself
    int32_t mHintState = 0;
    DrawObject* mHintEffect1 = nullptr;  // owned; drawn after a room's layer-0 objects
    DrawObject* mHintEffect2 = nullptr;  // owned; likewise
    DrawObject* mHintEffect3 = nullptr;  // owned; drawn by DrawOverlay
    bool mCanBeOpened = true;
    bool mCanShowBackHint = true;

private:
    TGameSpace* mParent = nullptr;
    std::optional<TClipScope> mClip;  // while a layer is drawn inside the scene's clip rectangle
};
