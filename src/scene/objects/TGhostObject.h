// A ghost of the ghost hunt: an alpha clip seen only through the catcher's lens, where the lens
// picture is transparent. It flees the catcher when hovered and is caught by a press with it.
// The room steps it, and hands it the lens as its mask, only while the lens overlaps it.
#pragma once
#include <cstdint>

#include "gfx/LineMover.h"
#include "gfx/TexturePtr.h"
#include "scene/objects/TVideoObject.h"

class TGhostObject : public TVideoObject {
public:
    static constexpr int32_t kTypeId = 22;

    bool Update(float dt) override;
    int32_t GetType() const override { return kTypeId; }
    bool OnMouseDown(const SceneMouseEvent_t& event) override;
    bool OnMouseMove(const SceneMouseEvent_t& event, bool* hoverTaken) override;
    // A caught ghost opens no clip.
    void LoadResources() override;
    bool LoadState(TBaseBuffer& in) override;
    bool Load(const TiXmlElement* element, const std::string& folder) override;
    void SaveState(TBaseBuffer& out) override;
    // Only under the lens, and only where the lens let some of the frame through.
    void DrawFrame() override;

    // (x, y) is the ghost's corner in the lens picture.
    void SetToolMask(int32_t x, int32_t y, const TexturePtr& mask);
    void ClearToolMask();
    Point_t PickFleeTarget() const;

    bool IsUnderTool() const { return mUnderTool; }
    void SetUnderTool(bool under) { mUnderTool = under; }
    bool IsCaught() const { return mCaught; }
    const LineMover_t& GetMover() const { return mMover; }

private:
    bool mUnderTool = false;
    bool mCaught = false;
    LineMover_t mMover;
    int32_t mStartX = 0;
    int32_t mStartY = 0;
};
