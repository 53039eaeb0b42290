/*
 * Runs one scene: it loads the settings, objects and effectors from XML, passes updates, drawing
 * and mouse events to the objects, and saves and restores their state. LoadCommon comes first
 * because later steps use its folder and name, and LoadObjects must precede LoadEffectors, which
 * counts the objects that ask for each effector. The scene owns its top-level objects, effectors
 * and hint effects, while children belong to the object tree. Script lists and object requests are
 * mostly handed to the owner listener, and do nothing without one. Scenes can nest, and load
 * limits are counted on the outermost one.
 */
#include "scene/TGameSpace.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>

#include "app/AppGlobals.h"
#include "app/Renderer.h"
#include "app/TBaseBuffer.h"
#include "app/TBufferBin.h"
#include "app/TLog.h"
#include "app/TUserInfo.h"
#include "app/XmlHelpers.h"
#include "gfx/StaticImage.h"
#include "gfx/StaticImageXml.h"
#include "media/TPlayList.h"
#include "media/TSoundManager.h"
#include "scene/SceneEvent.h"
#include "scene/TEffector.h"
#include "scene/TEffectorsFactory.h"
#include "scene/TObject.h"
#include "scene/TObjectFactory.h"
#include "scene/TSceneOwnerListener.h"
#include "scene/TScenesManager.h"
#include "scene/TTool.h"
#include "scene/ToolList.h"

TScenesManager* gScenesManager = nullptr;

namespace {
constexpr const char* kSectionPrefix = "gamespace_";

// A copy of a stream that notes when a read ran past its end, so a section can be tried before it
// is applied.
class TStreamProbe : public TBaseBuffer {
public:
    // LoadState reads through such a copy first and touches the real stream once the copy got to
    // the end without an overrun.
    explicit TStreamProbe(const TBaseBuffer& stream) : TBaseBuffer(stream) {}
    bool RanShort() const { return mShort; }

protected:
    void OnReadOverrun() override { mShort = true; }

private:
    bool mShort = false;
};

// Seconds as whole thousandths, cut toward zero and held inside the int32 range.
int32_t PlayTimeToMillis(float seconds)
{
    // 1.2345 seconds become 1234. The product is taken in double and checked below, because
    // casting a NaN or an out-of-range value to an integer is undefined.
    const double millis = std::trunc(static_cast<double>(seconds) * 1000.0);
    if (std::isnan(millis)) return 0;
    if (millis >= static_cast<double>(std::numeric_limits<int32_t>::max())) return std::numeric_limits<int32_t>::max();
    if (millis <= static_cast<double>(std::numeric_limits<int32_t>::min())) return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(millis);
}

// The index is the show count less one, so it is -1 for a scene hidden before its first show;
// that, like an index past the last group, means nothing to run.
bool HasGroup(int n, size_t count)
{
    return n >= 0 && static_cast<size_t>(n) < count;
}

// What a saved section holds before the objects, read apart so it can be checked before use.
struct SceneStateRecord_t {
    std::string mName;
    bool mStateFlag = false;
    bool mHintAsked = false;
    std::string mSavedText;
    float mPlayTime = 0.0f;
    std::vector<TBufferBin> mEffectors;
};

// Reads the fields in the order SaveState writes them, and serves both the trial and the real
// read, so the two cannot drift apart. A field added to one side must be added to the other.
void ReadSceneHeader(TBaseBuffer& in, size_t effectorCount, SceneStateRecord_t& record)
{
    record.mName = in.ReadString();
    record.mStateFlag = in.ReadByte() != 0;
    record.mHintAsked = in.ReadByte() != 0;
    record.mSavedText = in.ReadString();
    uint32_t millis = 0;
    // The low byte comes first: 1500 is stored as 0xDC, 0x05, 0, 0. The bytes are joined unsigned
    // and then read as signed, which brings negative times back.
    for (int shift = 0; shift < 32; shift += 8) millis |= static_cast<uint32_t>(in.ReadByte()) << shift;
    record.mPlayTime = static_cast<float>(static_cast<int32_t>(millis)) / 1000.0f;
    // The section does not store how many effectors it holds; the count comes from the loaded
    // scene, so the scene file has to be loaded before its state.
    record.mEffectors.resize(effectorCount);
    for (TBufferBin& effector : record.mEffectors) in.ReadBuffer(effector);
}

TPlayList* FindOwnSoundList(const std::string& name)
{
    TSoundManager* manager = GetExistingSoundManager();
    if (!manager || name.empty()) return nullptr;
    // The share ends with this function, so the pointer returned is borrowed; callers use it at
    // once and do not keep it.
    SharedPtr<TSoundPlayList> list = manager->FindSoundList(name);
    return list.Get();
}
}  // namespace

// ---- items to find ----------------------------------------------------------------------------

ItemToFind_t::ItemToFind_t() = default;
// Marked noexcept so that a growing vector can move the items instead of needing copies.
ItemToFind_t::ItemToFind_t(ItemToFind_t&&) noexcept = default;
ItemToFind_t& ItemToFind_t::operator=(ItemToFind_t&&) noexcept = default;
ItemToFind_t::~ItemToFind_t() = default;

void ItemToFind_t::Load(const TiXmlElement* element, const std::string& folder)
{
    mId = GetXmlString(element, "id", "");
    mImage = std::make_unique<StaticImage>();
    LoadStaticImageXml(*mImage, element, folder);
}

// ---- life -------------------------------------------------------------------------------------

TGameSpace::TGameSpace()
{
    mThirdTween.SetValue(1.0f);
}

TGameSpace::~TGameSpace()
{
    DeleteHintEffects();
    // The qualified name runs this class's own Clear, whatever a derived class may offer.
    TGameSpace::Clear(true);
    delete mSceneEffector;
    mSceneEffector = nullptr;
    CloseSounds();
}

