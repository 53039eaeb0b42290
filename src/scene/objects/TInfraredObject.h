// An infrared object of the ghost hunt: a picture seen only where the catcher's lens overlaps it and
// the lens picture is opaque, composed afresh on every update under the lens. It flees the catcher
// at its own speed and is caught by a press with it, when it may be.
#pragma once
#include <cstdint>

#include "gfx/LineMover.h"
#include "gfx/TexturePtr.h"
#include "scene/TObject.h"

class TInfraredObject : public TObject {
public:
    static constexpr int32_t kTypeId = 23;

    bool Update(float dt) override;
    int32_t GetType() const override { return kTypeId; }
    bool OnMouseDown(const SceneMouseEvent_t& event) override;
    bool OnMouseMove(const SceneMouseEvent_t& event, bool* hoverTaken) override;
    void LoadResources() override;
    void FreeResources() override;
    bool LoadState(TBaseBuffer& in) override;
    bool Load(const TiXmlElement* element, const std::string& folder) override;
    void SaveState(TBaseBuffer& out) override;
    // Clears the composed picture; the value is not passed on.
    void PropagateD(int value) override;
    // Only the composed picture: the object's own image is never drawn as it stands.
    void DrawSelf(float alphaFactor) override;
    virtual void DrawUnderTool();

    // (x, y) is the object's corner in the lens picture.
    void SetToolMask(int32_t x, int32_t y, const TexturePtr& mask);
    void ClearToolMask();
    // The part of the image under the opaque lens, into the target; the rest transparent.
    void ComposeUnderTool(const TexturePtr& target);
    void ClearPicture(const TexturePtr& target);
    Point_t PickFleeTarget() const;

    bool IsUnderTool() const { return mUnderTool; }
    void SetUnderTool(bool under) { mUnderTool = under; }
    // Where the lens and the object overlap, in screen coordinates.
    void SetOverlap(float x, float y, float w, float h);
    bool IsCaught() const { return mCaught; }
    float GetSpeed() const { return mSpeed; }
    bool IsMaskHit() const { return mMaskHit; }
    const LineMover_t& GetMover() const { return mMover; }
    const TexturePtr& GetPicture() const { return mPicture; }

private:
    bool mUnderTool = false;
    bool mCaught = false;
    bool mCanBeCaught = true;
    float mSpeed = 0.0f;
    float mOverlapX = 0.0f;
    float mOverlapY = 0.0f;
    float mOverlapW = 0.0f;
    float mOverlapH = 0.0f;
    bool mMaskHit = false;
    LineMover_t mMover;
    int32_t mStartX = 0;
    int32_t mStartY = 0;
    int32_t mMaskOffsetX = 0;
    int32_t mMaskOffsetY = 0;
    TexturePtr mMask;
    TexturePtr mPicture;
};
