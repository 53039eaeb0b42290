// A collectable item in a scene: a click marks its registry record collected, gives its points to
// the player's counter, starts the host's flight to the collections panel and hides the object.
#pragma once
#include <cstdint>
#include <string>

#include "app/TMyMessageListener.h"
#include "scene/TObject.h"

class TCollectionItemObject : public TObject, public TMyMessageListener {
public:
    static constexpr int32_t kTypeId = 64;
    static constexpr const char* kEffectDoneMessage = "CollectionEffectDone";

    int32_t GetType() const override { return kTypeId; }
    bool OnMouseDown(const SceneMouseEvent_t& event) override;
    bool Load(const TiXmlElement* element, const std::string& folder) override;
    void OnMessage(TMyMessage* message) override;
    std::string GetListenerName() override { return "collection_item"; }

private:
    std::string MessageName() const { return kEffectDoneMessage + mItemId; }

    std::string mItemId;
};
