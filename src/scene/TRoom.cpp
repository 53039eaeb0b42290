/*
 * Loads a room with its pockets, tools, find lists and effectors from XML, then shares input,
 * drawing, saved state and hints between the room and its pockets. Pockets are rooms too, owned by
 * mPockets, so many methods do the room's own part and then repeat it for each pocket. mOpenPocket
 * only borrows one of them: while it is set, that pocket answers lookups and the mouse first.
 * Objects must be loaded before the lists, reactions and lock names that look them up. Leaving a
 * scene is asked for through delayed scene events, which leaves time for animations.
 */
#include "scene/TRoom.h"

#include <algorithm>
#include <filesystem>
#include <map>
#include <set>

#include "app/Constants.h"
#include "app/File.h"
#include "app/TBaseBuffer.h"
#include "app/TBufferBin.h"
#include "app/TLog.h"
#include "app/TUserInfo.h"
#include "app/XmlHelpers.h"
#include "common/Saturate.h"
#include "gfx/TFaderShadow.h"
#include "puzzle/EffectHint.h"
#include "scene/SceneEvent.h"
#include "scene/TEffectBackHint.h"
#include "scene/TEffector.h"
#include "scene/TObject.h"
#include "scene/TPocket.h"
#include "scene/TSceneOwnerListener.h"
#include "scene/TSceneTipWindow.h"
#include "scene/TScenesManager.h"
#include "scene/TShowPocketEffector.h"
#include "scene/TTool.h"
#include "scene/TToolPanel.h"
#include "scene/ToolList.h"

namespace {
// What the files of one room may cost: the room's own file and the animation files it names, at
// most 64 of them and 4 MB in all (a document in memory takes some fifty times its file). A room
// that names itself, or one file again and again, would parse and hold the same document once for
// every mention.
constexpr size_t kMaxAnimFiles = 64;
// 4 << 20 is 4,194,304 bytes. A total of exactly that much still passes, since Admit refuses only
// what goes over it.
constexpr int64_t kMaxRoomFileBytes = 4 << 20;

// Lives for one TRoom::Load and decides which animation files it reads. Files are compared by
// resolved path, not by the name as written, and each reason for a refusal is logged once, so a
// bad room adds four lines at most.
class AnimFileBudget_t {
public:
    explicit AnimFileBudget_t(const std::string& roomFile) : mRoomFile(roomFile)
    {
        // The room's own file counts as seen from the start, so a room that lists itself is
        // refused as a repeat. Its size is the first to go into the total; if it cannot be opened
        // here, the total starts at 0.
        mSeen.insert(Identity(roomFile));
        File_t file;
        if (file.OpenShared(roomFile, false)) mBytes = file.GetSize();
    }
    // Whether the named file may be read; a refusal is logged, once for each reason.
    bool Admit(const std::string& name)
    {
        const std::string& identity = IdentityOf(name);
        if (mMissing.count(identity)) return false;  // said when it was first named
        // The insert fails when the identity is already there, so two spellings of one path count
        // as one file. The identity stays in the set even when a check below refuses the file, so
        // a second mention ends here.
        if (!mSeen.insert(identity).second) return Refuse(kNamedBefore, name);
        // Counted before the test: the 64th file passes and the 65th is refused. A file refused
        // below for its size has still used up one of the 64.
        if (++mFiles > kMaxAnimFiles) return Refuse(kTooMany, name);
        File_t file;
        // A file that cannot be opened counts as 0 bytes and may be admitted. Load then asks
        // whether it exists and reports a missing one through NoteMissing.
        const int64_t size = file.OpenShared(name, false) ? file.GetSize() : 0;
        // A refused file adds nothing to the total. With 3 MB spent, a 2 MB file is refused, but a
        // 1 MB file named after it still fits.
        if (mBytes + size > kMaxRoomFileBytes) return Refuse(kTooLarge, name);
        mBytes += size;
        return true;
    }
    // The animation file is missing; said once for the room, like the refusals.
    void NoteMissing(const std::string& name)
    {
        // Kept by identity, so Admit turns later mentions away before they are counted or logged
        // as repeats.
        mMissing.insert(IdentityOf(name));
        Refuse(kMissing, name);
    }

private:
    // The order must match the texts in kWhy. kReasons comes last and so equals the number of
    // reasons, which sizes both kWhy and mSaid.
    enum Reason { kNamedBefore, kTooMany, kTooLarge, kMissing, kReasons };

    // weakly_canonical accepts a path whose last parts do not exist, so a missing file gets an
    // identity too. On an error the resolved path stands in for it.
    static std::string Identity(const std::string& name)
    {
        std::error_code error;
        const std::string path = ResolvePath(name);
        const std::filesystem::path canonical = std::filesystem::weakly_canonical(path, error);
        return error ? path : canonical.string();
    }
    // Looked up on the disk once for each name: a name written 200,000 times costs one look.
    const std::string& IdentityOf(const std::string& name)
    {
        // try_emplace adds an empty entry only for a new name, and only then is the disk asked. A
        // map does not move its values as it grows, so callers may hold on to the returned
        // reference.
        auto [it, fresh] = mIdentities.try_emplace(name);
        if (fresh) it->second = Identity(name);
        return it->second;
    }
    // Returns false in every case, so that Admit can return the call itself.
    bool Refuse(Reason reason, const std::string& name)
    {
        static const char* const kWhy[kReasons] = {
            "is the room itself or was named before: not read",
            "is past the 64 files a room may name: not read",
            "would take the room and its files past 4 MB: not read",
            "is missing, its object stays empty",
        };
        if (!mSaid[reason])
            TLog::Instance()->Write("%s: the animation file %s %s (and so is any other that does the same)",
                                    mRoomFile.c_str(), name.c_str(), kWhy[reason]);
        mSaid[reason] = true;
        return false;
    }

    std::string mRoomFile;
    std::set<std::string> mSeen;
    std::set<std::string> mMissing;
    std::map<std::string, std::string> mIdentities;  // of the names met, by name
    size_t mFiles = 0;
    int64_t mBytes = 0;
    bool mSaid[kReasons] = {};
};

std::vector<std::string> ReadNames(const TiXmlElement* element, const char* name)
{
    std::vector<std::string> list;
    GetXmlStringList(element, name, ',', list);
    return list;
}

// A forced close is marked twice: in the event, for whoever handles it, and in the argument to
// PostSceneEvent.
void PostClosePocket(int32_t delayMs, bool forced)
{
    SceneEvent_t event("closepocket", delayMs);
    if (forced) event.mReserved = 1;
    PostSceneEvent(event, forced);
}
}  // namespace

