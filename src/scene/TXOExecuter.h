// The find executer: a click on an object of the current find list whose item is a find item finds it (hidden, with the
// found sound); any other click is a miss.
#pragma once
#include "scene/TExecuter.h"

class TXOExecuter : public TExecuter {
public:
    bool OnClick(TObject* object, const SceneMouseEvent_t& event) override;
};
