// One location on a travel map: it stands for the room named by its id, shows whether that room was
// ever reached, whether it is the current one, and a click travels there by the "room" link and
// closes the map. Rooms are found through the host's scenes manager; without one every location
// stays unavailable.
#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "gfx/AlphaStaticImage.h"
#include "gfx/LineMover.h"
#include "gfx/StaticImage.h"
#include "scene/TObject.h"

class TRoom;
class TSimpleTextImage;

class TMapObject : public TObject {
public:
    static constexpr int32_t kTypeId = 53;
    static constexpr int32_t kCaptionX = 15;  // the caption's place from the preview picture's
    static constexpr int32_t kCaptionY = 115;

    TMapObject();
    ~TMapObject() override;

    void Draw(float alphaFactor) override;
    bool Update(float dt) override;
    int32_t GetType() const override { return kTypeId; }
    bool OnMouseDown(const SceneMouseEvent_t& event) override;
    void LoadResources() override;
    void FreeResources() override;
    bool Load(const TiXmlElement* element, const std::string& folder) override;
    void OnSceneShow() override;
    void OnSceneHide() override;
    void SetAlpha(float alpha) override;

    bool IsCurrent() const { return mCurrent; }
    bool HasTask() const { return mHasTask; }
    bool IsUnavailable() const { return mUnavailable; }
    const TSimpleTextImage& GetCaption() const { return *mCaption; }
    const StaticImage& GetUnavailablePicture() const { return mUnavailablePicture; }
    const AlphaStaticImage& GetOutPicture() const { return mOutPicture; }

private:
    void ReadRoomState();
    void ClearFades();

    bool mCurrent = false;
    bool mHasTask = false;
    bool mUnavailable = true;
    StaticImage mCurrentPicture;
    StaticImage mTaskPicture;
    StaticImage mUnavailablePicture;
    AlphaStaticImage mOutPicture;
    AlphaStaticImage mPreviewPicture;
    float mOutTime = 0.3f;
    float mPreviewTime = 0.3f;
    int32_t mPreviewOffset = 10;
    int32_t mPreviewHomeX = 0;
    int32_t mPreviewHomeY = 0;
    LineMover_t mPreviewMover;
    std::unique_ptr<TSimpleTextImage> mCaption;
    TRoom* mMapRoom = nullptr;  // the scenes manager's; looked up again at each scene show
    bool mHidden = false;
};
