// An object that needs several tools, one for each child part: a tool used on it goes to the child
// whose "tool" list names it. Once every such child has had its tool, the object applies the last
// tool to itself and runs its own tool reactions. With "group" it routes presses to its children.
#pragma once
#include <cstdint>
#include <string>

#include "scene/TObject.h"

class TMultyToolObject : public TObject {
public:
    bool OnMouseDown(const SceneMouseEvent_t& event) override;
    bool OnMouseMove(const SceneMouseEvent_t& event, bool* hoverTaken) override;
    bool OnMouseUp(const SceneMouseEvent_t& event) override;
    bool OnInputOther(const SceneMouseEvent_t& event) override;
    bool LoadState(TBaseBuffer& in) override;
    bool Load(const TiXmlElement* element, const std::string& folder) override;
    void SaveState(TBaseBuffer& out) override;
    void ResetState() override;
    bool NeedsTool() override;
    bool CanAcceptTool(TTool* tool) override;
    bool GetMarkFlag() override { return AllDone(); }

    // The first child still waiting for the named tool; with "checkcoords" only one under the point.
    TObject* FindToolTarget(const std::string& name, int32_t x, int32_t y);
    bool AllDone();

    // The object itself, else its children in order; with keepOrder the tool must fit the first
    // child that still waits for one. The weighing scale takes tools by the same rule.
    static bool TreeAcceptsTool(TObject& object, TTool* tool, bool keepOrder);

    bool IsDone() const { return mDone; }

private:
    bool mDone = false;
    bool mKeepOrder = false;
    bool mCheckCoords = false;
    bool mGroup = false;
};
