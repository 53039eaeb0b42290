/*
 * Runs a room that is shown on top of another one, from its settings to its opening and closing
 * animation. FitToBoxObject stores the base rectangle, and FinishLoad later derives the working
 * one from it. SetOpenPoint has to come before Show, which loads the images, drops the last
 * animation, and then starts the parent's zoom and the pocket's own growth. Hide shrinks the
 * pocket towards the same start point and names the parent room as the listener for the end of it.
 */
#include "scene/TPocket.h"

#include <algorithm>
#include <cmath>

#include "app/AppGlobals.h"
#include "app/Renderer.h"
#include "app/TLog.h"
#include "app/TPlatform.h"
#include "app/TUserInfo.h"
#include "app/XmlHelpers.h"
#include "scene/TEffectorsFactory.h"
#include "scene/TObject.h"
#include "scene/TShowPocketEffector.h"

TPocket::TPocket()
{
    mCanShowBackHint = false;
}

void TPocket::LoadCommon(const TiXmlElement* common)
{
    TRoom::LoadCommon(common);
    if (!common) return;
    mShowSound = GetXmlString(common, "showsound", "showpocket");
    mHideSound = GetXmlString(common, "hidesound", "hidepocket");
    mLoadTexturesWithOwner = GetXmlBool(common, "loadtexturesonloadowner", mLoadTexturesWithOwner);
    std::vector<std::string> toolsToClose;
    GetXmlStringList(common, "toolstoclosepocket", ',', toolsToClose);
    SetToolsToClose(toolsToClose);
    mBoxObject = GetXmlString(common, "boxobj", "");
    mBackImageX = GetXmlInt(common, "backimagex", mBackImageX);
    mBackImageY = GetXmlInt(common, "backimagey", mBackImageY);
    // The animations need a TShowPocketEffector in this place; with another kind or none, PopOut
    // and StartShrinking return without doing anything.
    if (TEffectorsFactory* factory = TEffectorsFactory::Existing())
        if (GetXmlBool(common, "alloweffectorshow", true))
            SetSceneEffector(factory->Create(GetXmlString(common, "effector", "showpocket")));
    mActivateShadow = GetXmlBool(common, "activateshadow", mActivateShadow);
    mFrameName = GetXmlString(common, "frame", "");
    mLoadedStartX = GetXmlFloat(common, "startx", kUnset);
    mLoadedStartY = GetXmlFloat(common, "starty", kUnset);
    mStartX = mLoadedStartX;
    mStartY = mLoadedStartY;
    if (mFrameName.empty()) {
        mBackImage.SetVisible(false);
    } else {
        const int32_t frameY = GetXmlInt(common, "framey", 0);
        const int32_t frameX = GetXmlInt(common, "framex", 0);
        mBackImage.SetVisible(true);
        mBackImage.SetPosition(static_cast<float>(frameX), static_cast<float>(frameY));
    }
    // A time of 0 or less turns an animation off: this one covers ZoomParent and PopOut, the next
    // one StartShrinking.
    mAppearTime = GetXmlFloat(common, "appeartime", 0.3f);
    mDisappearTime = GetXmlFloat(common, "disappeartime", 0.3f);
}

void TPocket::FitToBoxObject()
{
    // With no box named, the first object serves, and its name is stored, so GetBoxObjectName
    // reports it from then on.
    if (mBoxObject.empty() && !mObjects.empty()) mBoxObject = mObjects.front()->mName;
    if (!mBoxObject.empty()) {
        if (TObject* box = FindObject(mBoxObject)) {
            const Rect_t r = box->GetRect();
            // A 0 counts as not given, one field at a time: a loaded 0,0,400,0 over a box at 50,60
            // of 300 by 200 becomes 50,60,400,200.
            if (mRect.x == 0) mRect.x = r.x;
            if (mRect.y == 0) mRect.y = r.y;
            if (mRect.w == 0) mRect.w = r.w;
            if (mRect.h == 0) mRect.h = r.h;
        } else {
            ReportMissing("box object", mBoxObject);
        }
    }
    // ComputeRect starts from this copy each time, so repeated openings do not build on an earlier
    // result.
    mSavedRect = mRect;
}

void TPocket::ComputeRect()
{
    mRect = mSavedRect;
    Rect_t all;
    for (TObject* object : mObjects) {
        if (!object->IsVisible()) continue;
        const Rect_t r = object->GetRect();
        // A width of 0 marks the union as still empty, so the first visible object's rectangle is
        // taken whole and not united with the empty starting value.
        all = all.w == 0 ? r : TObject::RectUnion(all, r);
    }
    if (mRect.x == 0) mRect.x = all.x;
    if (mRect.y == 0) mRect.y = all.y;
    if (mRect.w == 0) mRect.w = all.w;
    if (mRect.h == 0) mRect.h = all.h;
}

