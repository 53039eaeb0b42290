/*
 * Ties a map location to the room whose scene has the same name. Each scene show reads the room's
 * state into three flags, which decide what Draw shows and whether a click may travel. The preview
 * picture leads the caption: Update copies its alpha and, while the mover runs, its position. A
 * click looks the room up again, hides the map window and sets the room link before the base class
 * handles the press.
 */
#include "scene/objects/TMapObject.h"

#include "app/XmlHelpers.h"
#include "common/Saturate.h"
#include "gfx/StaticImageXml.h"
#include "puzzle/TBoardScreens.h"
#include "scene/TRoom.h"
#include "scene/TScenesManager.h"
#include "scene/objects/ObjectTimes.h"
#include "ui/TMyWindow.h"
#include "ui/TMyWindowManager.h"
#include "ui/TSimpleTextImage.h"

TMapObject::TMapObject() : mCaption(std::make_unique<TSimpleTextImage>())
{
    mCaption->SetFont("maproomname");
    mCaption->mTextColor = Color_t{1.0f, 1.0f, 1.0f, 1.0f};
    mCaption->SetSize(174, 20);
    mCaption->SetAlpha(0.0f);
}

// Defined here, where TSimpleTextImage is complete; the header only declares it, and the
// unique_ptr needs the full type to delete it.
TMapObject::~TMapObject() = default;

bool TMapObject::Load(const TiXmlElement* element, const std::string& folder)
{
    if (!TObject::Load(element, folder)) return false;
    if (mSoundMouseEnter.empty()) mSoundMouseEnter = "mapmouseenter";
    const std::pair<const char*, StaticImage*> pictures[] = {{"cur_img", &mCurrentPicture},
                                                             {"task_img", &mTaskPicture},
                                                             {"unav_img", &mUnavailablePicture},
                                                             {"out_img", &mOutPicture},
                                                             {"prev_img", &mPreviewPicture}};
    // A picture without an element in the scene file is left as it was.
    for (const auto& [key, picture] : pictures)
        if (const TiXmlElement* child = element->FirstChildElement(key)) LoadStaticImageXml(*picture, child, folder);
    mPreviewHomeX = SaturateToInt32(mPreviewPicture.GetX());
    mPreviewHomeY = SaturateToInt32(mPreviewPicture.GetY());
    mOutTime = ReadObjectSeconds(element, "out_time", 0.3f, mName, false);
    mPreviewTime = ReadObjectSeconds(element, "prev_time", 0.3f, mName, false);
    mPreviewOffset = GetXmlInt(element, "prev_offset", 10);
    mCaption->SetTextKey("room" + mName);
    // The sum is made in 64 bits and then clamped, so an extreme position cannot overflow. A
    // preview at (40, 60) puts the caption at (55, 175).
    mCaption->SetPosition(ClampToInt32(int64_t{mPreviewHomeX} + kCaptionX),
                          ClampToInt32(int64_t{mPreviewHomeY} + kCaptionY));
    return true;
}

// The flags are set to "unavailable" first, so a missing manager, an unknown name or a scene that
// is not a TRoom all leave the location closed. A room that is found stays unavailable while its
// first show is still pending.
void TMapObject::ReadRoomState()
{
    TGameSpace* scene = gScenesManager ? gScenesManager->FindScene(mName) : nullptr;
    mMapRoom = dynamic_cast<TRoom*>(scene);
    mCurrent = false;
    mHasTask = false;
    mUnavailable = true;
    if (!mMapRoom) return;
    mCurrent = mMapRoom->GetMapFlag();
    mHasTask = mMapRoom->FindHintTarget();
    mUnavailable = mMapRoom->IsFirstShowPending();
}

void TMapObject::ClearFades()
{
    mOutPicture.SetAlpha(0.0f);
    mPreviewPicture.SetAlpha(0.0f);
    mCaption->SetAlpha(0.0f);
}

