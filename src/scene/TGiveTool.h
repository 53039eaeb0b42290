// The executer of an object that hands out its tools when clicked, and goes once its clicks are spent.
#pragma once
#include "scene/TExecuter.h"

class TGiveTool : public TExecuter {
public:
    bool OnClick(TObject* object, const SceneMouseEvent_t& event) override;
};
