// The executer that chooses the hint text of an object: a wrong-tool text after a refused tool, the
// locked text, the tool text until a tool was applied, the parent's text, or the object's own texts
// in turn.
#pragma once
#include <string>

#include "scene/TExecuter.h"

class TTool;

class THintExecuter : public TExecuter {
public:
    // The tool is the one in the hand, or null. Answers whether a text was given.
    virtual bool GetHintText(std::string& out, TObject* object, TTool* tool);

private:
    static std::string NextOwnHint(TObject* object);
};