// The right and bottom edges are added up in 64 bits, so a rectangle near the int32 limit does not
// wrap. Rectangles that only touch keep their shared edge: x 0, w 10 against x 10, w 5 gives x 10,
// w 0. Those that lie apart give a default Rect_t.
Rect_t IntersectRects(const Rect_t& a, const Rect_t& b)
{
    const int64_t left = std::max(a.x, b.x), top = std::max(a.y, b.y);
    const int64_t right = std::min(static_cast<int64_t>(a.x) + a.w, static_cast<int64_t>(b.x) + b.w);
    const int64_t bottom = std::min(static_cast<int64_t>(a.y) + a.h, static_cast<int64_t>(b.y) + b.h);
    if (right - left < 0 || bottom - top < 0) return Rect_t();
    return Rect_t{static_cast<int32_t>(left), static_cast<int32_t>(top), static_cast<int32_t>(right - left),
                  static_cast<int32_t>(bottom - top)};
}

TRoom::TRoom() = default;

TRoom::~TRoom()
{
    // The objects and the pockets go before the shadow and the lists they may point into.
    TRoom::Clear(true);
    // The registry outlives the room: its tools keep no pictures of a room that is gone.
    FreeToolImages(gToolRegistry, true, GetName());
}

void TRoom::Clear(bool all)
{
    // The base room's clear spelt out in its two steps, the scene's and the objects', before the pockets.
    TGameSpace::Clear(all);
    TBaseRoom::ClearObjects(all);
    for (const auto& pocket : mPockets) pocket->Clear(all);
    // A partial clear ends here and keeps the pockets themselves. In a full one the open pocket
    // and the objects to lock are dropped before mPockets, since they are plain pointers that may
    // lead into it.
    if (!all) return;
    mOpenPocket = nullptr;
    mObjectsToLock.clear();
    mPockets.clear();
}

// ---------------------------------------------------------------------------------------------
// Loading

bool TRoom::Load(const std::string& fileName)
{
    mCurrentListIndex = 0;
    // A document of the room's own: what its objects and sounds load on the way cannot free it.
    std::unique_ptr<TiXmlDocument> document;
    const TiXmlElement* root = LoadXmlDocument(fileName, document);
    // On failure only the list index has been touched: the file name and the loading flag still
    // have their earlier values.
    if (!root) return false;
    mFileName = fileName;
    mLoading = true;
    const TiXmlElement* common = root->FirstChildElement("Common");
    std::vector<std::string> animFiles;
    ReadLoadKeys(common, animFiles);
    // These own the trees that animRoots points into. They must live until the end of the load,
    // because each root is read twice: for its objects, and much later for its effectors.
    std::vector<std::unique_ptr<TiXmlDocument>> animDocuments;
    std::vector<const TiXmlElement*> animRoots;
    AnimFileBudget_t budget(fileName);
    for (const std::string& name : animFiles) {
        animDocuments.emplace_back();
        // A missing or refused file keeps its slot, so that the files after it still reach their own
        // objects.
        const bool admitted = budget.Admit(name);  // a refusal says so itself
        const bool present = admitted && FileExists(name);
        if (admitted && !present) budget.NoteMissing(name);
        // With three names and the second one missing, animRoots holds a root, a null and a root.
        // LoadAnimFileObjects relies on these positions.
        animRoots.push_back(present ? LoadXmlDocument(name, animDocuments.back()) : nullptr);
    }
    LoadCommon(common);
    if (const TiXmlElement* objects = root->FirstChildElement("Objects")) LoadObjects(objects, nullptr);
    // Must follow the room's own objects, because the animation files hang theirs under objects
    // already in mObjects.
    LoadAnimFileObjects(animRoots);
    SetObjectsListener(this);
    LoadPockets(root->FirstChildElement("pockets"));
    if (!mObjects.empty()) mObjects.front()->SetCheckOnlyBounds(true);
    LoadItemLists(root->FirstChildElement("lists"));
    // Needs the pockets in place: a target without a scene or pocket name is searched for in them.
    QualifyReactionTargets();
    LoadTools(root);
    LoadSounds(root);
    LoadEffectors(root);
    LoadItemsToFind(root);
    // The effectors of the animation files come last, when the objects of the room, of its pockets
    // and of those files are all there.
    for (const TiXmlElement* animRoot : animRoots)
        if (animRoot) LoadEffectors(animRoot);
    RefreshObjects();
    // Reads the needed tools out of the pockets' objects, so it cannot run before LoadPockets.
    if (mSetToolsToOpenPocketAuto) BuildToolToOpenPocketTable();
    OnLoaded();
    mOpenPocket = nullptr;
    mLoading = false;
    return true;
}

void TRoom::LoadItemLists(const TiXmlElement* lists)
{
    // Called once the objects are loaded, since each list is bound to mObjects. A null element
    // leaves the room with no lists and mHasLists false.
    mItemLists.clear();
    for (const TiXmlElement* element = lists ? lists->FirstChildElement("list") : nullptr; element;
         element = element->NextSiblingElement("list")) {
        mItemLists.push_back(std::make_unique<ItemsList>());
        mItemLists.back()->Load(element);
    }
    if (!mItemLists.empty()) mCurrentListIndex = 0;
    for (const auto& list : mItemLists) {
        list->Bind(mObjects);
        list->SetListener(this);
    }
    mHasLists = !mItemLists.empty();
    if (mHasLists) MarkListObjects();
}

void TRoom::MarkListObjects()
{
    // An object to find is found by one click, unless it may be clicked without end.
    for (TObject* object : mObjects) {
        if (object->GetMaxClicks() == TObject::kUnlimited) continue;
        // The first list that has the object settles it, as one click is the limit however many
        // lists name it.
        for (const auto& list : mItemLists)
            if (list->HasObject(object)) {
                object->SetMaxClicks(1);
                break;
            }
    }
}

