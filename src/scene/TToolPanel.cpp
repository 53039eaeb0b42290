/*
 * Spreads the held tools over two rows of slots: ordinary tools page through the first, special
 * ones fill the second from its start. The slots are a view built by Layout from the tool list and
 * the page, so a change to either shows only after the next Layout. FindHintToolSlot matches a
 * usable tool with an object that accepts it, turning the page when that tool has no slot yet.
 */
#include "scene/TToolPanel.h"

#include <algorithm>

#include "scene/TObject.h"
#include "scene/TTool.h"

TToolPanel* gToolPanel = nullptr;

// A negative count becomes 0, since casting it to size_t would ask for an enormous row.
TToolPanel::TToolPanel(int32_t visibleCount) : mVisibleCount(std::max<int32_t>(visibleCount, 0))
{
    mFirstRow.resize(static_cast<size_t>(mVisibleCount));
    mSecondRow.resize(static_cast<size_t>(mVisibleCount));
}

void TToolPanel::SetSlotTool(ToolSlot_t& slot, TTool* tool)
{
    slot.mTool = tool;
    if (tool && tool->GetType() == kPulsingToolType) {
        slot.mScale.mRepeat = -1;
        slot.mScale.Start(1.0f, 1.05f, 1.1f, 0.5f);
    } else {
        // Slots are reused, so a pulse left by the previous tool has to be stopped and the scale
        // put back to 1.
        slot.mScale.mTween.SetValue(1.0f);
        slot.mScale.mFinished = true;
        slot.mScale.mActive = false;
    }
}

void TToolPanel::Layout(bool resetPage)
{
    std::vector<TTool*> ordinary, special;
    for (TTool* tool : mTools) (tool && tool->IsSpecial() ? special : ordinary).push_back(tool);
    const int32_t ordinaryCount = static_cast<int32_t>(ordinary.size());
    // Shows the end of the list: 7 ordinary tools in 5 slots give page 2, which shows indices 2 to
    // 6. With 3 tools the page is 0.
    if (resetPage) mPage = std::max(ordinaryCount - mVisibleCount, 0);
    for (size_t i = 0; i < mFirstRow.size(); ++i) {
        // A page scrolled to an early tool may start before the first one.
        const int64_t index = static_cast<int64_t>(mPage) + static_cast<int64_t>(i);
        SetSlotTool(mFirstRow[i], index >= 0 && index < ordinaryCount ? ordinary[static_cast<size_t>(index)] : nullptr);
    }
    for (size_t i = 0; i < mSecondRow.size(); ++i)
        SetSlotTool(mSecondRow[i], i < special.size() ? special[i] : nullptr);
}

ToolSlot_t* TToolPanel::FindSlot(const TTool* tool)
{
    if (!tool) return nullptr;
    for (auto* row : {&mFirstRow, &mSecondRow})
        for (ToolSlot_t& slot : *row)
            if (slot.mTool == tool) return &slot;
    return nullptr;
}

ToolSlot_t* TToolPanel::FindGhostCatcherSlot()
{
    for (auto* row : {&mFirstRow, &mSecondRow})
        for (ToolSlot_t& slot : *row)
            if (slot.mTool && slot.mTool->GetType() == kGhostCatcherType) return &slot;
    return nullptr;
}

int32_t TToolPanel::ScrollTo(const TTool* tool)
{
    if (!tool || std::find(mTools.begin(), mTools.end(), tool) == mTools.end()) return -1;
    for (size_t i = 0; i < mFirstRow.size(); ++i)
        if (mFirstRow[i].mTool == tool) return static_cast<int32_t>(i);
    // Special tools never page: they sit in the second row from its start.
    if (tool->IsSpecial()) {
        for (size_t i = 0; i < mSecondRow.size(); ++i)
            if (mSecondRow[i].mTool == tool) return static_cast<int32_t>(i);
        return -1;
    }
    // The page counts ordinary tools only, so the index must too.
    int32_t index = 0;
    for (const TTool* held : mTools) {
        if (held == tool) break;
        if (held && !held->IsSpecial()) ++index;
    }
    int32_t answer = 0;
    if (index < mPage) {
        mPage = index;
    } else {
        // Puts the tool in the last slot: index 6 with 5 slots gives page 2 and slot 4. A tool
        // before the page goes to slot 0 instead.
        mPage = index - mVisibleCount + 1;
        answer = mVisibleCount - 1;
    }
    Layout(false);
    return answer;
}

bool FindHintToolSlot(const std::vector<TObject*>& objects, size_t& index, ToolSlot_t*& slot)
{
    if (!gToolPanel) return false;
    // Tools are the outer loop, so the earliest held tool that fits anything wins over the
    // earliest object. The outputs are written only on success, but the page may have turned by
    // then.
    for (TTool* tool : gToolPanel->GetTools()) {
        if (!tool || !tool->IsUsable()) continue;
        for (size_t i = 0; i < objects.size(); ++i) {
            TObject* object = objects[i];
            if (!object || !object->NeedsTool() || !object->CanAcceptTool(tool)) continue;
            ToolSlot_t* shown = gToolPanel->FindSlot(tool);
            if (!shown) {
                const int32_t at = gToolPanel->ScrollTo(tool);
                // Looked up again because the number from ScrollTo does not say which row it
                // belongs to.
                shown = at < 0 ? nullptr : gToolPanel->FindSlot(tool);
            }
            if (!shown) return false;
            index = i;
            slot = shown;
            return true;
        }
    }
    return false;
}