void TPocket::PlacePanel(const TiXmlElement* element)
{
    // The host's interface panel would move to the pocket's corner; no host of this game has one.
}

// Searches this pocket and the ones directly in it, no deeper. The result stays owned by its
// holder.
TRoom* TPocket::MatchPocket(const std::string& name)
{
    if (GetSceneName() == name) return this;
    for (const auto& pocket : mPockets)
        if (pocket->GetSceneName() == name) return pocket.get();
    return nullptr;
}

TRoom* TPocket::GetParentRoom() const
{
    return dynamic_cast<TRoom*>(GetParent());
}

// Index and count both go to the parent room or both stay here, so an index below GetEffectorCount
// refers to the list this method reads.
TEffector* TPocket::GetEffector(int index)
{
    TRoom* parent = GetParentRoom();
    return parent ? parent->GetEffector(index) : TRoom::GetEffector(index);
}

int TPocket::GetEffectorCount()
{
    TRoom* parent = GetParentRoom();
    return parent ? parent->GetEffectorCount() : TRoom::GetEffectorCount();
}

void TPocket::MoveObjectsBy(float dx, float dy)
{
    // Its own objects only: a pocket does not pass the move on to its pockets as a room does.
    TBaseRoom::MoveObjectsBy(dx, dy);
}

// Works from the loaded values, so the point of one opening does not stick for the next. Each axis
// is decided alone: a file with startx 100 and no starty, opened at 300,200, starts at 100,200.
void TPocket::SetOpenPoint(float x, float y)
{
    mStartX = mLoadedStartX == kUnset ? x : mLoadedStartX;
    mStartY = mLoadedStartY == kUnset ? y : mLoadedStartY;
}

// ---------------------------------------------------------------------------------------------
// Images

void TPocket::FinishLoad(int value)
{
    TRoom::FinishLoad(value);
    // Show comes through here on each opening, so the texture is fetched only when it is missing,
    // as after ReleaseImages.
    if (!mFrameName.empty() && !mBackImage.GetTexture()) mBackImage.SetTexture(mFrameName);
    ComputeRect();
}

void TPocket::ReleaseImages()
{
    TRoom::ReleaseImages();
    mBackImage.FreeTexture();
}

// ---------------------------------------------------------------------------------------------
// Opening and closing

TShowPocketEffector* TPocket::GetShowEffector() const
{
    return dynamic_cast<TShowPocketEffector*>(mSceneEffector);
}

bool TPocket::HasHideAnimation() const
{
    // Only a show-pocket effector reports the end of the shrinking; with any other the pocket
    // would stay its room's open pocket for ever.
    return GetShowEffector() && mDisappearTime > 0.0f;
}

float TPocket::StartYForEffector() const
{
    return gRenderer && gRenderer->mIsDirect3D ? mStartY : -mStartY;
}

// On an axis of 1000 pixels a start of 750 gives a distance of -250, so the offset is -250 and the
// zoom 4; a start of 400 gives offset 0 and zoom 1.
float TPocket::ParentZoom(int32_t screenSize, float start, int32_t& offset)
{
    const double distance = std::trunc(static_cast<double>(screenSize) * 0.5 - static_cast<double>(start));
    // The lower bound keeps a huge start value from overflowing the cast to int32_t. Truncation
    // can also give 0 just past the centre, which the next line catches before the division.
    offset = distance < 0.0 ? static_cast<int32_t>(std::max(distance, static_cast<double>(INT32_MIN))) : 0;
    if (offset == 0) return 1.0f;
    return static_cast<float>(std::fabs(static_cast<double>(screenSize) / offset));
}

void TPocket::Show()
{
    // Has to come first: it brings back released images and recomputes mRect, whose corner is used
    // below.
    FinishLoad(0);
    TRoom::Show();
    // Shown again, the pocket starts from full size, whatever its last shrinking left behind; that
    // shrinking no longer tells the room anything.
    if (TShowPocketEffector* effector = GetShowEffector()) {
        effector->SetShowListener(nullptr);
        effector->SetTarget(nullptr);
    }
    SetScale(1.0f, 1.0f);
    SetPosition(0.0f, 0.0f);
    // Shown without an opening point: it grows where it stands.
    if (mStartX == kUnset) mStartX = static_cast<float>(mRect.x);
    if (mStartY == kUnset) mStartY = static_cast<float>(mRect.y);
    // PopOut must come second, because ZoomParent also sets this pocket's scale and position, and
    // PopOut replaces them with the values its growth begins from.
    ZoomParent();
    PopOut();
}

