// The executer of an object that hands out its tools once a tool is applied to it.
#pragma once
#include "scene/TExecuter.h"

class TGiveToolAfterTool : public TExecuter {
public:
    bool OnTool(TObject* object, const SceneMouseEvent_t& event) override;
};