void TRoom::LoadTools(const TiXmlElement* root)
{
    // The room's own tools go into the registry shared by all rooms, marked with the root name.
    // Those under "globaltools" go into a separate list that this room owns.
    LoadToolsList(gToolRegistry, root, true, GetRootName());
    for (const TiXmlNode* node = root->FirstChild("globaltools"); node; node = node->NextSibling("globaltools")) {
        const TiXmlElement* element = node->ToElement();
        // FirstChild matches by value, so a comment with just this text would be found too; it is
        // passed over. The first real element ends the loop.
        if (!element) continue;
        auto tools = std::make_unique<ToolList_t>();
        LoadToolsList(*tools, element, false, GetRootName());
        for (const auto& tool : *tools) tool->CollectPart(std::string());
        // An empty list is stored as null, so wherever mGlobalTools is tested, being set means
        // that it holds at least one tool.
        mGlobalTools = tools->empty() ? nullptr : std::move(tools);
        break;
    }
}

// Searches outward: this scene's global tools, then the parent's lookup, and the shared registry
// only in a scene that has no parent. A tool listed nearer therefore hides one of the same name
// further out.
TTool* TRoom::FindListedTool(const std::string& name)
{
    if (mGlobalTools)
        if (TTool* tool = FindTool(*mGlobalTools, name)) return tool;
    if (TGameSpace* parent = GetParent()) return parent->FindListedTool(name);
    return FindTool(gToolRegistry, name);
}

void TRoom::ReadLoadKeys(const TiXmlElement* common, std::vector<std::string>& animFiles)
{
    // The current value is the default here, so a file without the key changes nothing. The back
    // hint point falls to 0, 0 instead, which ShowBackHint takes to mean that no point was given.
    mSetToolsToOpenPocketAuto = GetXmlBool(common, "settoolstoopenpocketauto", mSetToolsToOpenPocketAuto);
    mBackHintY = GetXmlInt(common, "back_hint_y", 0);
    mBackHintX = GetXmlInt(common, "back_hint_x", 0);
    animFiles = ReadNames(common, "animfiles");
}

// Serves rooms and pockets alike: Load passes the "Common" element, while LoadPockets passes the
// "pocket" element itself, which carries the same keys. With a null element the base class is
// still called, but the fields below keep their values.
void TRoom::LoadCommon(const TiXmlElement* common)
{
    TGameSpace::LoadCommon(common);
    if (!common) return;
    mCloseFlag = GetXmlString(common, "closeflag");
    mTool = GetXmlString(common, "tool");
    mSubTool = GetXmlString(common, "subtool");
    mDuplicatedCursor = GetXmlBool(common, "duplicatedcursor", false);
    mRunSounds = ReadNames(common, "runsounds");
    mHintOnShow = GetXmlString(common, "hint_on_show", mHintOnShow);
    mLeft = GetXmlBool(common, "left", false);
    mTop = GetXmlBool(common, "top", false);
    mRight = GetXmlBool(common, "right", false);
    mLeftRoom = GetXmlString(common, "leftroom");
    mTopRoom = GetXmlString(common, "toproom");
    mRightRoom = GetXmlString(common, "rightroom");
    mObjectsToLockNames = ReadNames(common, "objneedlockedtoclose");
    mConnectedRoomsForMap = ReadNames(common, "connectedroomsformap");
    mCloseAfterAllToolsTaken = GetXmlBool(common, "closeafteralltoolstaken", false, "caatt");
    mCloseAfterAllToolsTakenUpdate = GetXmlBool(common, "closeafteralltoolstakenupdate", false);
}

void TRoom::LoadAnimFileObjects(const std::vector<const TiXmlElement*>& animRoots)
{
    // Counts through animRoots, while the loop counts through the objects: the first animation
    // object gets the first root, the second the second, and so on.
    size_t next = 0;
    // By index and up to the count before: the objects of the files are children, not new entries.
    const size_t count = mObjects.size();
    for (size_t i = 0; i < count && next < animRoots.size(); ++i) {
        if (mObjects[i]->GetType() != kAnimFileObjectTypeId) continue;
        // next moves on even when the root is null, so a missing file leaves its own object empty
        // and the later pairs stay in step.
        if (const TiXmlElement* animRoot = animRoots[next++]) LoadObjects(animRoot, mObjects[i]);
    }
    // Roots beyond the number of animation objects load at the top level of the room. With two
    // such objects and three files, the third file's objects get no parent.
    for (; next < animRoots.size(); ++next)
        if (animRoots[next]) LoadObjects(animRoots[next], nullptr);
}

// The type is not used here and the result is never null. LoadPockets still allows for null and
// then skips the element.
std::unique_ptr<TRoom> TRoom::CreatePocket(const std::string& name, const std::string& type)
{
    auto pocket = std::make_unique<TPocket>();
    pocket->SetName(name);
    return pocket;
}

void TRoom::LoadPockets(const TiXmlElement* element)
{
    if (!element) return;
    for (const TiXmlElement* child = element->FirstChildElement("pocket"); child;
         child = child->NextSiblingElement("pocket")) {
        std::unique_ptr<TRoom> pocket = CreatePocket(GetXmlString(child, "name", ""), GetXmlString(child, "type", ""));
        if (!pocket) continue;
        pocket->LoadCommon(child);
        pocket->SetParent(this);
        pocket->mFullName = pocket->GetFullName();
        TLog::Instance()->Debug("Load pocket %s", pocket->GetSceneName().c_str());
        pocket->mFolder = mFolder;
        // Set around the steps below just as Load does for a room; a pocket is built straight from
        // its element and does not pass through Load.
        pocket->mLoading = true;
        pocket->LoadObjects(child, nullptr);
        pocket->FitToBoxObject();
        pocket->PlacePanel(child);
        pocket->SetObjectsListener(pocket.get());
        // Pockets may nest. The same element is searched for "pocket" children, and those are
        // complete before this pocket joins its parent.
        pocket->LoadPockets(child);
        pocket->OnLoaded();
        pocket->mLoading = false;
        // Added only when it is finished, so the room's lookups cannot find a pocket that is half
        // loaded. Ownership passes to mPockets here.
        AddPocket(std::move(pocket));
    }
}

void TRoom::ReportMissing(const char* what, const std::string& name)
{
    // The key is the kind and the name together, and the insert fails for one already there. A
    // broken link that is clicked again and again is logged once.
    if (!mReportedMissing.insert(std::string(what) + " " + name).second) return;
    TLog::Instance()->Write("%s: no %s named %s; it is ignored", GetSceneName().c_str(), what, name.c_str());
}

