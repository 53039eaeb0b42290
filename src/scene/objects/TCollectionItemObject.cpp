/*
 * Turns a click on a scene item into a collected record, points and a flight effect. Load
 * registers the object for a message named after its item id; OnMouseDown hands that same name to
 * the effect, and OnMessage tells the scenes manager once it arrives.
 */
#include "scene/objects/TCollectionItemObject.h"

#include "app/TLog.h"
#include "app/TMyMessage.h"
#include "app/TMyMessageManager.h"
#include "app/TUserInfo.h"
#include "app/XmlHelpers.h"
#include "gfx/StaticImage.h"
#include "media/TSoundManager.h"
#include "scene/TCollectionsRegistry.h"
#include "scene/TScenesManager.h"

bool TCollectionItemObject::Load(const TiXmlElement* element, const std::string& folder)
{
    if (!TObject::Load(element, folder)) return false;
    mItemId = GetXmlString(element, "iid");
    // The id must be read first, as it is part of the name: "coin" listens for
    // "CollectionEffectDonecoin".
    TMyMessageManager::Instance()->Register(this, MessageName());
    mCursor = "active";
    return true;
}

bool TCollectionItemObject::OnMouseDown(const SceneMouseEvent_t& event)
{
    const TObjectLifeWatch alive = mReactions.Watch();
    // The base click runs first, even with a tool, and may destroy the object; only a plain press
    // goes on to collect.
    if (!TObject::OnMouseDown(event) || !alive.IsAlive() || event.mTool) return false;
    CollectionItem_t* item = FindCollectionItem(mItemId);
    if (!item) return false;
    // A record collected already (by another copy of the item, or before a reload) scores nothing more.
    if (!item->mCollected) {
        item->mCollected = true;
        GetUserInfo()->AddToCounter(item->mPoints);
        PlaySoundByName("collection_item_catch");
        if (gScenesManager) {
            // The flight starts from the middle of the object.
            const int32_t x = SaturateToInt32(mX + mWidth / 2);
            const int32_t y = SaturateToInt32(mY + mHeight / 2);
            const std::string& picture = mImage ? mImage->GetTextureName() : mTextureName;
            gScenesManager->StartCollectEffect(x, y, picture, 0.5f, MessageName(), item->mPoints, mItemId);
        }
    }
    SetVisible(false);
    return true;
}

void TCollectionItemObject::OnMessage(TMyMessage* message)
{
    // The full name is compared, so messages for other item ids are passed over.
    if (message && message->GetName() == MessageName() && gScenesManager) gScenesManager->OnCollectEffectDone(mItemId);
    TMyMessageListener::OnMessage(message);
}
