// The executer of an object that hands out a tool for a click or for a tool, step by step.
#pragma once
#include "scene/TExecuter.h"

class TToolToolExecuter : public TExecuter {
public:
    bool OnClick(TObject* object, const SceneMouseEvent_t& event) override;
    bool OnTool(TObject* object, const SceneMouseEvent_t& event) override;
};
