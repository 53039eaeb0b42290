// The host's inventory bar: a first row of ordinary tools that pages, a second row of special
// tools, and a pulse on the slot of a tool that asks for attention. This game has no host with a
// panel; the engine keeps the layout rules here.
#pragma once
#include <cstdint>
#include <vector>

#include "gfx/DrawState.h"
#include "gfx/PulseValue.h"

class TObject;
class TTool;

struct ToolSlot_t {
    TTool* mTool = nullptr;  // borrowed
    PulseValue_t mScale;
    Point_t mPosition;     // the slot's centre, where the host draws it, in scene coordinates
    bool mActive = false;  // the host switched the slot's tool on
};

class TToolPanel {
public:
    static constexpr int32_t kPulsingToolType = 1;
    static constexpr int32_t kGhostCatcherType = 3;

    explicit TToolPanel(int32_t visibleCount);

    // The panel's tools, in the order the player got them.
    void SetTools(const std::vector<TTool*>& tools) { mTools = tools; }
    const std::vector<TTool*>& GetTools() const { return mTools; }
    // A tool that asks for attention pulses its slot; any other, or none, rests at scale 1.
    void SetSlotTool(ToolSlot_t& slot, TTool* tool);
    // Ordinary tools fill the first row from the page on, special ones the second from the start;
    // with resetPage the page shows the last ordinary tools.
    void Layout(bool resetPage);
    // The slot showing the tool, first row first; null when none does.
    ToolSlot_t* FindSlot(const TTool* tool);
    ToolSlot_t* FindGhostCatcherSlot();
    // Pages the first row so it shows the tool: -1 when the panel lacks it, else its slot index.
    int32_t ScrollTo(const TTool* tool);

    // Where the host draws the panel, in scene coordinates: the anchor of a room's back arrow when the
    // room's file gives it no point of its own.
    void SetPosition(const Point_t& position) { mPosition = position; }
    const Point_t& GetPosition() const { return mPosition; }

    int32_t GetPage() const { return mPage; }
    std::vector<ToolSlot_t>& GetRow(int row) { return row == 0 ? mFirstRow : mSecondRow; }

private:
    std::vector<TTool*> mTools;
    std::vector<ToolSlot_t> mFirstRow;
    std::vector<ToolSlot_t> mSecondRow;
    int32_t mPage = 0;
    int32_t mVisibleCount = 0;
    Point_t mPosition;
};

// The host's panel, where a room's ghost catcher lies; null unless a host installs one. Not owned.
extern TToolPanel* gToolPanel;

// The first usable tool of the host's panel that one of the objects needs and accepts: that object's
// index and the slot showing the tool, the panel paged to it when it was off the page. False without
// a panel or such a tool.
bool FindHintToolSlot(const std::vector<TObject*>& objects, size_t& index, ToolSlot_t*& slot);