// With false it resets the running state and forgets which objects wait for effectors, but keeps
// the objects and effectors. With true it also deletes both and starts the load counts over.
void TGameSpace::Clear(bool all)
{
    mPlayTime = 0.0f;
    mMiniGameClosing = false;
    mPendingFlag = false;
    mEffectorUsers.clear();
    if (!all) return;
    for (TEffector* effector : mEffectors) delete effector;
    mEffectors.clear();
    // The objects go, so nothing may keep pointing at one of them.
    mPressedObject = nullptr;
    std::vector<TObject*> objects;
    // The list is emptied before the objects die, so a destructor that calls back into the scene
    // finds no half-deleted neighbours.
    objects.swap(mObjects);
    for (TObject* object : objects) delete object;
    mObjectsLoaded = 0;
    mEffectorsLoaded = 0;
    mFramesHeld = 0;
    mFramesCut = false;
}

// ---- scene file -------------------------------------------------------------------------------

bool TGameSpace::ReadCommonInfo(const std::string& fileName)
{
    mFileName = fileName;
    // A document of its own: a room that is reading the shared one at this moment keeps it.
    std::unique_ptr<TiXmlDocument> document;
    const TiXmlElement* root = LoadXmlDocument(fileName, document);
    if (!root) return false;
    const TiXmlElement* common = root->FirstChildElement("Common");
    mFolder = GetXmlString(common, "folder", "");
    mSceneName = GetXmlString(common, "name", "");
    // A nameless scene gets a random number as its name here. LoadCommon later replaces it with
    // the file's name as it stands, even when that is empty.
    mName = mSceneName.empty() ? std::to_string(rand()) : mSceneName;
    return true;
}

// Keys left out of the file act in two ways: most fall back to an empty string or zero, while the
// help font, the reset button, canbeopened and canshowbackhint keep the value already set, so a
// default chosen beforehand survives.
void TGameSpace::LoadCommon(const TiXmlElement* common)
{
    if (!common) return;
    mSceneName = GetXmlString(common, "name", "");
    mName = mSceneName;
    mFolder = GetXmlString(common, "folder", "");
    mRules = GetXmlString(common, "rules", "");
    mHelpFontName = GetXmlString(common, "helpfontname", mHelpFontName);
    mResetButtonAvailable = GetXmlBool(common, "resetbtnavalible", mResetButtonAvailable);
    GetXmlInts4(mClipRect.x, mClipRect.y, mClipRect.w, mClipRect.h, ".", common, "cliprect");
    mVirtualWidth = GetXmlInt(common, "virtualwidth", 0);
    mVirtualHeight = GetXmlInt(common, "virtualheight", 0);
    mShowSound = GetXmlString(common, "showsound", "");
    mHideSound = GetXmlString(common, "hidesound", "");
    mRect.x = GetXmlInt(common, "x", 0);
    mRect.y = GetXmlInt(common, "y", 0);
    mRect.w = GetXmlInt(common, "w", 0);
    mRect.h = GetXmlInt(common, "h", 0);
    mCanBeOpened = GetXmlBool(common, "canbeopened", mCanBeOpened);
    mCanShowBackHint = GetXmlBool(common, "canshowbackhint", mCanShowBackHint);
    LoadScriptLists(common);
    LoadMusic(common);
}

// Each key holds a list of groups, and one group is used per showing or hiding of the scene,
// picked by the show count. The suffix of a key tells the moment: "show" lists run in Show, "hide"
// lists in Hide.
void TGameSpace::LoadScriptLists(const TiXmlElement* common)
{
    SceneScriptLists_t& l = mLists;
    auto refs = [common](const char* key) { return ParseRefGroups(GetXmlString(common, key, "")); };
    auto tasks = [common](const char* key) { return ParseTaskGroups(GetXmlString(common, key, "")); };
    auto flags = [common](const char* key) { return ParseFlagGroups(GetXmlString(common, key, "")); };
    auto states = [common](const char* key) { return ParseStateGroups(GetXmlString(common, key, "")); };
    auto names = [common](const char* key, ObjectList_t& list) { GetXmlStringList(common, key, ',', list); };
    l.mUnlock = refs("unlock");
    l.mActivate = refs("activate");
    l.mDeactivate = refs("deactivate");
    l.mVisible = refs("visible");
    l.mHide = refs("hide");
    l.mLock = refs("lock");
    l.mUnlockShow = refs("unlockshow");
    l.mActivateShow = refs("activateshow");
    l.mDeactivateShow = refs("deactivateshow");
    l.mVisibleShow = refs("visibleshow");
    l.mHideShow = refs("hideshow");
    l.mLockShow = refs("lockshow");
    l.mStatesShow = states("statesshow");
    l.mUnlockHide = refs("unlockhide");
    l.mActivateHide = refs("activatehide");
    l.mDeactivateHide = refs("deactivatehide");
    l.mVisibleHide = refs("visiblehide");
    l.mHideHide = refs("hidehide");
    l.mLockHide = refs("lockshide");  // the files spell it so
    l.mTasksShow = tasks("taskshide");
    const TaskGroups_t shown = tasks("tasksshow");
    // Both keys feed one list, with the groups of tasksshow after those of taskshide: if the first
    // key gives two groups, the first group of the second has index 2.
    l.mTasksShow.insert(l.mTasksShow.end(), shown.begin(), shown.end());
    l.mTasksR = tasks("tasksr");
    l.mTasksShowRemove = tasks("tasksshowremove");
    l.mFlagsShow = flags("flagsshow");
    l.mFlags = flags("flags");
    l.mFlagsHide = flags("flagshide");
    l.mStates = states("states");
    l.mStatesHide = states("stateshide");
    names("aobj", l.mAddObjects);
    names("robj", l.mRemoveObjects);
    names("cobj", l.mChangeObjects);
    names("aobjshow", l.mAddObjectsShow);
    names("robjshow", l.mRemoveObjectsShow);
    names("cobjshow", l.mChangeObjectsShow);
    mFreezeShow = GetXmlBool(common, "freeze", false);
    mFreezeHide = GetXmlBool(common, "freezehide", false);
}

