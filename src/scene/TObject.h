// The base of every scene object: a drawable with an optional image, a tree of owned children,
// click and tool counters, links to other scenes, hint texts, reaction rules it hands to its scene
// through the listener, a small frame animation of its own and a saved state record.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "gfx/DrawObject.h"
#include "gfx/DrawState.h"
#include "gfx/TPictureLoadScope.h"
#include "scene/ObjectReactions.h"
#include "scene/SceneMouseEvent.h"

class StaticImage;
class TBaseBuffer;
class TCadrImage;
class TEffector;
class TExecuter;
class TGameSpace;
class TObjectListener;
class TTool;
class TiXmlElement;

// One entry of "tools" (given tools, owned by the object) or "toolsae" (no owner).
struct ToolEntry_t {
    std::string mName;
    std::string mParam;
    int32_t mMode = 0;  // "tools": 0 plain or "true", 1 "false", 2 other; "toolsae": 1 "true", else 0
    bool mUsed = false;
    TObject* mOwner = nullptr;
};

// The texts offered when a named tool is refused.
struct WrongToolHint_t {
    std::string mTool;
    std::vector<std::string> mHints;
};

// A frame of the object's own animation, in texels.
struct FrameRect_t {
    int32_t mLeft = 0;
    int32_t mTop = 0;
    int32_t mRight = 0;
    int32_t mBottom = 0;
};

// Every tool entry handed out so far, in order, once each time it is handed out. Nothing reads it
// in this game: its entries may outlive their objects.
extern std::vector<ToolEntry_t*> gUsedToolEntries;

class TObject : public DrawObject {
public:
    static constexpr int32_t kUnlimited = 99999999;
    static constexpr int32_t kGhostTypeId = 22;

    TObject();
    TObject(const TObject&) = delete;
    TObject& operator=(const TObject&) = delete;
    ~TObject() override;

    // DrawObject.
    void Draw(float alphaFactor) override;
    bool Update(float dt) override;  // never finished
    // With moveChildren the direct children move by the same difference (their own children do not).
    void SetPosition(float x, float y, bool moveChildren = false) override;
    void SetVisible(bool visible) override;
    float GetX() override;  // the draw origin
    float GetY() override;
    int GetWidth() override { return SaturateToInt32(mWidth); }
    int GetHeight() override { return SaturateToInt32(mHeight); }

