// The executer of a bonus find: the first click finds the object, silently, whatever its clicks say.
#pragma once
#include "scene/TExecuter.h"

class TXODoubleScoresExecuter : public TExecuter {
public:
    bool OnClick(TObject* object, const SceneMouseEvent_t& event) override;
};
