/*
 * Keeps a pan's children in a row on its plate. LayoutPlate works out one offset per child from
 * the plate settings and the children's sizes, and PlaceWeights adds the pan's position to these
 * offsets. Moving the pan or adding a child runs the placement again, while removing a child only
 * drops the offsets, so that the next placement lays the row out anew.
 */
#include "scene/objects/TWeightPartObject.h"

#include <algorithm>
#include <cmath>

#include "app/XmlHelpers.h"

namespace {
int32_t ToInt(double value)
{
    // NaN is unequal to itself and becomes 0. The clamp keeps other values in range, because
    // casting a double that does not fit an int32_t is undefined.
    if (!(value == value)) return 0;
    return static_cast<int32_t>(std::clamp(std::trunc(value), -2147483648.0, 2147483647.0));
}
}  // namespace

bool TWeightPartObject::Load(const TiXmlElement* element, const std::string& folder)
{
    if (!TObject::Load(element, folder)) return false;
    mMaxObjects = GetXmlInt(element, "maxobj", 2);
    mPlateX = GetXmlInt(element, "platex", 0);
    mPlateY = GetXmlInt(element, "platey", 0);
    mPlateW = GetXmlInt(element, "platew", 0);
    return true;
}

float TWeightPartObject::RecomputeWeight()
{
    mTotalWeight = 0.0f;
    for (const auto& child : mChildren)
        if (child->IsVisible()) mTotalWeight += child->mTag;
    return mTotalWeight;
}

void TWeightPartObject::LayoutPlate()
{
    double widths = 0.0;
    for (const auto& child : mChildren) widths += child->GetWidth();
    // With a plate 200 wide at 10 and weights 60 and 80 wide, the row starts at 30 + 10 = 40 and
    // the second weight stands at 100. A row wider than the plate overhangs both ends about
    // equally.
    double x = std::trunc((mPlateW - widths) * 0.5) + mPlateX;
    mOffsets.clear();
    for (const auto& child : mChildren) {
        mOffsets.emplace_back(ToInt(x), ToInt(double(mPlateY) - child->GetHeight()));
        x += child->GetWidth();
    }
}

void TWeightPartObject::PlaceWeights()
{
    // Each child needs its own offset before the loop below may index by child.
    if (mOffsets.size() != mChildren.size()) LayoutPlate();
    const float left = GetX() - static_cast<float>(mTcx);
    const float top = GetY();
    for (size_t i = 0; i < mChildren.size(); ++i)
        mChildren[i]->SetPosition(left + static_cast<float>(mOffsets[i].x), top + static_cast<float>(mOffsets[i].y),
                                  false);
}

void TWeightPartObject::SetPosition(float x, float y, bool moveChildren)
{
    TObject::SetPosition(x, y, moveChildren);
    // PlaceWeights reads the position back through GetX and GetY, so it has to follow the base
    // call.
    PlaceWeights();
    if (mCover)
        mCover->SetPosition(static_cast<float>(mTcx) + x - static_cast<float>(mCover->mTcx),
                            static_cast<float>(mTcy) + y - static_cast<float>(mCover->mTcy), true);
}

void TWeightPartObject::OnSceneShow()
{
    TObject::OnSceneShow();
    LayoutPlate();
}

bool TWeightPartObject::HitTest(int32_t x, int32_t y)
{
    if (!mVisible || mAlpha <= 0.0f) return false;
    const double left = GetX();
    const double top = GetY();
    // The right and bottom edges are outside: a pan at 100 with width 50 takes 100 to 149.
    return left <= x && x < left + mWidth && top <= y && y < top + mHeight;
}

bool TWeightPartObject::HitTestTree(int32_t x, int32_t y, bool respectLock)
{
    // Stays null when the press lands on the pan itself and not on a weight.
    mHitChild = nullptr;
    for (auto it = mChildren.rbegin(); it != mChildren.rend(); ++it) {
        if (!(*it)->HitTestTree(x, y, respectLock)) continue;
        mHitChild = (*it)->GetDeepestHit();
        return true;
    }
    const double left = GetX();
    const double top = GetY();
    return left <= x && x < left + mWidth && top <= y && y < top + mHeight;
}

bool TWeightPartObject::CanAcceptTool(TTool* tool)
{
    if (TObject::CanAcceptTool(tool)) return true;
    for (const auto& child : mChildren)
        if (child->CanAcceptTool(tool)) return true;
    return false;
}

void TWeightPartObject::AddChild(TObject* child)
{
    if (!child || child == this || ContainsChild(child)) return;
    TObject::AddChild(child);
    // One more weight shifts the whole centred row, so all offsets are worked out again before
    // placing.
    LayoutPlate();
    PlaceWeights();
}

// Only a weight this pan really gave up is the caller's to own.
bool TWeightPartObject::RemoveChild(TObject* child)
{
    const bool removed = TObject::RemoveChild(child);
    if (removed) mOffsets.clear();
    return removed;
}