void TRoom::QualifyReactionTargets()
{
    for (TObject* object : mObjects) {
        QualifyReactionsOf(object);
        for (const auto& child : object->GetChildren()) QualifyReactionsOf(child.get());
    }
    // This room qualifies the pockets' objects itself, so their references receive the room's
    // scene name and not the pocket's.
    for (const auto& pocket : mPockets)
        for (TObject* object : pocket->GetObjects()) QualifyReactionsOf(object);
}

void TRoom::QualifyReactionsOf(TObject* object)
{
    for (RefGroups_t* list : object->EditReactions().QualifyingLists())
        for (RefGroup_t& group : *list)
            for (ObjectRef_t& ref : group) {
                // A reference that already names a scene or a pocket is left alone. For others,
                // the first pocket that has the object gives the pocket name, and the scene
                // becomes this one in any case. An object found in no pocket keeps an empty pocket
                // name. The pockets are asked without looking in the room first, so a name used in
                // both goes to the pocket.
                if (!ref.mScene.empty() || !ref.mPocket.empty()) continue;
                for (const auto& pocket : mPockets)
                    if (pocket->FindObject(ref.mObject)) {
                        ref.mPocket = pocket->GetSceneName();
                        break;
                    }
                ref.mScene = GetSceneName();
            }
}

void TRoom::FinishLoad(int value)
{
    // ReleaseImages tests the same flag the other way round, so repeated calls of either one do
    // nothing.
    if (mResourcesLoaded) return;
    TGameSpace::FinishLoad(value);
    for (const auto& pocket : mPockets)
        if (pocket->LoadsTexturesWithOwner()) pocket->FinishLoad(value);
    LoadToolImages(gToolRegistry, true, GetRootName());
    if (mGlobalTools) LoadToolImages(*mGlobalTools, false, std::string());
    for (const auto& list : mItemLists) list->LoadImages();
    // The names are looked up afresh on each load of the images. Without the clear, a room
    // released and loaded again would list its objects twice. A name that is not found is left out
    // and reported, so AllToolsTaken does not wait for it.
    mObjectsToLock.clear();
    for (const std::string& name : mObjectsToLockNames) {
        if (TObject* object = FindObject(name))
            mObjectsToLock.push_back(object);
        else
            ReportMissing("object to lock", name);
    }
}

void TRoom::ReleaseImages()
{
    if (!mResourcesLoaded) return;
    TGameSpace::ReleaseImages();
    RefreshPockets();
    for (const auto& list : mItemLists) list->FreeImages();
    // By this scene's own name: a pocket frees none of its room's tools.
    FreeToolImages(gToolRegistry, true, GetName());
    if (mGlobalTools) FreeToolImages(*mGlobalTools, false, std::string());
}

void TRoom::RefreshPockets()
{
    for (const auto& pocket : mPockets) {
        // Called directly although ReleaseImages also reaches the inner pockets: it returns early
        // for a pocket with nothing loaded, and pockets nested in that one could still hold
        // images.
        pocket->RefreshPockets();
        pocket->ReleaseImages();
    }
}

// ---------------------------------------------------------------------------------------------
// State

void TRoom::SaveState(TBaseBuffer& out)
{
    // LoadState reads in exactly this order, so a field added here must be added there at the same
    // place, and the byte count it checks must grow with it.
    TGameSpace::SaveState(out);
    out.WriteBool(mMapFlag);
    out.WriteBool(mFirstShowPending);
    out.WriteInt32(mShowCount);
    out.WriteInt32(mCurrentListIndex);
    SaveObjectsState(out);
    for (const auto& pocket : mPockets) {
        // Each pocket is written as a buffer of its own, so a pocket that reads too little or too
        // much of its record does not shift the next one.
        TBufferBin inner;
        pocket->SaveState(inner);
        out.WriteBuffer(inner);
    }
}

bool TRoom::LoadState(TBaseBuffer& in)
{
    // The objects' records come twice: both are read into the objects, and the second wins.
    const bool sceneRead = TGameSpace::LoadState(in);
    // Two flags and two int32: a stream cut before them leaves the room's own fields as they were.
    if (!sceneRead || in.GetBytesLeft() < 10) return false;
    mMapFlag = in.ReadBool();
    mFirstShowPending = in.ReadBool();
    mShowCount = in.ReadInt32();
    mCurrentListIndex = in.ReadInt32();
    bool ok = LoadObjectsState(in);
    // Records are matched to pockets by position alone, so the pockets must be in the same order
    // as when the state was saved.
    for (const auto& pocket : mPockets) {
        TBufferBin inner;
        in.ReadBuffer(inner);
        // LoadState stands before "&& ok" so that it runs even after a failure. The other way
        // round, one bad record would keep every later pocket from being read.
        ok = pocket->LoadState(inner) && ok;
    }
    return ok;
}

// ---------------------------------------------------------------------------------------------
// Lookups that an open pocket answers first

TObject* TRoom::TopObject()
{
    return mOpenPocket ? mOpenPocket->TopObject() : TGameSpace::TopObject();
}

TObject* TRoom::ObjectAt(int32_t x, int32_t y)
{
    // The open pocket's answer is final. When it has nothing at the point, the result is null and
    // the room's objects behind it are not tried.
    return mOpenPocket ? mOpenPocket->ObjectAt(x, y) : TGameSpace::ObjectAt(x, y);
}

TObject* TRoom::ObjectAt2(int32_t x, int32_t y)
{
    return mOpenPocket ? mOpenPocket->ObjectAt2(x, y) : TGameSpace::ObjectAt2(x, y);
}

bool TRoom::GetCursorAt(int32_t x, int32_t y, std::string& name)
{
    name.clear();
    if (mInputLocked) return false;
    // Here the room does get its turn: if the pocket gives no cursor name, the base lookup below
    // answers.
    if (mOpenPocket && mOpenPocket->GetCursorAt(x, y, name) && !name.empty()) return true;
    return TGameSpace::GetCursorAt(x, y, name);
}

TObject* TRoom::FindObject(const std::string& name)
{
    // The room's own objects win over those in pockets, and an earlier pocket wins over a later
    // one, when a name is used more than once.
    if (TObject* object = TGameSpace::FindObject(name)) return object;
    for (const auto& pocket : mPockets)
        if (TObject* object = pocket->FindObject(name)) return object;
    return nullptr;
}