TGameSpace& TGameSpace::GetOutermost()
{
    // Climbs to the scene without a parent, whose counters and file name stand for the whole nest,
    // so splitting a room into nested scenes does not raise its limits.
    TGameSpace* scene = this;
    while (scene->mParent) scene = scene->mParent;
    return *scene;
}

bool TGameSpace::IsFull(size_t& loaded, size_t most, const char* what)
{
    if (loaded < most) return false;
    // The count goes one past the limit to remember that the message was written. With a limit of
    // 3, the fourth request logs and makes it 4; the fifth finds 4 and stays quiet.
    if (loaded++ == most)
        TLog::Instance()->Write("%s holds more than %zu %s: the rest are left out", GetOutermost().mFileName.c_str(),
                                most, what);
    return true;
}

int32_t TGameSpace::GrantFrames(size_t held, int32_t wanted)
{
    TGameSpace& room = GetOutermost();
    // The caller's earlier grant is returned before the new one is measured. With a limit of 100,
    // 90 frames held in the room, 10 of them the caller's, and 30 wanted, the count drops to 80
    // and 20 are granted. The minimum keeps the unsigned count from wrapping below zero.
    room.mFramesHeld -= std::min(room.mFramesHeld, held);
    // Zero or a negative wish is handed back unchanged and takes nothing from the budget, but the
    // earlier grant has already been returned.
    if (wanted <= 0) return wanted;
    const size_t granted = std::min(static_cast<size_t>(wanted), kMaxFrames - room.mFramesHeld);
    if (granted < static_cast<size_t>(wanted) && !room.mFramesCut) {
        room.mFramesCut = true;
        TLog::Instance()->Write("%s holds more than %zu frames: the rest are left out", room.mFileName.c_str(),
                                kMaxFrames);
    }
    room.mFramesHeld += granted;
    return static_cast<int32_t>(granted);
}

void TGameSpace::LoadObjects(const TiXmlElement* element, TObject* parent)
{
    if (!element) return;
    // A reference to the outermost scene's counter, so the recursive calls for children and the
    // loads of nested scenes add to the same number.
    size_t& loaded = GetOutermost().mObjectsLoaded;
    for (const TiXmlElement* child = element->FirstChildElement("object"); child;
         child = child->NextSiblingElement("object")) {
        if (IsFull(loaded, kMaxObjects, "objects")) return;
        const std::string type = GetXmlString(child, "type", "");
        TObject* object = TObjectFactory::CreateObject(type);
        // An unknown type drops the element together with the objects nested in it, because the
        // recursion below is not reached; nothing is counted for it.
        if (!object) continue;
        ++loaded;
        object->SetOwnerScene(this);
        object->SetTypeKey(type);
        object->Load(child, mFolder);
        // Named once its own name is known; the scene's names come first.
        object->SetFullName(object->GetFullName());
        // Objects at any depth enter this list, unlike mObjects, which holds the top level;
        // LoadEffectors needs the children too.
        mEffectorUsers.push_back(object);
        if (parent)
            parent->AddChild(object);
        else
            mObjects.push_back(object);
        // The object is already attached when its children load, and OnLoaded follows them, so it
        // can rely on its subtree being complete. Nested objects therefore get their OnLoaded
        // before their parent.
        LoadObjects(child, object);
        object->OnLoaded();
    }
}

void TGameSpace::LoadEffectors(const TiXmlElement* root)
{
    if (!root) return;
    size_t& loaded = GetOutermost().mEffectorsLoaded;
    for (const TiXmlElement* element = root->FirstChildElement("effector"); element;
         element = element->NextSiblingElement("effector")) {
        if (IsFull(loaded, kMaxEffectors, "effectors")) return;
        TEffector* effector = TEffectorsFactory::CreateEffector(GetXmlString(element, "type", ""));
        if (!effector) continue;
        ++loaded;
        effector->Load(element);
        const std::string& name = effector->GetName();
        // An unnamed effector drives nothing: objects without an effector must not take copies of it.
        int count = 0;
        if (!name.empty())
            for (const TObject* user : mEffectorUsers)
                if (user->GetEffectorName() == name) ++count;
        // With three objects asking for "blink", the first is renamed to blink_3, the second to
        // blink_2, and the third keeps "blink" with the original. If the limit cuts this short,
        // the remaining objects go on sharing the plain name.
        for (; count > 1 && !IsFull(loaded, kMaxEffectors, "effectors"); --count) {
            ++loaded;
            TEffector* clone = effector->Clone();
            clone->SetName(name + "_" + std::to_string(count));
            for (TObject* user : mEffectorUsers) {
                if (user->GetEffectorName() != name) continue;
                user->SetEffectorName(clone->GetName());
                break;
            }
            mEffectors.push_back(clone);
        }
        // The original goes in after its copies. This order decides which saved record belongs to
        // which effector, so changing it would mix up existing saves.
        mEffectors.push_back(effector);
    }
}

void TGameSpace::LoadItemsToFind(const TiXmlElement* root)
{
    if (!root) return;
    std::vector<const TiXmlElement*> elements;
    GetXmlChildren(root, "itemtofind", elements);
    // Cleared before resizing, so a second load starts from fresh items and not from those already
    // filled.
    mItemsToFind.clear();
    mItemsToFind.resize(elements.size());
    for (size_t i = 0; i < elements.size(); ++i) mItemsToFind[i].Load(elements[i], mFolder);
}

void TGameSpace::SetObjectsListener(TObjectListener* listener)
{
    for (TObject* object : mObjects) object->SetListener(listener);
}

void TGameSpace::RefreshObjects()
{
    // Every effector is offered to every top-level object, and BindEffector decides what to do
    // with it.
    for (TObject* object : mObjects)
        for (TEffector* effector : mEffectors) object->BindEffector(effector);
}

// ---- resources --------------------------------------------------------------------------------

