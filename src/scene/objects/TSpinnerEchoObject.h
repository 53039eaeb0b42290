// A picture that follows a spinner elsewhere in the room: of its "img" pictures it shows the one
// whose index is the spinner's position. The spinner is named by "objname", pockets first and
// joined by dots ("drawer.dial"), and found the first time the scene is shown.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "gfx/StaticImage.h"
#include "scene/ObjectReactions.h"
#include "scene/TObject.h"

class TSpinnerObject;

class TSpinnerEchoObject : public TObject {
public:
    static constexpr int32_t kTypeId = 74;

    void Draw(float alphaFactor) override;
    int32_t GetType() const override { return kTypeId; }
    void LoadResources() override;
    void FreeResources() override;
    bool Load(const TiXmlElement* element, const std::string& folder) override;
    void OnSceneShow() override;

    // The spinner followed; null until found, or once it is gone.
    TSpinnerObject* GetSpinner() const;
    size_t GetImageCount() const { return mImages.size(); }
    StaticImage& GetImage(size_t index) { return *mImages[index]; }

private:
    TSpinnerObject* FindSpinner() const;

    std::string mSpinnerName;
    std::vector<std::unique_ptr<StaticImage>> mImages;
    TSpinnerObject* mSpinner = nullptr;  // not owned; mSpinnerAlive says whether it still exists
    TObjectLifeWatch mSpinnerAlive;
    bool mMissingTold = false;  // a spinner not found is logged on the first show only
};