void TRoom::RefreshObjects()
{
    TGameSpace::RefreshObjects();
    for (const auto& pocket : mPockets) pocket->RefreshObjects();
}

void TRoom::ReservedC()
{
    for (TObject* object : mObjects) object->OnRoomHook();
    for (const auto& pocket : mPockets) pocket->ReservedC();
}

void TRoom::MoveObjectsBy(float dx, float dy)
{
    if (dx != 0.0f || dy != 0.0f) TBaseRoom::MoveObjectsBy(dx, dy);
    for (const auto& pocket : mPockets) pocket->MoveObjectsBy(pocket->GetX(), pocket->GetY());
}

TGameSpace* TRoom::FindPocket(const std::string& name)
{
    // Reaches two levels down: MatchPocket tests a pocket and the pockets directly inside it. One
    // nested a level deeper is not found from here.
    for (const auto& pocket : mPockets)
        if (TRoom* found = pocket->MatchPocket(name)) return found;
    return nullptr;
}

TRoom* TRoom::MatchPocket(const std::string& name)
{
    if (GetSceneName() == name) return this;
    for (const auto& pocket : mPockets)
        if (pocket->GetSceneName() == name) return pocket.get();
    return nullptr;
}

void TRoom::SetOwnerListener(TSceneOwnerListener* owner)
{
    TGameSpace::SetOwnerListener(owner);
    for (const auto& pocket : mPockets) pocket->SetOwnerListener(owner);
}

void TRoom::AddPocket(std::unique_ptr<TRoom> pocket)
{
    if (!pocket) return;
    pocket->SetParent(this);
    // Passed on down through the pocket's own pockets, which were added to it before it had a
    // place in this room.
    pocket->SetOwnerListener(mOwner);
    mPockets.push_back(std::move(pocket));
}

// ---------------------------------------------------------------------------------------------
// Showing, hiding and closing

void TRoom::InitOnFirstShow()
{
    TGameSpace::InitOnFirstShow();
    BuildToolToOpenMiniGameTable();
    mFirstShowPending = false;
}

void TRoom::Show()
{
    TBaseRoom::Show();
    if (mOwner) {
        // Rows count from 0, so with mShowCount at 3 the third row, index 2, is used, and a frozen
        // show keeps to row 0. Shows beyond the last row change no tasks. A count of 0 would give
        // -1, which turns into the largest size_t and fails both size tests.
        const size_t row = static_cast<size_t>(mFreezeShow ? 0 : mShowCount - 1);
        if (row < mLists.mTasksShow.size()) AddTasks(mLists.mTasksShow[row], nullptr);
        if (row < mLists.mTasksShowRemove.size()) RemoveTasks(mLists.mTasksShowRemove[row], nullptr);
    }
    ChooseMusic();
    mHoverText.clear();
    if (gSceneTipWindow) ShowTip(mHintOnShow, 0.0f);
    // The host's hint switch; no host of this game turns it on.
    UpdateHintFlags(false);
}

bool TRoom::Hide()
{
    ClosePocket(true);
    // ClosePocket keeps the pointer while a pocket has a hide animation to play. The room itself
    // is going, so nothing waits for that here.
    mOpenPocket = nullptr;
    mShadow.reset();
    return TBaseRoom::Hide();
}

void TRoom::OnClosed()
{
    // A find-list scene counts as closed only once its current list is complete.
    const bool findList = IsKind(kKindFindList);
    const bool listComplete = findList && GetCurrentList() && mCurrentList->IsComplete();
    const bool closes =
        IsKind(kKindRoom + kKindPocket) || (findList && listComplete) || (IsKind(kKindMiniGame) && mMiniGameClosing);
    if (mOwner && closes) {
        RunRefGroups(0, mLists.mUnlock, mLists.mLock, mLists.mVisible, mLists.mHide, mLists.mActivate,
                     mLists.mDeactivate);
        RaiseSceneFlags(0, mLists.mFlags);
        ApplySceneStates(0, mLists.mStates);
    }
    // The completed list is recorded whether or not there is an owner, unlike the reactions above.
    if (listComplete) GetUserInfo()->AddProperty(kSceneFlagHO, mName);
    // The owner hears of the closing even when the scene did not count as closed and none of its
    // reactions ran.
    if (mOwner) mOwner->OnSceneClosed(this);
}

bool TRoom::TryClosePocket(bool flag)
{
    // With false, the innermost open pocket gets OnClosed and its parent returns true; a scene
    // above that parent sees true, closes nothing and returns false. With true, no pocket at any
    // depth gets OnClosed and the result is true. mOpenPocket is not changed here.
    if (mOpenPocket && !mOpenPocket->TryClosePocket(flag)) {
        mOpenPocket->OnClosed();
        return true;
    }
    return flag;
}

void TRoom::OpenPocket(TRoom* pocket, float x, float y)
{
    if (!pocket) return;
    // Set before Show, so whatever Show reaches already finds this pocket as the open one. Whether
    // the pocket may be opened is for the caller to check, as FollowPocketLink does.
    mOpenPocket = pocket;
    pocket->SetOpenPoint(x, y);
    pocket->SetOpened(true);
    pocket->Show();
    GetUserInfo()->AddProperty(kPropIHelpShown, kHelpWasShowPocket);
    if (pocket->WantsShadow()) EnsureShadow();
}

bool TRoom::ClosePocket(bool flag)
{
    TRoom* pocket = mOpenPocket;
    if (!pocket) return false;
    // The flag sets how far closing goes. With false, only the innermost pocket closes: its parent
    // returns true and each scene above stops here. With true, the inner call returns false each
    // time, so every open pocket closes, from the inside out, and the result is false.
    if (pocket->ClosePocket(flag)) return !flag;
    pocket->SetOpened(false);
    pocket->Hide();
    mShadow.reset();
    // A pocket with a hide animation stays the open one so that it is still updated and drawn.
    // OnShowPocketEffectorDone clears the pointer when the animation ends.
    if (!pocket->HasHideAnimation()) mOpenPocket = nullptr;
    // A pocket may close itself once the pocket inside it has closed and nothing is left to take.
    // mOpenPocket is still set here only if the inner pocket is animating, and with a scene
    // effector on it the wait is 350 ms instead of 150.
    if (IsKind(kKindPocket) && mCloseAfterAllToolsTaken && AllToolsTaken())
        PostClosePocket(mOpenPocket && mOpenPocket->GetSceneEffector() ? 350 : 150, true);
    return !flag;
}

