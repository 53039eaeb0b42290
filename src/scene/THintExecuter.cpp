/*
 * Works through the possible hint texts as a chain of early returns, so the order of the tests is
 * the order of precedence. A refused tool is dealt with before anything else, and the object's own
 * texts come last. NextOwnHint keeps its place in the object's hint index, so the turn survives
 * between calls.
 */
#include "scene/THintExecuter.h"

#include <cstdlib>

#include "scene/TObject.h"
#include "scene/TTool.h"

bool THintExecuter::GetHintText(std::string& out, TObject* object, TTool* tool)
{
    out.clear();
    if (!object) return false;
    if (object->IsToolRejected()) {
        const std::string name = tool ? tool->GetCurrentName() : std::string();
        for (const WrongToolHint_t& hint : object->GetWrongToolHints()) {
            // An entry for the right tool but without texts is passed over, so a later entry or
            // the general text can answer.
            if (hint.mTool != name || hint.mHints.empty()) continue;
            out = hint.mHints[static_cast<size_t>(rand()) % hint.mHints.size()];
            return true;
        }
        out = object->GetWrongToolText(tool);
        return !out.empty();
    }
    if (tool) return false;
    if (object->IsLocked()) {
        if (!object->GetHintsLocked().empty()) out = object->GetHintsLocked().front();
        return !out.empty();
    }
    if (!object->GetHintsTool().empty() && !object->WasToolApplied()) {
        out = object->GetHintsTool().front();
        return true;
    }
    if (object->GetHints().empty()) {
        if (object->AsksParentForHint() && object->GetParent()) out = object->GetParent()->GetHintText(tool);
        return !out.empty();
    }
    out = NextOwnHint(object);
    return true;
}

// Text 1 first, then texts 2 to n over and over.
std::string THintExecuter::NextOwnHint(TObject* object)
{
    const auto& hints = object->GetHints();
    const int32_t count = static_cast<int32_t>(hints.size());
    int32_t index = object->GetHintIndex();
    // With three texts the index runs 0, 1, 2, 1, 2.
    if (index < 0 || index >= count) index = count > 1 ? 1 : 0;
    const std::string text = hints[static_cast<size_t>(index)];
    int32_t next = index + 1;
    if (next >= count) next = count > 1 ? 1 : 0;
    object->SetHintIndex(next);
    return text;
}
