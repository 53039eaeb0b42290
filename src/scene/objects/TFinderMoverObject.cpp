#include "scene/objects/TFinderMoverObject.h"

#include "app/StringHelpers.h"
#include "app/TBaseBuffer.h"
#include "app/XmlHelpers.h"
#include "scene/objects/TObjectRecordGuard.h"
#include "scene/objects/TTextObject.h"

bool TFinderMoverObject::Load(const TiXmlElement* element, const std::string& folder)
{
    if (!TMoverObject::Load(element, folder)) return false;
    mTextX = GetXmlInt(element, "textx", 0);
    mTextY = GetXmlInt(element, "texty", 0);
    mFindCount = GetXmlInt(element, "count", 0);
    mFoundCount = GetXmlInt(element, "curcount", 0);
    mMoveWhenComplete = GetXmlBool(element, "movewhencomplete", true);
    mAwayTime = GetXmlFloat(element, "awaytime", 1.0f);
    mAway = IncValue_t();
    // Finding moves it, not the player's clicks.
    mStepOnClick = false;
    return true;
}

// Looked up anew each time: the child may have been taken away since. The count is written into
// the first text child; the one that rides along is the first child, when it is a text.
TTextObject* TFinderMoverObject::FindCounterText(bool firstChildOnly) const
{
    for (const auto& child : mChildren) {
        if (auto* text = dynamic_cast<TTextObject*>(child.get())) return text;
        if (firstChildOnly) break;
    }
    return nullptr;
}

void TFinderMoverObject::PlaceCounterText(bool firstChildOnly)
{
    mCounterText = FindCounterText(firstChildOnly);
    if (mCounterText) mCounterText->SetPosition(GetX() + mTextX, GetY() + mTextY, true);
}

void TFinderMoverObject::ShowCount()
{
    PlaceCounterText(false);
    if (mCounterText) mCounterText->SetText(FormatString("%d/%d", mFoundCount, mFindCount));
}

void TFinderMoverObject::OnAfterLoad()
{
    TObject::OnAfterLoad();
    ShowCount();
}

bool TFinderMoverObject::Update(float dt)
{
    const bool finished = TMoverObject::Update(dt);
    PlaceCounterText(true);
    if (mMoveWhenComplete && mAway.mRunning && mAway.Update(dt)) TMoverObject::Activate(0, 0, 0);
    return finished;
}

// The finder keeps only its count: the mover's path state is left out of its record on purpose,
// and a saved game of this object type reads it so.
void TFinderMoverObject::SaveState(TBaseBuffer& out)
{
    TObject::SaveState(out);
    out.WriteInt32(mFoundCount);
}

bool TFinderMoverObject::LoadState(TBaseBuffer& in)
{
    // The object's record and the count, no path: the record SaveState writes.
    TObjectRecordGuard before(*this);
    if (!TObject::LoadState(in) || in.GetBytesLeft() < 4) {
        before.Restore();
        return false;
    }
    mFoundCount = in.ReadInt32();
    ShowCount();
    return true;
}