namespace {
constexpr int32_t kLargestSceneSide = 1 << 20;
}  // namespace

void TGameSpace::FinishLoad(int value)
{
    // Repeated calls cost nothing until ReleaseImages clears the flag.
    if (mResourcesLoaded) return;
    int32_t width = 0;
    int32_t height = 0;
    for (TObject* object : mObjects) {
        object->LoadResources();
        width = std::max(width, static_cast<int32_t>(object->GetWidth()));
        height = std::max(height, static_cast<int32_t>(object->GetHeight()));
    }
    // A size from a file can be far off any screen; the rectangle is added to positions later.
    if (mRect.w == 0) mRect.w = std::min(width, kLargestSceneSide);
    // A size in the scene file wins; zero means the largest top-level object sets it, up to
    // 1048576 units. Once set, the size stays through later releases and reloads, because it is no
    // longer zero.
    if (mRect.h == 0) mRect.h = std::min(height, kLargestSceneSide);
    mResourcesLoaded = true;
}

void TGameSpace::ReleaseImages()
{
    for (TObject* object : mObjects) object->FreeResources();
    mResourcesLoaded = false;
}

// Images come first, then the sound streams, and the OnResourcesLoaded hook runs last, when both
// are ready. The time logged leaves the hook out.
void TGameSpace::LoadResources(int value)
{
    const uint32_t start = SDL_GetTicks();
    FinishLoad(value);
    OpenSounds();
    // Unsigned subtraction stays right when the tick counter wraps: from 4294967290 to 4 is 10 ms.
    const uint32_t spent = SDL_GetTicks() - start;
    TLog::Instance()->Write("loadresource %s time  = %d", mName.c_str(), static_cast<int>(spent));
    OnResourcesLoaded(value);
}

void TGameSpace::UnloadResources()
{
    const uint32_t start = SDL_GetTicks();
    ReleaseImages();
    // The looping sounds are stopped before the streams they may be playing from are closed.
    StopLoopSounds();
    CloseSounds();
    const uint32_t spent = SDL_GetTicks() - start;
    TLog::Instance()->Write("unloadresource %s time  = %d", mName.c_str(), static_cast<int>(spent));
}

// ---- names ------------------------------------------------------------------------------------

std::string TGameSpace::GetFullName() const
{
    std::string name = mName;
    // Outer names are put in front on the way up: "attic" inside "house" gives "house.attic".
    // Saved sections are labelled with this name, so renaming a scene parts it from its saves.
    for (const TGameSpace* scene = mParent; scene; scene = scene->mParent) name = scene->mName + "." + name;
    return name;
}

std::string TGameSpace::GetRootName() const
{
    std::string name = mName;
    // The walk goes to the top and keeps the last name that is not empty, so a nameless outermost
    // scene is passed over in favour of the highest named one.
    for (const TGameSpace* scene = mParent; scene; scene = scene->mParent)
        if (!scene->mName.empty()) name = scene->mName;
    return name;
}

TGameSpace* TGameSpace::FindLinkedScene(const std::string& name)
{
    return gScenesManager ? gScenesManager->FindScene(name) : nullptr;
}

TGameSpace* TGameSpace::GetCurrentScene()
{
    return gScenesManager ? gScenesManager->GetCurrentScene() : nullptr;
}

// ---- showing and hiding -----------------------------------------------------------------------

void TGameSpace::InitOnFirstShow()
{
    // Loops over the objects that call into them use an index, since a handler may add or remove
    // objects and so invalidate an iterator.
    for (size_t i = 0; i < mObjects.size(); ++i) mObjects[i]->OnAfterLoad();
    if (mOwner) mOwner->OnFirstShow(this);
}

void TGameSpace::SendFirstShowLists()
{
    // Acts until the first Show has counted itself, which is why Show calls it before raising the
    // count. CloseMiniGame calls it too, for a scene that was closed without being shown.
    if (!mOwner || mShowCount != 0) return;
    if (!mLists.mRemoveObjectsShow.empty()) mOwner->OnRemoveObjects(mLists.mRemoveObjectsShow);
    if (!mLists.mChangeObjectsShow.empty()) mOwner->OnChangeObjects(mLists.mChangeObjectsShow);
    if (!mLists.mAddObjectsShow.empty()) mOwner->OnAddObjects(mLists.mAddObjectsShow);
}

// The first showing prepares the objects and sends the one-time lists. After that come the
// objects' own show handlers, the script groups of this showing, the sounds, and finally the
// owner, who thus hears of a scene that is fully set up.
void TGameSpace::Show()
{
    if (mShowCount == 0) {
        InitOnFirstShow();
        SendFirstShowLists();
    }
    for (size_t i = 0; i < mObjects.size(); ++i) mObjects[i]->OnSceneShow();
    ++mShowCount;
    // The third showing has a count of 3 and runs group 2, the third one; past the last group
    // nothing runs. With "freeze" set, the first group runs at every showing.
    const int n = mFreezeShow ? 0 : mShowCount - 1;
    const SceneScriptLists_t& l = mLists;
    RunRefGroups(n, l.mUnlockShow, l.mLockShow, l.mVisibleShow, l.mHideShow, l.mActivateShow, l.mDeactivateShow);
    ApplySceneStates(n, l.mStatesShow);
    RaiseSceneFlags(n, l.mFlagsShow);
    PlaySound(mShowSound);
    PlayLoopSounds();
    TLog::Instance()->Debug("Show Room %s", mSceneName.c_str());
    if (mOwner) mOwner->OnShow(this);
}

// Mirrors Show with the hide lists, without changing the count. The answer is the owner's, or
// false when there is none.
bool TGameSpace::Hide()
{
    DeleteHintEffects();
    PlaySound(mHideSound);
    for (size_t i = 0; i < mObjects.size(); ++i) mObjects[i]->OnSceneHide();
    // The count was raised in Show, so hiding after the third showing also uses index 2 and the
    // two sides stay paired.
    const int n = mFreezeHide ? 0 : mShowCount - 1;
    const SceneScriptLists_t& l = mLists;
    RunRefGroups(n, l.mUnlockHide, l.mLockHide, l.mVisibleHide, l.mHideHide, l.mActivateHide, l.mDeactivateHide);
    ApplySceneStates(n, l.mStatesHide);
    RaiseSceneFlags(n, l.mFlagsHide);
    StopLoopSounds();
    return mOwner ? mOwner->OnHide(this) : false;
}

