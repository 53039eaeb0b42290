// A scene object that plays a sprite-sheet animation ("anim") over its own rectangle: a fixed time
// per frame, or a time of its own for each frame when "timed", and a sound while it plays. Active
// from the start unless its scene file says otherwise; a "cadr" effector bound to it may lay out the
// strip in its place.
#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "scene/TObject.h"

class TCadrImage;

class TCadrObject : public TObject {
public:
    static constexpr int32_t kTypeId = 18;

    TCadrObject();
    ~TCadrObject() override;

    void Draw(float alphaFactor) override;  // the strip over the object's own picture and children
    bool Update(float dt) override;
    void SetPosition(float x, float y, bool moveChildren = false) override;
    int32_t GetType() const override { return kTypeId; }
    void LoadResources() override;
    void FreeResources() override;
    // False, with the object and its children as they were, for a record cut short or holding a
    // frame that is not in the strip.
    bool LoadState(TBaseBuffer& in) override;
    bool Load(const TiXmlElement* element, const std::string& folder) override;
    void SaveState(TBaseBuffer& out) override;
    // Activates an active object; its children get no after-load step of their own.
    void OnAfterLoad() override;
    void Activate(int32_t n, int32_t x, int32_t y) override;
    void Deactivate(int32_t n, int32_t x, int32_t y) override;
    TCadrImage* GetFrameImage() override { return mFrameImage.get(); }

    int32_t GetLoop() const { return mLoop; }

private:
    void PlaceFrameImage();
    void ReportStrip();  // once: what keeps the strip from playing as meant
    void ReportSheet();  // once: a sheet that is missing or too small for its frames

    std::unique_ptr<TCadrImage> mFrameImage;  // never null
    std::string mAnimSound;
    int32_t mLoop = -1;  // passes per play, -1 endless
    bool mTimed = false;
    bool mStripReported = false;
    bool mSpeedReported = false;  // a "speed" that was no time has had its line
    bool mSheetReported = false;
};
