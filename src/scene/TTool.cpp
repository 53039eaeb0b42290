/*
 * Carries an inventory tool from its XML element to its saved record: its names and pictures, how
 * much of it is collected, its power and its two effects. Load builds the name lists first and
 * sizes the picture lists from them, so LoadImages can pair the two by index. Collecting raises a
 * part count, which picks the picture to show, and marks a sub-tool by name where there is one.
 * SaveState and LoadState must keep the same order of fields.
 */
#include "scene/TTool.h"

#include <tinyxml.h>

#include <cmath>

#include "app/StringHelpers.h"
#include "app/TBaseBuffer.h"
#include "app/TLog.h"
#include "app/XmlHelpers.h"
#include "media/TSoundManager.h"
#include "scene/TToolEffect.h"
#include "scene/ToolList.h"

namespace {
std::vector<std::string> ReadList(const TiXmlElement* element, const char* name)
{
    std::vector<std::string> list;
    GetXmlStringList(element, name, ',', list);
    return list;
}

Point_t ReadPoint(const TiXmlElement* element, const char* x, const char* y)
{
    return Point_t(GetXmlInt(element, x, 0), GetXmlInt(element, y, 0));
}

void SetTextureIfNamed(StaticImage& image, const std::string& name)
{
    // An empty name is a normal case, such as a part declared without a picture; its image simply
    // keeps no texture.
    if (!name.empty()) image.SetTexture(name);
}

template <typename T> bool InRange(int32_t index, const std::vector<T>& list)
{
    return index >= 0 && static_cast<size_t>(index) < list.size();
}
}  // namespace

TTool::TTool()
{
    mPower.SetValue(1.0f);
}

TTool::~TTool()
{
    // Inside a destructor a virtual call runs this class's own FreeImages, never an override, so a
    // derived class has to free what it added itself.
    if (mImagesLoaded) FreeImages();
}

bool TTool::IsUsable() const
{
    if (mOwned) return true;
    if (!mSubTools.empty()) {
        for (const SubTool_t& sub : mSubTools)
            if (!sub.mCollected) return false;
        return true;
    }
    return mPartsCollected >= mPartsNeeded;
}

bool TTool::IsLastPart() const
{
    if (mOwned) return true;
    if (!mSubTools.empty()) return IsUsable();
    // Widened to 64 bits so that adding 1 cannot overflow the largest count. With 3 parts needed
    // and 2 collected, 3 >= 3 holds and the next part is the last.
    return static_cast<int64_t>(mPartsCollected) + 1 >= mPartsNeeded;
}

void TTool::Release()
{
    DeleteEffects();
    mPower.SetValue(0.0f);
}

void TTool::Take()
{
    PlaySoundByName(mTakeSound);
    // The old effect is destroyed before the new one is made and started. Assigning alone would
    // start the new one while the old one still lived.
    mEffect.reset();
    mState = kStateTaken;
    mEffect = StartToolEffect(mEffectName);
}

void TTool::ApplyAt(int32_t x, int32_t y, int32_t count)
{
    mApplyEffect.reset();
    mApplyEffect = StartToolEffect(mApplyEffectName);
    PlaySoundByName(mApplySound);
    mState = 0;
    TLog::Instance()->Debug("tool %s apply none", mId.c_str());
}

float TTool::ApplyPower(float power)
{
    // The sign of the power picks the direction, and fabs keeps the duration positive: a power
    // time of -2 runs for 2 seconds.
    if (power > 0.0f)
        mPower.Start(power, 0.0f, std::fabs(mPowerTime), true);
    else
        mPower.Start(0.0f, power, std::fabs(mPowerTime), true);
    if (!mEffectName.empty()) {
        mEffect.reset();
        mEffect = StartToolEffect(mEffectName);
    }
    return mPower.GetValue();
}

// The count goes up on each call, whether or not a sub-tool has the name, because a tool without
// sub-tools is judged by the count alone. Where sub-tools share a name, only the first is marked.
void TTool::CollectPart(const std::string& name)
{
    for (SubTool_t& sub : mSubTools)
        if (sub.mName == name) {
            sub.mCollected = true;
            break;
        }
    ++mPartsCollected;
}

void TTool::UncollectPart(const std::string& name)
{
    for (SubTool_t& sub : mSubTools)
        if (sub.mName == name) {
            sub.mCollected = false;
            break;
        }
}

// With a power time of 0 the power is not stepped, and the hand effect lives until it reports that
// it has finished. Otherwise whichever ends first drops it; once the power has dropped it, the
// null test on the following line skips its update.
void TTool::Update(float dt)
{
    // A tool with a power time keeps its hand effect only while the power runs.
    if (mPowerTime != 0.0f && mPower.Update(dt)) mEffect.reset();
    if (mEffect && mEffect->Update(dt)) mEffect.reset();
    if (mApplyEffect && mApplyEffect->Update(dt)) mApplyEffect.reset();
}

