// An inventory item of the hidden-object scenes: collected (in parts or as named sub-tools), taken
// into the hand, applied to scene objects, and running an effect while its power lasts. Room files
// declare tools in their "tools" element; the tool list keeps them (ToolList.h).
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "gfx/DrawState.h"
#include "gfx/IncValue.h"
#include "gfx/StaticImage.h"
#include "scene/ObjectReactions.h"

class TBaseBuffer;
class TObject;
class TToolEffect;
class TiXmlElement;

// A "tool" child of a tool: one part, with its own name and pictures.
struct ToolPart_t {
    std::string mId;
    std::string mImageName;
    std::string mInventoryImageName;
    std::string mFlyingImageName;
    StaticImage mImage;
    int32_t mValue = 0;
    std::string mParam1;
    std::string mParam2;
    std::string mParam3;
};

// A named piece that must be collected before the tool is usable, drawn by its second picture.
struct SubTool_t {
    std::string mName;
    bool mCollected = false;
    std::string mImageName1;
    std::string mImageName2;
    StaticImage mImage1;
    StaticImage mImage2;
};

class TTool {
public:
    static constexpr int32_t kStateTaken = 2;
    static constexpr int32_t kMinYDefault = -10000;

    TTool();
    TTool(const TTool&) = delete;
    TTool& operator=(const TTool&) = delete;
    virtual ~TTool();

    virtual int32_t GetType() const { return 0; }
    // Room-owned tools always; with sub-tools once each is collected; else once every part is.
    virtual bool IsUsable() const;
    virtual void CompleteParts() { mPartsCollected = mPartsNeeded; }
    // Drops both effects and lets the power rest at 0.
    virtual void Release();
    // Into the hand: the take sound, a fresh hand effect, state 2.
    virtual void Take();
    // Runs the apply effect and sound and puts the tool down (state 0).
    virtual void ApplyAt(int32_t x, int32_t y, int32_t count);
    virtual void CollectPart(const std::string& name);
    virtual void UncollectPart(const std::string& name);  // the count stays
    virtual void Update(float dt);
    virtual void DeleteEffects();
    virtual void ForwardToEffectsA(float a, float b, float c, float d);
    virtual void ForwardToEffectsB(float a, float b, float c, float d);
    virtual bool LoadState(TBaseBuffer& in);
    virtual void Load(const TiXmlElement* element);
    virtual void SaveState(TBaseBuffer& out) const;
    virtual int32_t ClampY(int32_t y) const { return y > mMinY ? y : mMinY; }
    virtual void LoadImages();
    virtual void FreeImages();
    virtual void LoadWindowImage();
    virtual void FreeWindowImage();

    // The power runs down from p (or up from 0 to a negative p) over the power time; answers its value.
    float ApplyPower(float power);
    // IsUsable once one more part is collected.
    bool IsLastPart() const;
    // The current part's id while the tool has parts and is not a single image, else the tool's.
    std::string GetCurrentName() const;
    Point_t GetHotSpot() const;
    Point_t GetHandOffset() const;
    StaticImage* GetCurrentImage();
    // The picture of a part: the second picture of a sub-tool, else an inventory picture; none
    // before any part is collected.
    StaticImage* GetPartImage(const std::string& name);
    // The tool carries a scene's picture (a swap place's content): its current picture takes the
    // texture, or its first inventory picture while no part is collected yet.
    void ShowContent(const std::string& texture);