void TMapObject::OnSceneShow()
{
    TObject::OnSceneShow();
    ReadRoomState();
    mHidden = false;
    ClearFades();
}

void TMapObject::OnSceneHide()
{
    TObject::OnSceneHide();
    mHidden = true;
    ClearFades();
}

bool TMapObject::Update(float dt)
{
    TObject::Update(dt);
    mOutPicture.Update(dt);
    mPreviewPicture.Update(dt);
    // Copied after the preview picture has been stepped, so the caption has the same alpha within
    // the same update.
    mCaption->SetAlpha(mPreviewPicture.mAlpha);
    if (mPreviewMover.mActive) {
        mPreviewMover.Update(dt);
        mPreviewPicture.SetPosition(mPreviewMover.mCurrentX, mPreviewMover.mCurrentY, false);
        mCaption->SetPosition(ClampToInt32(int64_t{SaturateToInt32(mPreviewMover.mCurrentX)} + kCaptionX),
                              ClampToInt32(int64_t{SaturateToInt32(mPreviewMover.mCurrentY)} + kCaptionY));
    }
    return false;
}

void TMapObject::Draw(float alphaFactor)
{
    TObject::Draw(alphaFactor);
    if (!mVisible) return;
    // An unavailable location draws this picture over the object's own and nothing more, whatever
    // the other flags say.
    if (mUnavailable) {
        mUnavailablePicture.Draw(alphaFactor);
        return;
    }
    mOutPicture.Draw(alphaFactor);
    if (mCurrent) mCurrentPicture.Draw(alphaFactor);
}

void TMapObject::SetAlpha(float alpha)
{
    // Written as a negated range test so that NaN is refused too; a plain "below 0 or above 1"
    // test would let it through.
    if (!(alpha >= 0.0f && alpha <= 1.0f)) return;
    TObject::SetAlpha(alpha);
    mCurrentPicture.mAlpha = alpha;
    mTaskPicture.mAlpha = alpha;
    mUnavailablePicture.mAlpha = alpha;
    if (!mHidden) return;
    mOutPicture.mAlpha *= alpha;
    mPreviewPicture.mAlpha *= alpha;
}

bool TMapObject::OnMouseDown(const SceneMouseEvent_t& event)
{
    // Looked up again: the host may have let the room go since the scene was shown.
    TGameSpace* scene = gScenesManager ? gScenesManager->FindScene(mName) : nullptr;
    mMapRoom = dynamic_cast<TRoom*>(scene);
    if (!mUnavailable && mMapRoom && HitTestTree(event.mX, event.mY, false)) {
        if (TMyWindowManager* manager = TMyWindowManager::Existing())
            if (TMyWindow* map = manager->FindWindowById(MapWindowIds::kWindowId)) map->Hide();
        // The link is emptied for the current room, so a click there closes the map without naming
        // a room to go to. It has to be set before the base call below, which gets the press even
        // when the click missed.
        mRoom = mCurrent ? std::string() : mName;
    }
    return TObject::OnMouseDown(event);
}

void TMapObject::LoadResources()
{
    TObject::LoadResources();
    // The casts give the list a single pointer type; mixed StaticImage and AlphaStaticImage
    // pointers would not compile here.
    for (StaticImage* picture : {&mCurrentPicture, &mTaskPicture, &mUnavailablePicture,
                                 static_cast<StaticImage*>(&mOutPicture), static_cast<StaticImage*>(&mPreviewPicture)})
        if (!picture->GetTextureName().empty()) picture->SetTexture(picture->GetTextureName());
}

void TMapObject::FreeResources()
{
    TObject::FreeResources();
    for (StaticImage* picture : {&mCurrentPicture, &mTaskPicture, &mUnavailablePicture,
                                 static_cast<StaticImage*>(&mOutPicture), static_cast<StaticImage*>(&mPreviewPicture)})
        picture->FreeTexture();
}