void TRoom::EnsureShadow()
{
    // Climbs to the outermost room. If that room or this one already has a shadow, no second is
    // made, so a pocket opened inside a pocket does not darken the picture twice.
    TRoom* top = this;
    for (TGameSpace* scene = GetParent(); scene; scene = scene->GetParent())
        if (auto* room = dynamic_cast<TRoom*>(scene)) top = room;
    if (mShadow || top->mShadow) return;
    mShadow = std::make_unique<TFaderShadow>();
    mShadow->mStayDark = true;
    // Stays until ClosePocket or Hide drops it.
    mShadow->Fade(0.0f, kShadowAlpha, kShadowSeconds);
}

// Holds when each object has all its tools used, each object to lock is locked and the same is
// true of every pocket, open or not. A room with no objects, no locks and no pockets passes at
// once.
bool TRoom::AllToolsTaken()
{
    for (size_t i = mObjects.size(); i-- > 0;)
        if (!mObjects[i]->AllToolsUsed()) return false;
    for (TObject* object : mObjectsToLock)
        if (!object->IsLocked()) return false;
    for (const auto& pocket : mPockets)
        if (!pocket->AllToolsTaken()) return false;
    return true;
}

// ---------------------------------------------------------------------------------------------
// Updating and drawing

bool TRoom::Update(float dt)
{
    TBaseRoom::Update(dt);
    if (mShadow) mShadow->Update(dt);
    if (mOpenPocket) {
        mOpenPocket->Update(dt);
        // Tested again because the pocket's own update can end its hide animation, and
        // OnShowPocketEffectorDone then sets mOpenPocket to null.
        if (mOpenPocket && mOpenPocket->ReservedD()) PostClosePocket(500, false);
    }
    if (mCloseAfterAllToolsTakenUpdate && AllToolsTaken()) {
        // Cleared before the event is posted. The condition stays true on later frames, and each
        // of them would post another event.
        mCloseAfterAllToolsTakenUpdate = false;
        if (IsKind(kKindPocket))
            PostClosePocket(500, false);
        else
            PostSceneEvent(SceneEvent_t("goback", 100), false);
    }
    return false;
}

void TRoom::DrawLayer0()
{
    const bool effect = mSceneEffector && mSceneEffector->IsPlaying();
    if (effect) SetRenderOffsetScale(GetX(), GetY(), mScaleX, mScaleY);
    TBaseRoom::DrawLayer0();
    // The scale must end before the shadow and the pocket are drawn: it belongs to this room's
    // effector alone. The shadow then covers the room and lies under the pocket.
    if (effect) ResetRenderOffsetScale();
    if (mShadow) mShadow->Draw();
    if (mOpenPocket) mOpenPocket->DrawLayer0();
}

void TRoom::DrawLayer1()
{
    DrawLayer(1);
    if (mOpenPocket) mOpenPocket->DrawLayer1();
}

void TRoom::DrawOverlay()
{
    if (mHintEffect3) mHintEffect3->Draw(1.0f);
    for (const auto& pocket : mPockets) pocket->DrawOverlay();
}

// ---------------------------------------------------------------------------------------------
// Input

bool TRoom::OnMouseDown(const SceneMouseEvent_t& event)
{
    if (mInputLocked) return false;
    // A width of 0 means that there is no clipping. The right and bottom edges lie outside: with x
    // 100 and w 50, presses from 100 to 149 are accepted.
    if (mClipRect.w > 0) {
        const Rect_t& clip = mClipRect;
        if (event.mX < clip.x || event.mY < clip.y || event.mX >= clip.x + clip.w || event.mY >= clip.y + clip.h)
            return false;
    }
    mHoverText.clear();
    if (mOpenPocket) {
        const bool taken = mOpenPocket->OnMouseDown(event);
        // Asked again after the press, which may have closed the pocket.
        mHoverText = mOpenPocket ? mOpenPocket->GetHoverText() : std::string();
        if (taken) return true;
        // A press that the pocket did not take stops here: it posts an event and never reaches the
        // room's objects behind.
        PostSceneEvent(SceneEvent_t("undoneclosepocket", 100), false);
        return false;
    }
    const bool taken = TGameSpace::OnMouseDown(event);
    // Looked up after the press: the press may have deleted the object it landed on.
    UpdateHoverText(event);
    return taken;
}

bool TRoom::OnMouseMove(const SceneMouseEvent_t& event)
{
    if (mInputLocked) return false;
    return mOpenPocket ? mOpenPocket->OnMouseMove(event) : TGameSpace::OnMouseMove(event);
}

bool TRoom::OnMouseUp(const SceneMouseEvent_t& event)
{
    if (mInputLocked) return false;
    bool taken = mOpenPocket && mOpenPocket->OnMouseUp(event);
    // A release, unlike a press or a move, goes on to the room's own objects when the open pocket
    // does not take it.
    if (!taken) taken = TGameSpace::OnMouseUp(event);
    UpdateHoverText(event);
    return taken;
}

void TRoom::UpdateHoverText(const SceneMouseEvent_t& event)
{
    TObject* under = ObjectAt2(event.mX, event.mY);
    mHoverText = under ? under->GetHintText(event.mTool) : std::string();
}

// ---------------------------------------------------------------------------------------------
// Links, tools and locks

bool TRoom::OnClicked(TObject* object)
{
    if (!object) return true;
    // All the links are handed over together and FollowLinks picks one. The centre of the object
    // becomes the point that a pocket opens from.
    FollowLinks({object->GetPocketLink(), object->GetRoomLink(), object->GetRoomXoLink(), object->GetMiniGameLink(),
                 object->GetDialogLink(), object->GetDialog2Link()},
                object->GetCenterX(), object->GetCenterY());
    return true;
}

bool TRoom::OnToolApplied(TObject* object, TTool* tool, int value)
{
    if (!object) return false;
    if (mOwner) {
        mOwner->OnToolApplied(this, object, tool);
        bool keep = false;
        // With no tool in hand the owner is asked with 0 clicks.
        const int maxClicks = tool ? tool->GetMaxClicks() : 0;
        if (mOwner->CheckToolUse(maxClicks, object->GetHoldToolAfterUse(), keep)) mOwner->OnToolFollowUp(value);
    }
    // Goes the same way as the links of a click, with a set of links of its own and 0, 0 as the
    // opening point. The result is false whether or not a link was followed.
    FollowLinks({object->GetPocketAfterTool(), object->GetRoomAfterTool(), object->GetRoomXoAfterTool(),
                 object->GetMiniGameAfterTool(), object->GetDialogAfterTool(), object->GetDialogAfterTool2()},
                0.0f, 0.0f);
    return false;
}