void TGameSpace::RunRefGroups(int n, const RefGroups_t& unlock, const RefGroups_t& lock, const RefGroups_t& visible,
                              const RefGroups_t& hide, const RefGroups_t& activate, const RefGroups_t& deactivate)
{
    if (n < 0) return;
    // Copies: a report may reload the scene and with it these lists.
    const size_t i = static_cast<size_t>(n);
    // Sizes are tested again at each step because an earlier report may have replaced the lists.
    // The order matters for an object named twice: it is unlocked and then locked, shown and then
    // hidden, activated and then deactivated.
    if (i < unlock.size()) Unlock(RefGroup_t(unlock[i]));
    if (i < lock.size()) Lock(RefGroup_t(lock[i]));
    if (i < visible.size()) Show(RefGroup_t(visible[i]));
    if (i < hide.size()) Hide(RefGroup_t(hide[i]));
    if (i < activate.size()) Activate(RefGroup_t(activate[i]));
    if (i < deactivate.size()) Deactivate(RefGroup_t(deactivate[i]));
}

void TGameSpace::RaiseSceneFlags(int n, const FlagGroups_t& groups)
{
    if (!HasGroup(n, groups.size())) return;
    // Taken as a copy, so the loop stays valid if posting an event leads to a change of the lists.
    const FlagGroup_t group = groups[static_cast<size_t>(n)];
    for (const FlagEntry_t& flag : group)
        if (!flag.mName.empty() && !IsSceneEventFiltered(flag.mName)) PostSceneEvent(SceneEvent_t(flag), false);
}

void TGameSpace::ApplySceneStates(int n, const StateGroups_t& groups)
{
    if (!HasGroup(n, groups.size())) return;
    // States go straight into the player's record, not through the owner, so they are stored even
    // in a scene that has none.
    for (const StateEntry_t& state : groups[static_cast<size_t>(n)])
        if (!state.mName.empty()) GetUserInfo()->AddProperty(state.mName, state.mValue);
}

void TGameSpace::CloseMiniGame()
{
    // Set before the event is posted and the owner is told, so that code reacting to either
    // already sees the scene as closing.
    mMiniGameClosing = true;
    PostSceneEvent(SceneEvent_t("closeminigame", 150, ""), false);
    GetUserInfo()->AddProperty("GSD", mSceneName);
    if (mOwner) mOwner->OnMiniGameClosed(this);
    SendFirstShowLists();
}

// ---- per frame and drawing --------------------------------------------------------------------

bool TGameSpace::Update(float dt)
{
    // The offsets move first and the scene's effector is applied after them, before any object is
    // updated. mUpdateObjects holds back the objects alone: scrolling, the effector and the hint
    // effects keep running while it is off.
    mOffsetYTween.Update(dt);
    mOffsetXTween.Update(dt);
    mOffsetX = mOffsetXTween.GetValue();
    mOffsetY = mOffsetYTween.GetValue();
    mThirdTween.Update(dt);
    if (mSceneEffector) mSceneEffector->Apply(dt);
    if (mUpdateObjects)
        for (size_t i = 0; i < mObjects.size(); ++i) mObjects[i]->Update(dt);
    StepHintEffects(dt);
    return false;
}

void TGameSpace::StepHintEffects(float dt)
{
    // Walks the addresses of the three slots, so that a finished effect can be deleted and its
    // slot emptied in the same pass. It goes in the update that finishes it and is not drawn
    // again.
    for (DrawObject** effect : {&mHintEffect1, &mHintEffect2, &mHintEffect3}) {
        if (!*effect) continue;
        (*effect)->Update(dt);
        if (!(*effect)->IsFinished()) continue;
        delete *effect;
        *effect = nullptr;
    }
}

void TGameSpace::DeleteHintEffects()
{
    for (DrawObject** effect : {&mHintEffect1, &mHintEffect2, &mHintEffect3}) {
        delete *effect;
        *effect = nullptr;
    }
}

DrawObject* TGameSpace::GetHintEffect(int index) const
{
    switch (index) {
    case 1:
        return mHintEffect1;
    case 2:
        return mHintEffect2;
    case 3:
        return mHintEffect3;
    default:
        return nullptr;
    }
}

// The scene takes ownership whatever the index: an effect for a slot other than 1 to 3 is deleted
// at once, so the caller must not use it afterwards.
void TGameSpace::SetHintEffect(int index, DrawObject* effect)
{
    DrawObject** slot = index == 1 ? &mHintEffect1 : index == 2 ? &mHintEffect2 : index == 3 ? &mHintEffect3 : nullptr;
    if (!slot) {
        delete effect;
        return;
    }
    // Setting the effect already in the slot must not delete it.
    if (*slot != effect) delete *slot;
    *slot = effect;
}

void TGameSpace::SetSceneEffector(TEffector* effector)
{
    if (mSceneEffector != effector) delete mSceneEffector;
    mSceneEffector = effector;
}

void TGameSpace::MoveOffsetTo(float x, float y, float seconds)
{
    // A jump also writes the offsets themselves, so they are right before the next Update copies
    // them from the tweens.
    if (seconds <= 0.0f) {
        mOffsetXTween.SetValue(x);
        mOffsetYTween.SetValue(y);
        mOffsetX = x;
        mOffsetY = y;
        return;
    }
    // Starts from the present value, so a new move during an old one carries on from where the
    // scene stands.
    mOffsetXTween.Start(mOffsetXTween.GetValue(), x, seconds, true);
    mOffsetYTween.Start(mOffsetYTween.GetValue(), y, seconds, true);
}

