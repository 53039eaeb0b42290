// A group that is found once every member has been: from then on each press on it runs its event
// reactions of row 0.
#pragma once
#include "scene/objects/TGroupObject.h"

class TFoudedGroupObject : public TGroupObject {
public:
    bool OnMouseDown(const SceneMouseEvent_t& event) override;

private:
    bool AllMembersUsedUp() const;
};