void TTool::DeleteEffects()
{
    mEffect.reset();
    mApplyEffect.reset();
}

void TTool::ForwardToEffectsA(float a, float b, float c, float d)
{
    if (mEffect) mEffect->ForwardA(a, b, c, d);
    if (mApplyEffect) mApplyEffect->ForwardA(a, b, c, d);
}

void TTool::ForwardToEffectsB(float a, float b, float c, float d)
{
    if (mEffect) mEffect->ForwardB(a, b, c, d);
    if (mApplyEffect) mApplyEffect->ForwardB(a, b, c, d);
}

// ---- names and pictures -----------------------------------------------------------------------

std::string TTool::GetCurrentName() const
{
    // The index can be set from outside without a check, so one out of range falls back to the
    // tool's own id.
    if (!mSingleImage && InRange(mCurrentPart, mParts)) return mParts[static_cast<size_t>(mCurrentPart)].mId;
    return mId;
}

Point_t TTool::PickPoint(const std::vector<Point_t>& points) const
{
    if (points.empty()) return Point_t();
    if (mFlyingImageNames.empty() || mSingleImage) return points.front();
    int32_t index = mCurrentImage;
    // With 3 flying names, 3 points and a current image of 4, the index becomes 2 and the third
    // point is used. With only 2 points, 2 is out of range as well and the first point answers.
    if (!InRange(index, points)) index = static_cast<int32_t>(mFlyingImageNames.size()) - 1;
    // The flying pictures may outnumber the points: the first one then stands in.
    return InRange(index, points) ? points[static_cast<size_t>(index)] : points.front();
}

Point_t TTool::GetHotSpot() const
{
    return PickPoint(mHotSpots);
}

Point_t TTool::GetHandOffset() const
{
    return PickPoint(mHandOffsets);
}

// The pointer leads into lists that Load clears and refills, so it must not be kept across a Load.
StaticImage* TTool::GetCurrentImage()
{
    if (!mFlyingImageNames.empty() && InRange(mCurrentImage, mFlyingImages))
        return &mFlyingImages[static_cast<size_t>(mCurrentImage)];
    return GetPartImage(std::string());
}

void TTool::ShowContent(const std::string& texture)
{
    if (StaticImage* picture = GetCurrentImage()) picture->SetTexture(texture);
}

StaticImage* TTool::GetPartImage(const std::string& name)
{
    // Before a part is collected this is -1: no sub-tool and no inventory image by count, so the
    // first inventory image shows.
    const int32_t last = mPartsCollected - 1;
    // A nonzero mSubPartsDraw picks the sub-tool by count, not by name: with 2 collected the
    // second in list order shows, whichever two were found. At 0 the name decides. A miss either
    // way falls through to the inventory pictures.
    if (!name.empty() || !mSubTools.empty()) {
        if (mSubPartsDraw != 0) {
            if (InRange(last, mSubTools)) return &mSubTools[static_cast<size_t>(last)].mImage2;
        } else {
            for (SubTool_t& sub : mSubTools)
                if (sub.mName == name) return &sub.mImage2;
        }
    }
    // Each collected part moves on one picture. With 3 collected but only 2 pictures, index 2 is
    // out of range and the first picture shows again.
    if (InRange(last, mInventoryImages)) return &mInventoryImages[static_cast<size_t>(last)];
    return mInventoryImages.empty() ? nullptr : &mInventoryImages.front();
}

const std::string& TTool::GetParam(int n) const
{
    if (n == 2) return mOwnPart.mParam2;
    if (n == 3) return mOwnPart.mParam3;
    // Any number other than 2 or 3 answers the first parameter.
    return mOwnPart.mParam1;
}

// ---- loading ----------------------------------------------------------------------------------

void TTool::Load(const TiXmlElement* element)
{
    if (!element) return;
    // The keys come first because the id read here names the tool in the log lines of
    // LoadSubTools.
    LoadKeys(element);
    std::string folder = GetXmlString(element, "folder");
    if (!folder.empty()) folder = "textures/tools/" + folder;
    // This must run before LoadParts: it clears the name lists and puts the tool's own points at
    // index 0, and LoadParts then appends to them. The other way round, the entries of the parts
    // would be lost.
    LoadImageNames(element, folder);
    LoadParts(element);
    mRoom = GetXmlString(element, "room");
    mToolNames = ReadList(element, "tool");
    mToolMarks.assign(mToolNames.size(), 0);
    mSubPartsDraw = GetXmlInt(element, "subpurtsdraw", 0);
    LoadSubTools(element, folder);
}