void TRoom::FollowLinks(const Links_t& links, float x, float y)
{
    // One link at most is followed, the first that is set in this order, so an object with both a
    // pocket and a room link opens only the pocket. Pockets and rooms are dealt with at once;
    // mini-games and dialogs go through the event queue, dialogs after 300 ms.
    if (!links.mPocket.empty()) {
        FollowPocketLink(links.mPocket, x, y);
    } else if (!links.mRoom.empty()) {
        GetUserInfo()->AddProperty(kPropIHelpShown, kHelpWasEnterRoom);
        if (mOwner) mOwner->OnRoomLink(links.mRoom, this, true);
    } else if (!links.mRoomXo.empty()) {
        GetUserInfo()->AddProperty(kPropIHelpShown, kHelpWasEnterRoom);
        if (mOwner) mOwner->OnRoomXoLink(links.mRoomXo, this);
    } else if (!links.mMiniGame.empty()) {
        PostSceneEvent(SceneEvent_t("runminigame", 0, links.mMiniGame), false);
    } else if (!links.mDialog.empty()) {
        PostSceneEvent(SceneEvent_t("dialog", 300, links.mDialog), false);
    } else if (!links.mDialog2.empty()) {
        PostSceneEvent(SceneEvent_t("dialog2", 300, "personages/" + links.mDialog2), false);
    }
}

void TRoom::FollowPocketLink(const std::string& name, float x, float y)
{
    // The cast gives null for a null pointer too, so an unknown name and a scene that is not a
    // room are reported alike.
    auto* pocket = dynamic_cast<TRoom*>(FindPocket(name));
    if (!pocket) {
        ReportMissing("pocket", name);
        return;
    }
    // A pocket that is already open, or may not be opened now, is passed over without a message.
    if (!pocket->IsOpened() && pocket->CanBeOpened()) OpenPocket(pocket, x, y);
}

bool TRoom::AreToolsToCloseUsed()
{
    // Needed because the loop below would run zero times and return true, and a room without such
    // a list would close at the first tool used.
    if (mToolsToClose.empty()) return false;
    for (const std::string& name : mToolsToClose) {
        bool used = false;
        // One object that has used the tool is enough, and the inner loop stops there. Only the
        // room's own objects are asked, not those in its pockets.
        for (size_t i = mObjects.size(); i-- > 0 && !used;) used = mObjects[i]->IsToolUsed(name);
        if (!used) return false;
    }
    return true;
}

void TRoom::PostClosed()
{
    // A pocket goes by "closepocket", soon after the last tool or a little later while an inner
    // pocket is animated. Other scenes go by "goback" after 800 ms. Both are forced.
    if (IsKind(kKindPocket)) {
        const bool animated = mOpenPocket && mOpenPocket->GetSceneEffector();
        PostClosePocket(animated ? 350 : 150, true);
    } else {
        PostSceneEvent(SceneEvent_t("goback", 800), true);
    }
}

bool TRoom::OnToolEntriesUsed(const std::vector<ToolEntry_t*>& entries, TObject* object, float step)
{
    for (const ToolEntry_t* entry : entries) {
        const TTool* tool = entry ? FindTool(gToolRegistry, entry->mName) : nullptr;
        // A tool made of parts is recorded only with its last part. Null entries and names the
        // registry does not know are skipped.
        if (tool && tool->IsLastPart()) GetUserInfo()->AddProperty("T", entry->mName);
    }
    // The flag chooses between two separate rules: everything in the room taken, or just the
    // listed tools used. The owner is told afterwards in either case, and its answer is the
    // result.
    const bool done = mCloseAfterAllToolsTaken ? AllToolsTaken() : AreToolsToCloseUsed();
    if (done) PostClosed();
    return mOwner ? mOwner->OnToolEntriesUsed(entries, object, step) : false;
}

void TRoom::OnListNotify(ToolEntry_t* entry)
{
    if (mOwner) mOwner->OnListNotify(entry);
}

void TRoom::Unlock(const RefGroup_t& group)
{
    if (mOwner) mOwner->OnUnlockObjects(group);
    // Rebuilt after the owner's call, not before, so that the table is gathered from the objects
    // as that call leaves them. Lock keeps the same order.
    if (mSetToolsToOpenPocketAuto) BuildToolToOpenPocketTable();
}

void TRoom::Lock(const RefGroup_t& group)
{
    if (mOwner) mOwner->OnLockObjects(group);
    if (mSetToolsToOpenPocketAuto) BuildToolToOpenPocketTable();
}

void TRoom::BuildToolToOpenPocketTable()
{
    for (TObject* object : mObjects) {
        if (object->GetPocketLink().empty()) continue;
        auto* pocket = dynamic_cast<TRoom*>(FindPocket(object->GetPocketLink()));
        if (!pocket) continue;
        // A reference into the object, so filling it updates the object itself. It is cleared
        // first because the table is built again after each lock and unlock, and names would pile
        // up.
        std::vector<std::string>& tools = object->GetToolToOpenPocket();
        tools.clear();
        for (TObject* inside : pocket->GetObjects()) inside->CollectNeededTools(tools, true);
        // The links inside the pocket are left to the pocket, which fills the lists of its own
        // objects in the same way.
        pocket->BuildToolToOpenPocketTable();
        for (const std::string& tool : tools)
            TLog::Instance()->Debug("pocket %s toolToOpenPocket - %s", pocket->GetSceneName().c_str(), tool.c_str());
    }
}

void TRoom::BuildToolToOpenMiniGameTable()
{
    // A mini-game fills the table from the host's scenes manager; no host of this game has one,
    // and the mini-game scenes come with their own class.
}

// ---------------------------------------------------------------------------------------------
// The end of a pocket's animation

