// The executer of a decoy: every click on it is a miss for the host to count.
#pragma once
#include "scene/TExecuter.h"

class TXOMissExecuter : public TExecuter {
public:
    bool OnClick(TObject* object, const SceneMouseEvent_t& event) override;
};
