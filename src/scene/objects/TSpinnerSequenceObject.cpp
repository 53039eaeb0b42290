/*
 * Watches the spinners among its children and compares their positions with the "correct" list on
 * each update while unlocked. On a match it runs event row 0, then locks itself, which stops later
 * updates from running the row again, and locks the spinners. Reactions can change the children or
 * destroy the panel, so the spinner list is rebuilt and the panel's life checked after them.
 */
#include "scene/objects/TSpinnerSequenceObject.h"

#include "app/TLog.h"
#include "scene/objects/PuzzleParts.h"
#include "scene/objects/TSpinnerObject.h"

bool TSpinnerSequenceObject::Load(const TiXmlElement* element, const std::string& folder)
{
    if (!TObject::Load(element, folder)) return false;
    mCorrect = ReadIntList(element, "correct");
    return true;
}

void TSpinnerSequenceObject::CollectSpinners()
{
    mSpinners.clear();
    for (const auto& child : mChildren)
        if (auto* spinner = dynamic_cast<TSpinnerObject*>(child.get())) mSpinners.push_back(spinner);
}

// A bad combination is told once, here, rather than every frame it fails to match.
void TSpinnerSequenceObject::OnLoaded()
{
    TTransparentObject::OnLoaded();
    CollectSpinners();
    if (mCorrect.size() < mSpinners.size())
        TLog::Instance()->Write("spinner_seq %s: \"correct\" lists %zu positions for %zu spinners, it never opens",
                                mName.c_str(), mCorrect.size(), mSpinners.size());
    for (size_t i = 0; i < mSpinners.size() && i < mCorrect.size(); ++i)
        CheckIndex(mCorrect[i], mSpinners[i]->GetImageCount(), mName, "\"correct\"");
}

// Too short a list never matches: the spinners it says nothing of would otherwise count as right.
bool TSpinnerSequenceObject::IsSolved() const
{
    if (mCorrect.size() < mSpinners.size()) return false;
    // GetPosition gives the outgoing picture during a turn, so a spinner turning from 0 to a
    // correct 2 reads 0 until the turn has ended.
    for (size_t i = 0; i < mSpinners.size(); ++i)
        if (mSpinners[i]->GetPosition() != mCorrect[i]) return false;
    return true;
}

bool TSpinnerSequenceObject::Update(float dt)
{
    const TObjectLifeWatch alive = mReactions.Watch();
    TTransparentObject::Update(dt);
    if (!alive.IsAlive() || mLocked) return false;
    CollectSpinners();
    if (!IsSolved()) return false;
    ApplyEventReactions(0);
    if (!alive.IsAlive()) return false;
    Lock();
    // Event row 0 may have removed children, which would leave dangling pointers in the list
    // gathered before it.
    CollectSpinners();
    for (TSpinnerObject* spinner : mSpinners) spinner->Lock();
    return false;
}
