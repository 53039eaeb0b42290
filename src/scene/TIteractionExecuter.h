// The executer of an interaction: a click on an unlocked object of the current find list uses it up and tells the host.
#pragma once
#include "scene/TExecuter.h"

class TIteractionExecuter : public TExecuter {
public:
    bool OnClick(TObject* object, const SceneMouseEvent_t& event) override;
};