    virtual int32_t GetType() const { return 0; }
    // Each answers whether the event hit the object.
    virtual bool OnMouseDown(const SceneMouseEvent_t& event);
    virtual bool OnMouseMove(const SceneMouseEvent_t& event, bool* hoverTaken);
    virtual bool OnMouseUp(const SceneMouseEvent_t& event);
    virtual bool OnInputOther(const SceneMouseEvent_t& event) { return false; }
    virtual void LoadResources();
    virtual void FreeResources();
    virtual void OnRoomHook() {}
    virtual void PropagateA(int value);
    // False when the record ran short: this object then keeps what it had and its children are not read.
    virtual bool LoadState(TBaseBuffer& in);
    virtual bool Load(const TiXmlElement* element, const std::string& folder);
    virtual void OnLoaded() {}
    virtual void PropagateB(int value);
    virtual void SaveState(TBaseBuffer& out);
    virtual void OnAfterLoad();
    virtual void OnSceneShow();
    virtual void OnSceneHide();
    virtual void Activate(int32_t n, int32_t x, int32_t y);
    virtual void ActivateNow() { Activate(0, 0, 0); }
    virtual void Deactivate(int32_t n, int32_t x, int32_t y);
    virtual void DeactivateNow() { Deactivate(0, 0, 0); }
    virtual bool IsActivated() { return mActive; }
    virtual void OnClickStep(int32_t n, int32_t x, int32_t y) {}
    virtual void Unlock() { mLocked = false; }
    virtual void Lock();
    virtual bool IsLocked() { return mLocked; }
    virtual void OnMouseEnter(int32_t x, int32_t y);
    virtual void OnMouseLeave(int32_t x, int32_t y);
    virtual void PropagateC(int value);
    virtual void PropagateD(int value);
    virtual void ApplyToolReactions(int32_t x, int32_t y);
    virtual void ApplyClickReactions(int32_t x, int32_t y);
    virtual void ApplyEventReactions(int32_t n);
    virtual void ResetState() {}
    void Reset() override;
    virtual bool HitTest(int32_t x, int32_t y);
    virtual TObject* FindChildAt(int32_t x, int32_t y, bool respectLock);
    virtual bool HitTestTree(int32_t x, int32_t y, bool respectLock);
    virtual bool WasHit(int32_t x, int32_t y, bool respectLock);
    virtual void DrawSelf(float alphaFactor);
    virtual void DrawExtra() {}
    virtual void DrawBlink();
    virtual bool NeedsTool();
    virtual bool CanAcceptTool(TTool* tool);
    virtual TObject* FindChildAcceptingTool(TTool* tool);
    virtual bool OpensPocketWith(TTool* tool);
    virtual bool OpensMiniGameWith(TTool* tool);
    virtual TObject* FindObjectNeedingTool(const std::string& toolName);
    virtual void CollectHintTargets(std::vector<TObject*>& list);
    // Shifts the object and every descendant by exactly (dx, dy).
    virtual void MoveBy(float dx, float dy);
    virtual void ClearChildren();
    virtual float GetCenterX();
    virtual float GetCenterY();
    virtual bool IsToolUsed(const std::string& name);
    virtual bool AllToolsUsed();
    virtual bool MarkToolUsed(int32_t n, std::vector<ToolEntry_t>& entries);
    virtual bool CanShowXoHint();
    virtual bool XoHintsEnabled();
    virtual void ShowXoHint();
    virtual bool SavesPosition();
    virtual std::string GetWrongToolText(TTool* tool);
    // Takes ownership; nothing when the object is already in the subtree.
    virtual void AddChild(TObject* child);
    // Hands ownership of the removed child to the caller.
    virtual bool RemoveChild(TObject* child);
    virtual void SetAlpha(float alpha);
    virtual void CenterOrigin();
    virtual void SetTextureOffset(int32_t tcx, int32_t tcy);
    virtual void StartEffector();
    virtual void StopEffector();
    virtual void OnEffectorSignal(int code) {}
    // The sheet animation of a frame object, which a frame effector sets up; null for other objects.
    virtual TCadrImage* GetFrameImage() { return nullptr; }
    virtual Rect_t GetRect();
    virtual bool IsInert();
    // The marker a solved puzzle raises and its record keeps.
    virtual bool GetMarkFlag() { return mMarked; }
    virtual void ApplyTool(const SceneMouseEvent_t& event);
    virtual void ApplyClick(const SceneMouseEvent_t& event);
    virtual std::string GetHintText(TTool* tool);
    virtual void HideXoHints();
    virtual TObject* GetDeepestHit();

    TGameSpace* GetTopScene() const;
    std::string GetFullName() const;
    TObject* FindChild(const std::string& id);
    TObject* FindParentOf(const TObject* object);
    bool ContainsChild(const TObject* object) const;
    void SetListener(TObjectListener* listener);
    bool BindEffector(TEffector* effector);
    void CollectNeededTools(std::vector<std::string>& list, bool skipLocked);
    bool CanShowHint();
    TGameSpace* GetLinkedPocket() const;
    TGameSpace* GetLinkedMiniGame() const;
    TGameSpace* GetLinkedMiniGameRoom() const;
    bool IsLinkedRoomHinted() const;
    bool IsClicksExhausted() const;
    void ExhaustClicks();
    float GetOwnerOffsetX() const;
    float GetOwnerOffsetY() const;
    void ApplyFlagGroup(int32_t n, const FlagGroups_t& groups);
    void ApplyStateGroup(int32_t n, const StateGroups_t& groups);
    // Increments the counter while it is below limit - 1; answers whether it did.
    static bool StepCounter(int32_t& counter, int32_t limit);
    static Rect_t RectUnion(const Rect_t& a, const Rect_t& b);
    Point_t GetHintPoint();
    // The image follows the object: texture offset, blend mode, scale, alpha, angle, origin, frame.
    void SyncImage();

    // What the scene loader sets.
    void SetOwnerScene(TGameSpace* scene) { mOwnerScene = scene; }
    TGameSpace* GetOwnerScene() const { return mOwnerScene; }
    void SetParent(TObject* parent) { mParent = parent; }
    TObject* GetParent() const { return mParent; }
    void SetFullName(const std::string& name) { mFullName = name; }
    const std::string& GetCachedFullName() const { return mFullName; }
    void SetTypeKey(const std::string& key) { mTypeKey = key; }
    TObjectListener* GetListener() const { return mListener; }