void TGameSpace::BeginClip()
{
    // A clip width of zero or less means that the scene is drawn unclipped.
    if (mClipRect.w <= 0 || !gRenderer || !gRenderer->renderer) return;
    mClip.emplace(gRenderer->renderer, SDL_Rect{mClipRect.x, mClipRect.y, mClipRect.w, mClipRect.h});
}

// Whoever clipped around the scene keeps their rectangle.
void TGameSpace::EndClip()
{
    mClip.reset();
}

void TGameSpace::DrawLayer(int layer)
{
    // Objects of one layer are drawn in list order, so later ones cover earlier ones. The mouse
    // handlers walk the list backwards for that reason, to ask the object in front first.
    BeginClip();
    for (size_t i = 0; i < mObjects.size(); ++i)
        if (mObjects[i]->GetDrawZ() == layer) mObjects[i]->Draw(1.0f);
    EndClip();
}

void TGameSpace::DrawOverlay()
{
    if (mHintEffect3) mHintEffect3->Draw(1.0f);
}

// ---- input ------------------------------------------------------------------------------------

bool TGameSpace::OnMouseDown(const SceneMouseEvent_t& event)
{
    // Forgotten first, so a press that no object takes leaves no stale pointer from the last one.
    mPressedObject = nullptr;
    mToolInHand = event.mTool;
    // An object's press may change the list; the index is checked again on every step.
    for (size_t i = mObjects.size(); i-- > 0;) {
        if (i >= mObjects.size()) continue;
        TObject* object = mObjects[i];
        // Objects whose clicks are used up let the press through to whatever lies behind them.
        if (object->IsClicksExhausted() || !object->OnMouseDown(event)) continue;
        mPressedObject = object;
        return true;
    }
    return false;
}

bool TGameSpace::OnMouseMove(const SceneMouseEvent_t& event)
{
    mToolInHand = event.mTool;
    bool hoverTaken = false;
    bool any = false;
    // Unlike a press, a move goes on to the remaining objects after one has reacted. They share
    // hoverTaken, through which an object in front can tell those behind that the hover is taken.
    for (size_t i = mObjects.size(); i-- > 0;) {
        if (i >= mObjects.size()) continue;
        if (mObjects[i]->OnMouseMove(event, &hoverTaken)) any = true;
    }
    return any;
}

bool TGameSpace::OnMouseUp(const SceneMouseEvent_t& event)
{
    // The release is offered from front to back and ends with the first object that takes it,
    // whether or not that object took the press.
    for (size_t i = mObjects.size(); i-- > 0;) {
        if (i >= mObjects.size()) continue;
        if (mObjects[i]->OnMouseUp(event)) return true;
    }
    return false;
}

// ---- lookup -----------------------------------------------------------------------------------

TObject* TGameSpace::TopObject()
{
    for (size_t i = mObjects.size(); i-- > 0;)
        if (mObjects[i]->IsHovered()) return mObjects[i];
    return nullptr;
}

TObject* TGameSpace::ObjectAt(int32_t x, int32_t y)
{
    // With a tool in hand, the point tested is the tool's and not the pointer's: an offset of (5,
    // -3) turns a pointer at (100, 100) into (105, 97).
    if (mToolInHand) {
        // The tool's hot point, where the hand holds it.
        const Point_t offset = mToolInHand->GetPointerOffset();
        x += offset.x;
        y += offset.y;
    }
    for (size_t i = mObjects.size(); i-- > 0;) {
        TObject* object = mObjects[i];
        if (!object->HitTestTree(x, y, true)) continue;
        TObject* child = object->GetHitChild();
        // The hit child belongs to the test just made, so it is read before anything else is
        // tested. An object that ignores its sub-objects answers for them itself.
        return child && !object->IgnoresSubObjects() ? child : object;
    }
    return nullptr;
}

TObject* TGameSpace::FindObject(const std::string& name)
{
    // The search finishes one object's whole subtree before moving to the next top-level object,
    // so with duplicate names the earlier tree wins.
    for (TObject* object : mObjects) {
        if (object->mName == name) return object;
        if (TObject* found = object->FindChild(name)) return found;
    }
    return nullptr;
}

TObject* TGameSpace::FindObjectNeedingTool(const std::string& toolName)
{
    for (TObject* object : mObjects)
        if (TObject* found = object->FindObjectNeedingTool(toolName)) return found;
    return nullptr;
}

TObject* TGameSpace::FindParentOf(const TObject* object)
{
    for (TObject* top : mObjects)
        if (TObject* parent = top->FindParentOf(object)) return parent;
    return nullptr;
}

// Hands a top-level object over without deleting it, so the caller becomes its owner. An object
// nested in another is not found here and gives false; the lists and the pressed pointer drop the
// released one.
bool TGameSpace::ReleaseObject(TObject* object)
{
    const auto it = std::find(mObjects.begin(), mObjects.end(), object);
    if (!object || it == mObjects.end()) return false;
    mObjects.erase(it);
    mEffectorUsers.erase(std::remove(mEffectorUsers.begin(), mEffectorUsers.end(), object), mEffectorUsers.end());
    if (mPressedObject == object) mPressedObject = nullptr;
    return true;
}

bool TGameSpace::ContainsPoint(int32_t x, int32_t y) const
{
    // The sums are made in 64 bits because position plus size can exceed an int32. The right and
    // bottom edges lie outside: x 10 with width 5 covers 10 to 14.
    const int64_t right = static_cast<int64_t>(mRect.x) + mRect.w;
    const int64_t bottom = static_cast<int64_t>(mRect.y) + mRect.h;
    return x >= mRect.x && x < right && y >= mRect.y && y < bottom;
}

TEffector* TGameSpace::GetEffector(int index)
{
    return index >= 0 && static_cast<size_t>(index) < mEffectors.size() ? mEffectors[static_cast<size_t>(index)]
                                                                        : nullptr;
}