void TTool::LoadKeys(const TiXmlElement* element)
{
    mId = GetXmlString(element, "id");
    mMaxClicks = GetXmlInt(element, "maxclicks", 1);
    mAlwaysVisibleConnected = GetXmlBool(element, "alwaysvisibleconnected", false);
    mHideConnected = GetXmlBool(element, "hideconnected", true);
    mPartsNeeded = GetXmlInt(element, "parts", 1);
    mScaling = GetXmlBool(element, "scaling", true);
    mPower.SetValue(GetXmlFloat(element, "power", 1.0f));
    mPowerTime = GetXmlFloat(element, "powertime", 0.0f);
    mEffectName = GetXmlString(element, "effect");
    mApplyEffectName = GetXmlString(element, "effectapply");
    mReleaseTime = GetXmlFloat(element, "releasetime", 0.0f);
    mSpecial = GetXmlBool(element, "special", false);
    mOwnPart.mParam1 = GetXmlString(element, "param1");
    mOwnPart.mParam2 = GetXmlString(element, "param2");
    mOwnPart.mParam3 = GetXmlString(element, "param3");
    mWeight = GetXmlInt(element, "weight", 0);
    mMinY = GetXmlInt(element, "miny", kMinYDefault);
    mLoadOnStart = GetXmlBool(element, "loadonstart", false);
    mApplySound = GetXmlString(element, "sound");
    mTakeSound = GetXmlString(element, "soundtake");
    const char* reactionKeys[6] = {"rtaa", "rtar", "roaa", "roar", "aoaa", "aoar"};
    // The order of the keys fixes the index each one fills: "rtaa" goes to 0 and "roaa" to 2.
    for (int i = 0; i < 6; ++i) mReactionNames[i] = ReadList(element, reactionKeys[i]);
}

void TTool::LoadImageNames(const TiXmlElement* element, const std::string& folder)
{
    const std::string window = GetXmlString(element, "img");
    // Without a folder there is no default window picture to look for.
    mWindowImageName = !window.empty() ? folder + window : folder.empty() ? std::string() : folder + "/wnd";
    mInventoryImageNames.clear();
    // Names are joined to the folder as they stand, with no slash added. Folder "lamp" with "/a"
    // gives "textures/tools/lamp/a", while "a" gives "textures/tools/lampa".
    for (const std::string& name : ReadList(element, "imginv")) mInventoryImageNames.push_back(folder + name);
    // Keeps at least one entry, even an empty one, so that GetPartImage has a first picture to
    // fall back on after loading.
    if (mInventoryImageNames.empty()) mInventoryImageNames.push_back(folder.empty() ? std::string() : folder + "/inv");
    mFlyingImageNames.clear();
    for (const std::string& name : ReadList(element, "imgfly"))
        mFlyingImageNames.push_back(folder.empty() ? "textures/" + name : folder + name);
    mHotSpots.assign(1, ReadPoint(element, "hx", "hy"));
    mHandOffsets.assign(1, ReadPoint(element, "handx", "handy"));
}

void TTool::LoadParts(const TiXmlElement* element)
{
    mParts.clear();
    for (const TiXmlElement* child = element->FirstChildElement("tool"); child;
         child = child->NextSiblingElement("tool")) {
        ToolPart_t& part = mParts.emplace_back();
        part.mId = GetXmlString(child, "id");
        part.mParam1 = GetXmlString(child, "param1");
        part.mParam2 = GetXmlString(child, "param2");
        part.mParam3 = GetXmlString(child, "param3");
        const std::string image = GetXmlString(child, "img");
        if (!image.empty()) part.mImageName = "textures/" + image;
        part.mInventoryImageName = GetXmlString(child, "imginv");
        if (!part.mInventoryImageName.empty()) mInventoryImageNames.push_back("textures/" + part.mInventoryImageName);
        part.mFlyingImageName = GetXmlString(child, "imgfly");
        if (!part.mFlyingImageName.empty()) mFlyingImageNames.push_back("textures/" + part.mFlyingImageName);
        // Points are added even for a part without pictures. The tool's own point is at 0, so the
        // first child's is at 1.
        mHotSpots.push_back(ReadPoint(child, "hx", "hy"));
        mHandOffsets.push_back(ReadPoint(child, "handx", "handy"));
    }
    mFlyingImages.clear();
    // Clearing first makes every picture a fresh one. The sizes must equal those of the name
    // lists, since LoadImages uses one index for both.
    mFlyingImages.resize(mFlyingImageNames.size());
    mInventoryImages.clear();
    mInventoryImages.resize(mInventoryImageNames.size());
    mCurrentImage = 0;
}

