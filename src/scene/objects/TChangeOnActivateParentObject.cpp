/*
 * Polls its activation children on each update instead of being told of their changes. Update
 * compares their current indices with the list from Load and, on a match, runs the reactions. The
 * lock set afterwards is what stops the same match from firing again in the next update; if it is
 * lifted while the pictures still match, row 0 runs again.
 */
#include "scene/objects/TChangeOnActivateParentObject.h"

#include "app/TLog.h"
#include "scene/objects/PuzzleParts.h"
#include "scene/objects/TChangeOnActivateObject.h"

bool TChangeOnActivateParentObject::Load(const TiXmlElement* element, const std::string& folder)
{
    if (!TObject::Load(element, folder)) return false;
    mIndices = ReadIntList(element, "idxs");
    return true;
}

// Looked up anew each time, so that a child a reaction took away is never read.
std::vector<TChangeOnActivateObject*> TChangeOnActivateParentObject::Pictures() const
{
    std::vector<TChangeOnActivateObject*> pictures;
    for (const auto& child : mChildren)
        if (auto* picture = dynamic_cast<TChangeOnActivateObject*>(child.get())) pictures.push_back(picture);
    return pictures;
}

// Entries that no child can show make a puzzle that never fires: said once, here.
void TChangeOnActivateParentObject::OnLoaded()
{
    const std::vector<TChangeOnActivateObject*> pictures = Pictures();
    if (mIndices.size() < pictures.size())
        TLog::Instance()->Write("change on activate parent %s: \"idxs\" has %zu entries for %zu children",
                                mName.c_str(), mIndices.size(), pictures.size());
    for (size_t i = 0; i < pictures.size() && i < mIndices.size(); ++i)
        if (!CheckIndex(mIndices[i], pictures[i]->GetPictures().size(), mName, "\"idxs\"")) break;
}

bool TChangeOnActivateParentObject::ChildrenMatch() const
{
    const std::vector<TChangeOnActivateObject*> pictures = Pictures();
    // Without the empty test the loop would have nothing to refuse and would report a match.
    // Surplus entries do no harm: "1,0,2" with two children compares only 1 and 0.
    if (pictures.empty() || mIndices.size() < pictures.size()) return false;
    for (size_t i = 0; i < pictures.size(); ++i)
        if (pictures[i]->GetCurrentIndex() != mIndices[i]) return false;
    return true;
}

bool TChangeOnActivateParentObject::Update(float dt)
{
    TObject::Update(dt);
    if (mLocked || !ChildrenMatch()) return false;
    // The reactions may delete this parent, and Lock would then write to a dead object.
    const TObjectLifeWatch alive = mReactions.Watch();
    ApplyEventReactions(0);
    if (alive.IsAlive()) Lock();
    return false;
}