    const std::vector<std::unique_ptr<TObject>>& GetChildren() const { return mChildren; }
    StaticImage* GetImage() const { return mImage.get(); }
    DrawObject* GetHintEffect() const { return mHintEffect.get(); }
    TExecuter* GetExecuter() const { return mExecuter; }
    TExecuter* GetHintExecuter() const { return mHintExecuter; }
    TEffector* GetEffector() const { return mEffector; }
    // The effector stays with the scene; only this object's link to it goes.
    void UnbindEffector() { mEffector = nullptr; }
    const std::string& GetEffectorName() const { return mEffectorName; }
    // The scene loader gives each object that shares an effector a clone of its own, by name.
    void SetEffectorName(const std::string& name) { mEffectorName = name; }
    const ObjectReactions_t& GetReactions() const { return mReactions; }
    // For the room's loader, which names the scene and pocket of the targets the file left bare.
    ObjectReactions_t& EditReactions() { return mReactions; }

    int32_t GetOriginX() const { return mOriginX; }
    int32_t GetOriginY() const { return mOriginY; }
    bool IsMoveable() const { return mMoveable; }
    const std::string& GetCursor() const { return mCursor; }
    void SetCursor(const std::string& cursor) { mCursor = cursor; }
    // A group hands its hint texts down to its members.
    void SetHintLists(const std::vector<std::string>& hints, const std::vector<std::string>& locked,
                      const std::vector<std::string>& tool)
    {
        mHints = hints;
        mHintsLocked = locked;
        mHintsTool = tool;
    }
    bool HidesAfterTakeTool() const { return mHideAfterTakeTool; }
    bool IsOnClick() const { return mOnClick; }
    bool IsDummy() const { return mDummy; }
    int32_t GetClickCount() const { return mClickCount; }
    void SetClickCount(int32_t count) { mClickCount = count; }
    int32_t GetToolClickCount() const { return mToolClickCount; }
    void SetToolClickCount(int32_t count) { mToolClickCount = count; }
    int32_t GetFreezeClicks() const { return mFreezeClicks; }
    int32_t GetFreezeToolClicks() const { return mFreezeToolClicks; }
    int32_t GetMaxClicks() const { return mMaxClicks; }
    void SetMaxClicks(int32_t clicks) { mMaxClicks = clicks; }
    int32_t GetMaxClicksTool() const { return mMaxClicksTool; }
    int32_t GetDrawType() const { return mDrawType; }
    void SetDrawType(int32_t type) { mDrawType = type; }
    int32_t GetAlphaThreshold() const { return mAlphaThreshold; }
    const std::vector<std::string>& GetNeededTools() const { return mNeededTools; }
    bool ChecksOnlyBounds() const { return mCheckOnlyBounds; }
    void SetCheckOnlyBounds(bool only) { mCheckOnlyBounds = only; }
    bool CachesRgb() const { return mCacheRgb; }
    bool CanBeWrongClickXo() const { return mCanBeWrongClickXo; }
    bool WasToolApplied() const { return mToolApplied; }
    int32_t GetHoldToolAfterUse() const { return mHoldToolAfterUse; }
    bool SetsVisibleAfterTempTool() const { return mSetVisibleAfterTempTool; }
    int32_t GetBlendMode() const { return mBlendMode; }
    TObject* GetHitChild() const { return mHitChild; }
    bool IgnoresSubObjects() const { return mIgnoreSubObjects; }
    bool IsHovered() const { return mHovered; }
    const std::string& GetTextureName() const { return mTextureName; }
    const std::vector<std::string>& GetHints() const { return mHints; }
    const std::vector<std::string>& GetHintsLocked() const { return mHintsLocked; }
    const std::vector<std::string>& GetHintsTool() const { return mHintsTool; }
    const std::vector<WrongToolHint_t>& GetWrongToolHints() const { return mWrongToolHints; }
    int32_t GetHintIndex() const { return mHintIndex; }
    void SetHintIndex(int32_t index) { mHintIndex = index; }
    std::vector<ToolEntry_t>& GetToolEntries() { return mToolEntries; }
    std::vector<ToolEntry_t>& GetToolEntriesAe() { return mToolEntriesAe; }
    const std::string& GetRoomLink() const { return mRoom; }
    const std::string& GetRoomXoLink() const { return mRoomXo; }
    const std::string& GetPocketLink() const { return mPocket; }
    const std::string& GetMiniGameLink() const { return mMiniGame; }
    const std::string& GetDialogLink() const { return mDialog; }
    const std::string& GetDialog2Link() const { return mDialog2; }
    const std::string& GetRoomAfterTool() const { return mRoomAfterTool; }
    const std::string& GetRoomXoAfterTool() const { return mRoomXoAfterTool; }
    const std::string& GetPocketAfterTool() const { return mPocketAfterTool; }
    const std::string& GetMiniGameAfterTool() const { return mMiniGameAfterTool; }
    const std::string& GetDialogAfterTool() const { return mDialogAfterTool; }
    const std::string& GetDialogAfterTool2() const { return mDialogAfterTool2; }
    std::vector<std::string>& GetToolToOpenPocket() { return mToolToOpenPocket; }
    std::vector<std::string>& GetToolToOpenMiniGame() { return mToolToOpenMiniGame; }
    bool HidesOnClick() const { return mHideOnClick; }
    float GetBlink() const { return mBlink; }
    int32_t GetSparkleOffsetX() const { return mSparkleOffsetX; }
    int32_t GetSparkleOffsetY() const { return mSparkleOffsetY; }
    float GetToolPower() const { return mToolPower; }
    bool IsToolRejected() const { return mToolRejected; }
    void SetToolRejected(bool rejected) { mToolRejected = rejected; }
    const std::string& GetParam1() const { return mParam1; }
    const std::string& GetParam2() const { return mParam2; }
    const std::string& GetSound() const { return mSound; }
    const std::string& GetSoundTool() const { return mSoundTool; }
    const std::string& GetSoundNeedTool() const { return mSoundNeedTool; }
    const std::string& GetSoundMouseEnter() const { return mSoundMouseEnter; }
    const std::string& GetSoundMouseLeave() const { return mSoundMouseLeave; }
    const std::vector<std::string>& GetActivateSounds() const { return mActivateSounds; }
    float GetDelayClick() const { return mDelayClick; }
    void SetDelayLeft(float seconds) { mDelayLeft = seconds; }
    const std::vector<FrameRect_t>& GetFrameRects() const { return mFrameRects; }
    float GetFrameDelay() const { return mFrameDelay; }
    int32_t GetFrame() const { return mFrame; }
    int32_t GetAnimMode() const { return mAnimMode; }
    bool AsksParentForHint() const { return mParentHint; }
    int32_t GetHintMode() const { return mHintMode; }
    // The room's hint mark: the object draws its outline while it is set.
    void SetShowBlink(bool show) { mShowBlink = show; }
    int32_t GetHintPointX() const { return mHintPointX; }
    int32_t GetHintPointY() const { return mHintPointY; }
    bool SkipsOwnerOffset() const { return mSkipOwnerOffset; }
    const Rect_t& GetClipRect() const { return mClipRect; }
    bool CanRunXoEffect() const { return mCanRunXoEffect; }
    bool DrawsChildrenFirst() const { return mDrawChildsFirst; }
    int32_t GetDrawZ() const { return mDrawZ; }
    bool AllowsClickWithTool() const { return mAllowClickWithTool; }

protected:
    // How an object's pictures load, for every kind that loads its own: an alpha mask unless only its
    // bounds are hit, a copy of the colours where it looks them up ("cachergb").
    TPictureLoadScope PictureLoad() const;
    // Loading in the order the attributes override and derive from one another.
    void LoadLinksAndSounds(const TiXmlElement* element);
    void LoadFlagsAndTools(const TiXmlElement* element);
    void LoadCountersAndLook(const TiXmlElement* element);
    void LoadPlacement(const TiXmlElement* element);
    void LoadToolEntries(const TiXmlElement* element);
    void LoadExecuters(const TiXmlElement* element);
    void LoadFrames(const TiXmlElement* element);
    // The frames a list of this object may hold, its room's bound in mind (TGameSpace::GrantFrames);
    // held is the size of the list it replaces.
    int32_t GrantFrames(size_t held, int32_t wanted);
    void LoadLastKeys(const TiXmlElement* element);
    void StepFrames(float dt);
    void StepClickDelay(float dt)
    {
        if (mDelayLeft > 0.0f) mDelayLeft -= dt;
    }
    void UpdateSparkle(float dt);
    void ApplyFrame(int32_t index);
    bool DrawsFrames() const { return mAnimMode != 0 && !mFrameRects.empty(); }
    // The event point, moved by the hand tool's pointer offset when the tool is in the hand.
    static void PointOf(const SceneMouseEvent_t& event, bool onlyWhenHeld, int32_t& x, int32_t& y);
    void PlaySceneSound(const std::string& id);