    const std::string& GetId() const { return mId; }
    void SetId(const std::string& id) { mId = id; }
    int32_t GetState() const { return mState; }
    void SetState(int32_t state) { mState = state; }
    // Added to the pointer while the tool is in the hand.
    Point_t GetPointerOffset() const { return mPointerOffset; }
    void SetPointerOffset(Point_t offset) { mPointerOffset = offset; }
    bool IsOwned() const { return mOwned; }
    void SetOwned(bool owned) { mOwned = owned; }
    const std::string& GetOwnerRoom() const { return mOwnerRoom; }
    void SetOwnerRoom(const std::string& room) { mOwnerRoom = room; }
    void SetParts(int32_t needed, int32_t collected)
    {
        mPartsNeeded = needed;
        mPartsCollected = collected;
    }
    int32_t GetPartsCollected() const { return mPartsCollected; }
    void SetPowerTime(float seconds) { mPowerTime = seconds; }
    float GetPower() const { return mPower.GetValue(); }
    // The object whose content the tool carries (a swap place's), null once that object is gone.
    TObject* GetSourceObject() const { return mSourceWatch.IsAlive() ? mSource : nullptr; }
    void SetSourceObject(TObject* source, const TObjectLifeWatch& watch)
    {
        mSource = source;
        mSourceWatch = watch;
    }
    int32_t GetMaxClicks() const { return mMaxClicks; }
    bool IsSpecial() const { return mSpecial; }
    bool AreImagesLoaded() const { return mImagesLoaded; }
    void SetCurrentPart(int32_t part) { mCurrentPart = part; }
    void SetCurrentImage(int32_t image) { mCurrentImage = image; }
    TToolEffect* GetEffect() const { return mEffect.get(); }
    const std::string& GetParam(int n) const;  // "param1" to "param3"
    const std::string& GetWindowImageName() const { return mWindowImageName; }
    const std::vector<std::string>& GetInventoryImageNames() const { return mInventoryImageNames; }
    std::vector<StaticImage>& GetInventoryImages() { return mInventoryImages; }
    const std::vector<std::string>& GetFlyingImageNames() const { return mFlyingImageNames; }
    const std::vector<SubTool_t>& GetSubTools() const { return mSubTools; }

private:
    void LoadKeys(const TiXmlElement* element);
    void LoadImageNames(const TiXmlElement* element, const std::string& folder);
    void LoadParts(const TiXmlElement* element);
    void LoadSubTools(const TiXmlElement* element, const std::string& folder);
    // The entry at the current image, the last flying one past the end, else the first.
    Point_t PickPoint(const std::vector<Point_t>& points) const;

    ToolPart_t mOwnPart;  // only its params are used
    bool mSingleImage = false;
    std::string mId;
    std::string mOwnerRoom;
    bool mOwned = false;
    int32_t mMaxClicks = 1;
    float mReleaseTime = 0.0f;
    bool mHideConnected = true;
    bool mAlwaysVisibleConnected = false;
    bool mScaling = true;
    std::string mWindowImageName;
    std::vector<std::string> mInventoryImageNames;
    std::vector<std::string> mFlyingImageNames;
    std::vector<StaticImage> mFlyingImages;
    std::vector<StaticImage> mInventoryImages;
    std::vector<Point_t> mHotSpots;
    std::vector<Point_t> mHandOffsets;
    StaticImage mWindowImage;
    std::vector<std::string> mReactionNames[6];  // "rtaa" ... "aoar", kept for the host
    int32_t mCurrentImage = 0;
    int32_t mCurrentPart = 0;
    std::vector<ToolPart_t> mParts;
    Point_t mPointerOffset;
    int32_t mMinY = kMinYDefault;
    float mPowerTime = 0.0f;
    IncValue_t mPower;
    std::string mEffectName;
    std::unique_ptr<TToolEffect> mEffect;
    std::string mApplyEffectName;
    std::unique_ptr<TToolEffect> mApplyEffect;
    bool mSpecial = false;
    int32_t mPartsNeeded = 1;
    int32_t mPartsCollected = 0;
    int32_t mWeight = 0;
    bool mImagesLoaded = false;
    bool mLoadOnStart = false;
    std::string mApplySound;
    std::string mTakeSound;
    int32_t mState = 0;
    TObject* mSource = nullptr;  // borrowed; read only through its watch
    TObjectLifeWatch mSourceWatch;
    std::string mRoom;
    std::vector<std::string> mToolNames;
    std::vector<int32_t> mToolMarks;
    int32_t mSaved1 = 0;
    int32_t mSaved2 = 0;
    std::vector<SubTool_t> mSubTools;
    int32_t mSubPartsDraw = 0;
};