bool TGameSpace::GetCursorAt(int32_t x, int32_t y, std::string& name)
{
    name.clear();
    TObject* object = ObjectAt(x, y);
    if (!object || !object->IsVisible() || object->IsLocked()) return false;
    const bool exhausted = object->IsClicksExhausted();
    // The object's own cursor comes first, then "active" for one that still has tools to give,
    // then "tool" for one that needs a tool. "glass" is for links, and is considered when no tool
    // is needed or the clicks are used up. The answer can be true with an empty name, when an
    // object is there but suggests no cursor.
    if (!object->GetCursor().empty())
        name = object->GetCursor();
    else if (!exhausted && !object->GetToolEntries().empty())
        name = "active";
    else if (exhausted || object->GetNeededTools().empty()) {
        const bool linked = !object->GetRoomXoLink().empty() || !object->GetPocketLink().empty() ||
                            !object->GetMiniGameLink().empty() || !object->GetDialogLink().empty();
        if (linked) name = "glass";
    } else
        name = "tool";
    return true;
}

void TGameSpace::CollectHintTargets(std::vector<TObject*>& list)
{
    for (TObject* object : mObjects) object->CollectHintTargets(list);
}

bool TGameSpace::FindToolTargets(const std::vector<TObject*>& objects, std::vector<TObject*>& targets)
{
    // The result runs parallel to the input, with null where no target was found, so both must be
    // read by the same index.
    targets.assign(objects.size(), nullptr);
    for (size_t i = 0; i < objects.size(); ++i) {
        std::vector<ToolEntry_t>& entries = objects[i]->GetToolEntries();
        if (entries.empty()) continue;
        // The first entry alone stands for the object; further tools it gives are not looked at.
        TTool* tool = FindTool(gToolRegistry, entries.front().mName);
        if (!tool) continue;
        for (TObject* candidate : mObjects) {
            // A top-level object that takes the tool itself is preferred to its children, and the
            // first match in list order ends the search.
            if (candidate->NeedsTool() && candidate->CanAcceptTool(tool))
                targets[i] = candidate;
            else
                targets[i] = candidate->FindChildAcceptingTool(tool);
            if (targets[i]) break;
        }
    }
    // Tells whether there were objects to look at, not whether any target was found; callers have
    // to check the entries.
    return !objects.empty();
}

void TGameSpace::PropagateC(int value)
{
    for (TObject* object : mObjects) object->PropagateC(value);
}

void TGameSpace::PropagateD(int value)
{
    for (TObject* object : mObjects) object->PropagateD(value);
}

bool TGameSpace::ShowHint()
{
    mHintAsked = true;
    return false;
}

// ---- object reports, passed on to the owner ---------------------------------------------------

bool TGameSpace::OnToolEntriesUsed(const std::vector<ToolEntry_t*>& entries, TObject* object, float delay)
{
    if (mOwner) mOwner->OnToolEntriesUsed(entries, object, delay);
    return false;
}

void TGameSpace::Unlock(const RefGroup_t& group)
{
    // This and the forwarders below leave the work to the owner, so a call on a scene without one
    // has no effect.
    if (mOwner) mOwner->OnUnlockObjects(group);
}

void TGameSpace::Lock(const RefGroup_t& group)
{
    if (mOwner) mOwner->OnLockObjects(group);
}

void TGameSpace::Activate(const RefGroup_t& group)
{
    if (mOwner) mOwner->OnActivateObjects(group);
}

void TGameSpace::Deactivate(const RefGroup_t& group)
{
    if (mOwner) mOwner->OnDeactivateObjects(group);
}

void TGameSpace::Show(const RefGroup_t& group)
{
    if (mOwner) mOwner->OnShowObjects(group);
}

void TGameSpace::Hide(const RefGroup_t& group)
{
    if (mOwner) mOwner->OnHideObjects(group);
}

void TGameSpace::RunEffect(const RefGroup_t& group, TObject* object)
{
    if (mOwner) mOwner->OnRunEffect(group, object);
}

void TGameSpace::RunEffects(const RefGroup_t& group, TObject* object)
{
    if (mOwner) mOwner->OnRunEffects(group, object);
}

void TGameSpace::AddTasks(const TaskGroup_t& group, TObject* object)
{
    // The owner's task and object-list reports carry no sender, so the object is not passed on.
    if (mOwner) mOwner->OnAddTasks(group);
}

void TGameSpace::RemoveTasks(const TaskGroup_t& group, TObject* object)
{
    if (mOwner) mOwner->OnRemoveTasks(group);
}

void TGameSpace::AddObjects(const ObjectList_t& list, TObject* object)
{
    if (mOwner) mOwner->OnAddObjects(list);
}

void TGameSpace::RemoveObjects(const ObjectList_t& list, TObject* object)
{
    if (mOwner) mOwner->OnRemoveObjects(list);
}

void TGameSpace::ChangeObjects(const ObjectList_t& list, TObject* object)
{
    if (mOwner) mOwner->OnChangeObjects(list);
}

// ---- sounds and music -------------------------------------------------------------------------

void TGameSpace::PlaySound(const std::string& id)
{
    // An empty id means that the file named no sound.
    if (!id.empty()) PlaySoundByName(id);
}

void TGameSpace::PlayLoopSounds()
{
    for (const std::string& id : mRunSounds) PlaySound(id);
}

void TGameSpace::StopLoopSounds()
{
    TSoundManager* manager = GetExistingSoundManager();
    // Stopping asks for an existing manager and gives up without one, as nothing can be playing
    // then.
    if (!manager) return;
    for (const std::string& id : mRunSounds) manager->StopSound(id);
}