void TTool::LoadSubTools(const TiXmlElement* element, const std::string& folder)
{
    mSubTools.clear();
    std::vector<std::string> records;
    // Records are split by semicolons and their fields by commas: "wick,a,b;oil,c,d" gives two
    // sub-tools, each with a name and two pictures. A record without exactly three fields is
    // logged and left out.
    SplitString(GetXmlString(element, "subtools").c_str(), ';', records);
    auto imageName = [&folder](const std::string& image) {
        return folder.empty() ? "textures/" + image : folder + image;
    };
    for (const std::string& record : records) {
        std::vector<std::string> fields;
        SplitString(record.c_str(), ',', fields);
        if (fields.size() != 3) {
            TLog::Instance()->Debug("tool %s: sub-tool record %s skipped", mId.c_str(), record.c_str());
            continue;
        }
        SubTool_t& sub = mSubTools.emplace_back();
        sub.mName = fields[0];
        sub.mImageName1 = imageName(fields[1]);
        sub.mImageName2 = imageName(fields[2]);
    }
}

void TTool::LoadImages()
{
    // Lets a tool count only once in gToolImagesLoaded, however often this is called.
    if (mImagesLoaded) return;
    for (size_t i = 0; i < mFlyingImages.size(); ++i) SetTextureIfNamed(mFlyingImages[i], mFlyingImageNames[i]);
    for (size_t i = 0; i < mInventoryImages.size(); ++i)
        SetTextureIfNamed(mInventoryImages[i], mInventoryImageNames[i]);
    for (ToolPart_t& part : mParts) SetTextureIfNamed(part.mImage, part.mImageName);
    for (SubTool_t& sub : mSubTools) {
        SetTextureIfNamed(sub.mImage1, sub.mImageName1);
        SetTextureIfNamed(sub.mImage2, sub.mImageName2);
    }
    ++gToolImagesLoaded;
    mImagesLoaded = true;
}

void TTool::FreeImages()
{
    // Without this test a second call would lower the shared count again for the same tool.
    if (!mImagesLoaded) return;
    for (StaticImage& image : mFlyingImages) image.FreeTexture();
    for (StaticImage& image : mInventoryImages) image.FreeTexture();
    for (ToolPart_t& part : mParts) part.mImage.FreeTexture();
    for (SubTool_t& sub : mSubTools) {
        sub.mImage1.FreeTexture();
        sub.mImage2.FreeTexture();
    }
    --gToolImagesLoaded;
    mImagesLoaded = false;
}

// The window picture is loaded and freed on its own: neither mImagesLoaded nor the shared count
// covers it, and FreeImages leaves it alone.
void TTool::LoadWindowImage()
{
    if (!mWindowImageName.empty()) mWindowImage.SetTexture(mWindowImageName);
}

void TTool::FreeWindowImage()
{
    if (!mWindowImageName.empty()) mWindowImage.FreeTexture();
}

// ---- saved state ------------------------------------------------------------------------------

void TTool::SaveState(TBaseBuffer& out) const
{
    out.WriteLabel("tool" + mId);
    out.WriteBool(mSingleImage);
    out.WriteInt32(mCurrentPart);
    out.WriteInt32(mPartsCollected);
    out.WriteInt32(mMaxClicks);
    out.WriteInt32(mSaved1);
    out.WriteInt32(mSaved2);
    // The flags go out with no count before them. LoadState reads as many as the tool has
    // sub-tools, so Load must have built the same list beforehand.
    for (const SubTool_t& sub : mSubTools) out.WriteBool(sub.mCollected);
    out.EndLabel();
}

bool TTool::LoadState(TBaseBuffer& in)
{
    in.ReadLabel("tool" + mId);
    mSingleImage = in.ReadBool();
    // The part and the count are held in locals and checked only after EndLabel, so a rejected
    // value still leaves the buffer past the whole record.
    const int32_t part = in.ReadInt32();
    const int32_t collected = in.ReadInt32();
    mMaxClicks = in.ReadInt32();
    mSaved1 = in.ReadInt32();
    mSaved2 = in.ReadInt32();
    for (SubTool_t& sub : mSubTools) sub.mCollected = in.ReadBool();
    in.EndLabel();
    // A record from another version of the file may name a part the tool no longer has.
    bool ok = true;
    // Part 0 is accepted even when the tool has no parts, as it is the starting value that such a
    // tool saves.
    if (part != 0 && !InRange(part, mParts)) {
        TLog::Instance()->Write("tool %s: saved part %d is out of range, the first is used", mId.c_str(), part);
        mCurrentPart = 0;
        ok = false;
    } else {
        mCurrentPart = part;
    }
    if (collected < 0) {
        TLog::Instance()->Write("tool %s: saved part count %d is out of range", mId.c_str(), collected);
        mPartsCollected = 0;
        ok = false;
    } else {
        mPartsCollected = collected;
    }
    // False means that a value was replaced; everything else in the record has still been taken
    // over.
    return ok;
}