void TRoom::OnShowPocketEffectorDone(TShowPocketEffector* effector)
{
    if (!effector) return;
    // The pocket that ends is the one the effector drives; the room may have opened another since.
    TRoom* ending = nullptr;
    for (const auto& pocket : mPockets)
        if (pocket->GetSceneEffector() == effector || static_cast<DrawObject*>(pocket.get()) == effector->GetTarget())
            ending = pocket.get();
    // Must come after the search, which compares each pocket with the effector's target.
    effector->SetTarget(nullptr);
    // The end of a show animation needs nothing more. The end of a hide finishes what ClosePocket
    // began: the images are freed and the room lets go of the pocket.
    if (effector->GetMode() != TShowPocketEffector::kHide || !ending) return;
    TLog::Instance()->Debug("OnShowPocketEffectorListenerDone %s", ending->GetSceneName().c_str());
    ending->ReleaseImages();
    if (mOpenPocket == ending) mOpenPocket = nullptr;
}

// ---------------------------------------------------------------------------------------------
// Hints

bool TRoom::ShowHint()
{
    mHintAsked = true;
    // An open pocket answers alone, and the objects of the room behind it get no hint.
    if (mOpenPocket) return mOpenPocket->ShowHint();
    std::vector<TObject*> targets;
    CollectHintTargets(targets);
    if (targets.empty()) {
        if (mCanShowBackHint) ShowBackHint();
        mHintState = 0;
        // Without a place for the arrow nothing was shown.
        return mCanShowBackHint && mHintEffect1;
    }
    // The old effects must go first, since the assignments below overwrite the pointers to them.
    DeleteHintEffects();
    // Shuffles from the end: with three targets, slot 2 is swapped with one of slots 0 to 2, then
    // slot 1 with one of 0 and 1.
    for (size_t i = targets.size(); i > 1; --i) std::swap(targets[i - 1], targets[static_cast<size_t>(rand()) % i]);
    size_t pick = static_cast<size_t>(rand()) % targets.size();
    std::vector<TObject*> users;
    // users runs parallel to targets and is read with the same index, so it has to be filled after
    // the shuffle.
    FindToolTargets(targets, users);
    // Hint points are relative to the room, so its position is added to them. The position of a
    // panel slot is used as it stands.
    const Point_t origin{SaturateToInt32(GetX()), SaturateToInt32(GetY())};
    size_t panelPick = 0;
    ToolSlot_t* slot = nullptr;
    // An object paired with the target gets the second mark. Failing that, a tool slot is searched
    // for over all the targets, which may change the pick, so the target is read only after this.
    if (TObject* user = users[pick]) {
        const Point_t at = user->GetHintPoint();
        mHintEffect2 = new EffectHint(at.x + origin.x, at.y + origin.y, user);
    } else if (FindHintToolSlot(targets, panelPick, slot)) {
        // The tool a target needs lies in the host's panel: point at both.
        pick = panelPick;
        mHintEffect3 = new EffectHint(slot->mPosition.x, slot->mPosition.y, nullptr);
    }
    TObject* target = targets[pick];
    const Point_t at = target->GetHintPoint();
    mHintPoint = Point_t(at.x + origin.x, at.y + origin.y);
    mHintEffect1 = new EffectHint(mHintPoint.x, mHintPoint.y, target);
    PlaySound("hint");
    mHintState = 1;
    if (!target->GetRoomLink().empty()) {
        auto* linked = dynamic_cast<TRoom*>(FindLinkedScene(target->GetRoomLink()));
        // The marks are already up at this point. Only the state goes back to 0 when the target
        // leads to a room that has hints of its own.
        if (linked && linked->CheckHints()) mHintState = 0;
    }
    return true;
}

void TRoom::ShowBackHint()
{
    SetHintEffect(1, nullptr);
    SetHintEffect(2, nullptr);
    // Without a point of the file's own the arrow goes to the host's tool panel; with neither it has
    // nowhere to go.
    Point_t at(mBackHintX, mBackHintY);
    // Only both at 0 count as not given: x 0 with y 300 is a real point at the left edge.
    if (mBackHintX == 0 && mBackHintY == 0) {
        // Leaves mHintEffect1 unset, which is how ShowHint knows to return false.
        if (!gToolPanel) return;
        at = gToolPanel->GetPosition();
    }
    mHintEffect1 =
        new TEffectBackHint(static_cast<float>(at.x), static_cast<float>(at.y), "textures/gui/backarrow", 6.0f);
    PlaySound("hint");
}

bool TRoom::CheckHints()
{
    // Collecting targets may lead back here through linked rooms. Such a call gets false, so two
    // rooms that link to each other cannot ask without end.
    if (mHintCheckGuard) return false;
    mHintCheckGuard = true;
    std::vector<TObject*> targets;
    CollectHintTargets(targets);
    mHintCheckGuard = false;
    return !targets.empty();
}

bool TRoom::FindHintTarget()
{
    if (mHintSearchGuard) return false;
    std::vector<TRoom*> connected;
    for (const std::string& name : mConnectedRoomsForMap) {
        // Without a scenes manager no name can be looked up, and none is reported as missing.
        if (!gScenesManager) break;
        if (auto* room = dynamic_cast<TRoom*>(FindLinkedScene(name)))
            connected.push_back(room);
        else
            ReportMissing("connected room", name);
    }
    std::vector<TObject*> targets;
    CollectHintTargets(targets);
    // A room with no targets of its own answers at once, and the connected rooms are not asked.
    if (targets.empty()) return false;
    for (TObject* target : targets) {
        // A target counts for this room if it leads nowhere, or to a room that is not found or has
        // no hints. Only when every target is a way into a room with hints does the search go on
        // to the connected rooms.
        if (target->GetRoomLink().empty()) return true;
        auto* linked = dynamic_cast<TRoom*>(FindLinkedScene(target->GetRoomLink()));
        if (!linked || !linked->CheckHints()) return true;
    }
    // Raised only around the walk, so the returns above leave it down. If two rooms name each
    // other, the first asks the second, the second asks the first, and that inner call returns
    // false.
    mHintSearchGuard = true;
    bool found = false;
    for (TRoom* room : connected)
        if (room->FindHintTarget()) {
            found = true;
            break;
        }
    mHintSearchGuard = false;
    return found;
}

void TRoom::HideHints()
{
    for (TObject* object : mObjects) object->HideXoHints();
    for (const auto& pocket : mPockets) pocket->HideHints();
}

void TRoom::UpdateHintFlags(bool value)
{
    TBaseRoom::UpdateHintFlags(value);
    for (const auto& pocket : mPockets) pocket->UpdateHintFlags(value);
}