void TGameSpace::LoadMusic(const TiXmlElement* common)
{
    mStartMusicNow = GetXmlBool(common, "StartMusicNow", true);
    mAnywayStartMusicAfterShowCount = GetXmlInt(common, "AnywayStartMusicAfterShowCount", 0);
    mStopPrevMusic = GetXmlBool(common, "StopPrevMusic", true);
    mMusic.clear();
    GetXmlStringList(common, "music", ',', mMusic);
    // A scene without music cannot start any, so the default of true is withdrawn; ChooseMusic can
    // then reach its other branch and stop the previous scene's music.
    if (mMusic.empty()) mStartMusicNow = false;
}

void TGameSpace::ChooseMusic()
{
    const int kind = GetKind();
    // A pocket leaves the music as it is, while kinds other than a room or a find list silence it.
    if (kind == kKindPocket) return;
    if (kind != kKindRoom && kind != kKindFindList) {
        GetSoundManager()->StopAllMusic();
        return;
    }
    // With a threshold of 3 and StartMusicNow off, the music starts once the show count has
    // reached 3, and at later showings too.
    const bool start =
        mStartMusicNow || (mAnywayStartMusicAfterShowCount > 0 && mShowCount >= mAnywayStartMusicAfterShowCount);
    if (start) {
        if (!mMusic.empty()) GetSoundManager()->PlayMusic(mMusic.front());
    } else if (mStopPrevMusic) {
        GetSoundManager()->StopAllMusic();
    }
}

void TGameSpace::LoadSounds(const TiXmlElement* root)
{
    // A file that is missing gives no root: it replaces no list with an empty one.
    if (!root) return;
    // The list is stored under the scene's name, by which OpenSounds and CloseSounds find it
    // again, so LoadCommon must have read the name before this.
    GetSoundManager()->AddSoundList(mSceneName, root, "sound", false, 0);
}

void TGameSpace::OpenSounds()
{
    if (TPlayList* list = FindOwnSoundList(mSceneName)) list->OpenStreams();
}

void TGameSpace::CloseSounds()
{
    if (TPlayList* list = FindOwnSoundList(mSceneName)) list->CloseStreams();
}

// ---- saved state ------------------------------------------------------------------------------

void TGameSpace::SaveState(TBaseBuffer& out)
{
    // The full name is fixed at the first save or load, so the label stays the same even if the
    // scene's name or parent changes afterwards.
    if (mFullName.empty()) mFullName = GetFullName();
    out.WriteLabel(kSectionPrefix + mFullName);
    out.WriteString(mName);
    out.WriteByte(mStateFlag ? 1 : 0);
    out.WriteByte(mHintAsked ? 1 : 0);
    out.WriteString(mSavedText);
    const uint32_t millis = static_cast<uint32_t>(PlayTimeToMillis(mPlayTime));
    for (int shift = 0; shift < 32; shift += 8) out.WriteByte(static_cast<int>((millis >> shift) & 0xFFu));
    for (TEffector* effector : mEffectors) {
        // Effectors and objects are each written as a buffer of their own, so a reader can step
        // over a record without understanding it.
        TBufferBin record;
        effector->SaveState(record);
        out.WriteBuffer(record);
    }
    mOffsetXTween.Save(out);
    mOffsetYTween.Save(out);
    SaveObjectsState(out);
}

void TGameSpace::SaveObjectsState(TBaseBuffer& out)
{
    for (TObject* object : mObjects) {
        TBufferBin record;
        object->SaveState(record);
        out.WriteBuffer(record);
    }
}

bool TGameSpace::LoadState(TBaseBuffer& in)
{
    if (mFullName.empty()) mFullName = GetFullName();
    // The whole section is tried on a copy first: a stream cut anywhere leaves the scene as it was.
    TStreamProbe probe(in);
    SceneStateRecord_t record;
    ReadSceneHeader(probe, mEffectors.size(), record);
    IncValue_t tween;
    bool whole = tween.Load(probe);
    // Load stands before the && so that it runs even when the first tween failed; the other way
    // round, the read would be skipped and the probe would be out of step.
    whole = tween.Load(probe) && whole;
    for (size_t i = 0; i < mObjects.size(); ++i) {
        // The records are read and thrown away; what counts is whether the stream is long enough
        // to hold one per object.
        TBufferBin object;
        probe.ReadBuffer(object);
    }
    if (!whole || probe.RanShort()) {
        TLog::Instance()->Write("scene state of %s is cut short; the scene keeps its state", mFullName.c_str());
        return false;
    }
    in.ReadLabel(kSectionPrefix + mFullName);
    ReadSceneHeader(in, mEffectors.size(), record);
    mName = record.mName;
    mStateFlag = record.mStateFlag;
    mHintAsked = record.mHintAsked;
    mSavedText = record.mSavedText;
    mPlayTime = record.mPlayTime;
    // An effector that refuses its record keeps its old state, but the others are still loaded;
    // the refusal shows in the answer.
    for (size_t i = 0; i < mEffectors.size(); ++i) whole = mEffectors[i]->LoadState(record.mEffectors[i]) && whole;
    mOffsetXTween.Load(in);
    mOffsetX = mOffsetXTween.GetValue();
    mOffsetYTween.Load(in);
    mOffsetY = mOffsetYTween.GetValue();
    // The objects are loaded even if an effector failed, because the call comes before the &&.
    // False can thus also mean that part of the state was applied.
    return LoadObjectsState(in) && whole;
}

bool TGameSpace::LoadObjectsState(TBaseBuffer& in)
{
    // Checks for itself that all records are there before the first object changes, so a short
    // stream does not leave some objects restored and others not.
    TStreamProbe probe(in);
    std::vector<TBufferBin> records(mObjects.size());
    for (TBufferBin& record : records) probe.ReadBuffer(record);
    if (probe.RanShort()) {
        TLog::Instance()->Write("object states of %s are cut short; the objects keep theirs", mName.c_str());
        return false;
    }
    bool whole = true;
    // The second test guards against an object whose loading shortens the list.
    for (size_t i = 0; i < records.size() && i < mObjects.size(); ++i) {
        in.ReadBuffer(records[i]);
        whole = mObjects[i]->LoadState(records[i]) && whole;
    }
    return whole;
}