void TPocket::ZoomParent()
{
    TRoom* parent = GetParentRoom();
    if (!parent || !parent->IsKind(kKindRoom + 16) || mAppearTime <= 0.0f) return;
    auto* effector = dynamic_cast<TShowPocketEffector*>(parent->GetSceneEffector());
    if (!effector) return;
    int32_t ox = 0, oy = 0;
    const float scaleX = ParentZoom(GetScreenWidth(), mStartX, ox);
    const float scaleY = ParentZoom(GetScreenHeight(), mStartY, oy);
    effector->SetFromPoint(0.0f, 0.0f);
    effector->SetToPoint(static_cast<float>(ox), static_cast<float>(oy));
    effector->SetStartScale(1.0f, 1.0f);
    effector->SetEndScale(scaleX, scaleY);
    effector->SetTime(mAppearTime);
    effector->Start();
    effector->SetTarget(parent);
    effector->SetMode(TShowPocketEffector::kShow);
    // Nobody waits for the end of the zoom, and a listener left from an earlier run would be told
    // of it.
    effector->SetShowListener(nullptr);
    SetScale(scaleX, scaleY);
    SetPosition(0.0f, 0.0f);
}

void TPocket::PopOut()
{
    TShowPocketEffector* effector = GetShowEffector();
    if (!effector || mAppearTime <= 0.0f) return;
    effector->SetFromPoint(mStartX, StartYForEffector());
    effector->SetToPoint(static_cast<float>(mRect.x), static_cast<float>(mRect.y));
    effector->SetStartScale(kPopOutScale, kPopOutScale);
    effector->SetEndScale(1.0f, 1.0f);
    effector->SetTime(mAppearTime);
    effector->Start();
    effector->SetTarget(this);
    effector->SetMode(TShowPocketEffector::kShow);
    effector->SetShowListener(nullptr);
    SetScale(kPopOutScale, kPopOutScale);
    SetPosition(mStartX, mStartY);
}

void TPocket::StartShrinking()
{
    TShowPocketEffector* effector = GetShowEffector();
    if (!effector || mDisappearTime <= 0.0f) return;
    effector->SetMode(TShowPocketEffector::kHide);
    effector->SetFromPoint(GetX(), -GetY());
    // Testing for kUnset keeps that huge placeholder out of the effector; the pocket then shrinks
    // towards 0 on that axis.
    effector->SetToPoint(mStartX == kUnset ? 0.0f : mStartX, mStartY == kUnset ? 0.0f : StartYForEffector());
    effector->SetStartScale(1.0f, 1.0f);
    effector->SetEndScale(kPopOutScale, kPopOutScale);
    effector->SetTime(mDisappearTime);
    effector->Start();
    effector->SetTarget(this);
    // Set only for shrinking, so the room hears of no other animation's end. It is null when the
    // parent is not a room.
    effector->SetShowListener(GetParentRoom());
}

bool TPocket::Hide()
{
    StartShrinking();
    const bool answer = TRoom::Hide();
    GetUserInfo()->AddProperty("PH", ProfileName());
    return answer;
}

void TPocket::OnClosed()
{
    TRoom::OnClosed();
    // A pocket runs its close lists whether or not a host listens.
    RunRefGroups(0, mLists.mUnlock, mLists.mLock, mLists.mVisible, mLists.mHide, mLists.mActivate, mLists.mDeactivate);
    RaiseSceneFlags(0, mLists.mFlags);
    ApplySceneStates(0, mLists.mStates);
    GetUserInfo()->AddProperty("PD", ProfileName());
}

// A pocket "safe" in a room "hall" gives "hall.safe"; without a parent the result is ".safe".
std::string TPocket::ProfileName() const
{
    const TGameSpace* parent = GetParent();
    return (parent ? parent->GetSceneName() : std::string()) + "." + GetSceneName();
}

// ---------------------------------------------------------------------------------------------
// Drawing and input

void TPocket::DrawLayer0()
{
    TRoom::DrawLayer0();
    if (mBackImage.IsVisible()) mBackImage.Draw(1.0f);
    DrawLayer(3);
}

bool TPocket::OnMouseDown(const SceneMouseEvent_t& event)
{
    mHoverText.clear();
    return TRoom::OnMouseDown(event);
}

// The rectangle test comes first even for a nested open pocket, which then gets the move in place
// of this pocket's own objects.
bool TPocket::OnMouseMove(const SceneMouseEvent_t& event)
{
    if (mInputLocked || !ContainsPoint(event.mX, event.mY)) return false;
    // The room's pass, but only inside the pocket's rectangle, and never answering taken.
    if (mOpenPocket)
        mOpenPocket->OnMouseMove(event);
    else
        TGameSpace::OnMouseMove(event);
    return false;
}
