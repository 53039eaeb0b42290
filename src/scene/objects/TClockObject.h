// A clock: its clock-hand children are turned by the player, one at a time, and the clock is
// solved (marked, event reactions of row 0, its click) once every hand rests on its right angle.
// With tools the hands take them through the clock, in child order when "keeporder" is set.
#pragma once
#include <cstdint>
#include <string>

#include "scene/TObject.h"

class TClockArrowObject;

class TClockObject : public TObject {
public:
    static constexpr int32_t kTypeId = 21;

    int32_t GetType() const override { return kTypeId; }
    bool OnMouseDown(const SceneMouseEvent_t& event) override;
    bool OnMouseMove(const SceneMouseEvent_t& event, bool* hoverTaken) override;
    bool OnMouseUp(const SceneMouseEvent_t& event) override;
    bool Load(const TiXmlElement* element, const std::string& folder) override;
    bool HitTestTree(int32_t x, int32_t y, bool respectLock) override;
    bool NeedsTool() override;
    bool CanAcceptTool(TTool* tool) override;

private:
    static TClockArrowObject* AsArrow(TObject* object);
    bool AllArrowsMarked() const;
    bool PressWithTool(const SceneMouseEvent_t& event, bool hit);
    bool PressWithoutTool(const SceneMouseEvent_t& event, bool hit);
    void Complete(const SceneMouseEvent_t& event);
    void ShowActiveCursor();

    bool mKeepOrder = false;
};