    TObjectListener* mListener = nullptr;
    int32_t mOriginX = 0;
    int32_t mOriginY = 0;
    bool mMoveable = false;
    std::string mCursor;
    std::string mTypeKey;
    std::string mFullName;
    bool mHideAfterTakeTool = true;
    bool mLocked = false;
    bool mActive = false;
    bool mOnClick = true;
    bool mDummy = false;
    int32_t mClickCount = -1;
    int32_t mToolClickCount = -1;
    int32_t mFreezeClicks = kUnlimited;
    int32_t mFreezeToolClicks = 1;
    int32_t mMaxClicks = kUnlimited;
    int32_t mMaxClicksTool = kUnlimited;
    int32_t mDrawType = 0;
    int32_t mAlphaThreshold = 25;
    std::vector<std::string> mNeededTools;
    bool mMarked = false;
    bool mCheckOnlyBounds = false;
    bool mCacheRgb = false;
    bool mCanBeWrongClickXo = true;
    bool mToolApplied = false;
    int32_t mHoldToolAfterUse = 0;
    bool mSetVisibleAfterTempTool = true;
    int32_t mBlendMode = 1;
    TGameSpace* mOwnerScene = nullptr;
    TObject* mHitChild = nullptr;
    bool mIgnoreSubObjects = false;
    bool mHovered = false;
    ObjectReactions_t mReactions;
    std::string mTextureName;
    std::vector<std::string> mHints;
    std::vector<std::string> mHintsLocked;
    std::vector<std::string> mHintsTool;
    std::vector<WrongToolHint_t> mWrongToolHints;
    int32_t mHintIndex = 0;
    int32_t mHintIndex2 = 0;
    std::vector<ToolEntry_t> mToolEntries;
    std::vector<ToolEntry_t> mToolEntriesAe;
    std::vector<std::unique_ptr<TObject>> mChildren;
    std::string mRoom, mRoomXo, mPocket, mMiniGame, mDialog, mDialog2;
    std::string mRoomAfterTool, mRoomXoAfterTool, mPocketAfterTool, mMiniGameAfterTool, mDialogAfterTool,
        mDialogAfterTool2;
    std::vector<std::string> mToolToOpenPocket;
    std::vector<std::string> mToolToOpenMiniGame;
    bool mHideOnClick = false;
    std::unique_ptr<StaticImage> mImage;
    float mBlink = 0.0f;
    float mSparkleTimer = 0.0f;
    std::unique_ptr<DrawObject> mHintEffect;  // at most one: the XO hint or the sparkle
    int32_t mSparkleOffsetX = 0;
    int32_t mSparkleOffsetY = 0;
    bool mLastHit = false;
    TExecuter* mExecuter = nullptr;  // shared, not owned
    TExecuter* mHintExecuter = nullptr;
    float mToolPower = -1.0f;
    bool mToolRejected = false;
    std::string mParam1, mParam2;
    std::string mSound;
    std::string mSoundTool = "drop_tool";
    std::string mSoundNeedTool = "need_tool";
    std::string mSoundMouseEnter, mSoundMouseLeave;
    std::vector<std::string> mActivateSounds;
    std::string mEffectorName;
    TEffector* mEffector = nullptr;  // owned by the scene
    float mDelayClick = 0.0f;
    float mDelayLeft = 0.0f;  // presses are ignored while it lasts
    std::vector<FrameRect_t> mFrameRects;
    float mFrameDelay = 0.0f;
    int32_t mFrame = 0;
    float mFrameTimer = 0.0f;
    int32_t mAnimMode = 0;  // 0 none, 1 "loop", 2 "noloop"
    TObject* mParent = nullptr;
    bool mParentHint = true;
    int32_t mHintMode = 0;  // 0 "default", 1 "no_hint", 2 "show_hint"
    bool mShowBlink = false;
    int32_t mHintPointX = 0;
    int32_t mHintPointY = 0;
    bool mSkipOwnerOffset = false;
    Rect_t mClipRect;
    bool mCanRunXoEffect = false;
    bool mDrawChildsFirst = false;
    int32_t mDrawZ = 0;
    bool mAllowClickWithTool = false;
};
