/*
 * Works out a ghost's flight in separate steps: whether the event holds the right tool, where to
 * land, and how long the straight line there takes. PickTarget chooses the point and Start hands
 * the line to the mover, with a speed the caller supplies; SceneSpeed gives a usable factor for
 * it.
 */
#include "scene/objects/GhostFlight.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "app/AppGlobals.h"
#include "app/TPlatform.h"
#include "scene/SceneMouseEvent.h"
#include "scene/TScenesManager.h"
#include "scene/TTool.h"

namespace GhostFlight {
namespace {
constexpr float kSecondsPerUnit = 0.002f;

// low + a random draw below (high - low); an empty range answers low rather than dividing by nothing.
int32_t RandomBetween(int32_t low, int32_t high)
{
    if (high <= low) return low;
    // The span is taken in 64 bits because high - low can exceed the int range. The high end
    // itself is never drawn.
    const int64_t span = static_cast<int64_t>(high) - low;
    return static_cast<int32_t>(low + static_cast<int64_t>(rand()) % span);
}
}  // namespace

bool HoldsCatcher(const SceneMouseEvent_t& event, const std::vector<std::string>& neededTools)
{
    // The empty check must precede front(), which is undefined on an empty vector.
    return event.mTool && !neededTools.empty() && event.mTool->GetCurrentName() == neededTools.front();
}

Point_t PickTarget(int32_t startX, int32_t startY, int32_t width, int32_t height)
{
    // The virtual size stands in when the mode index lies outside the mode list.
    int32_t screenWidth = gVirtualWidth, screenHeight = gVirtualHeight;
    if (gScreenModeIndex >= 0 && static_cast<size_t>(gScreenModeIndex) < gScreenModes.size()) {
        screenWidth = gScreenModes[static_cast<size_t>(gScreenModeIndex)].width;
        screenHeight = gScreenModes[static_cast<size_t>(gScreenModeIndex)].height;
    }
    // In 64 bits: start points come from scene files and may lie anywhere in the int range.
    auto clamp32 = [](int64_t v) { return static_cast<int32_t>(std::clamp<int64_t>(v, INT32_MIN, INT32_MAX)); };
    const int32_t lowX = clamp32(std::max<int64_t>(0, int64_t{startX} - kFleeRange));
    const int32_t highX = clamp32(std::min<int64_t>(int64_t{startX} + kFleeRange, int64_t{screenWidth} - width));
    const int32_t lowY = clamp32(std::max<int64_t>(0, int64_t{startY} - kFleeRange));
    // With startY 500, height 60 and a screen 600 high, lowY is 300 and highY is the smaller of
    // 700 and 480, so y falls in 300 to 479.
    const int32_t highY =
        clamp32(std::min<int64_t>(int64_t{startY} + kFleeRange, int64_t{screenHeight} - 2 * int64_t{height}));
    const int32_t y = RandomBetween(lowY, highY);
    const int32_t x = RandomBetween(lowX, highX);
    return Point_t(x, y);
}

void Start(LineMover_t& mover, int32_t x, int32_t y, Point_t target, float speed)
{
    // Written as a negated test so that NaN is turned away too.
    if (!(speed > 0.0f) || !std::isfinite(speed)) return;
    const double dx = static_cast<double>(target.x) - x, dy = static_cast<double>(target.y) - y;
    // A flight of 300 across and 400 down is 500 units long; at speed 2 it takes 500 / 2 * 0.002 =
    // 0.5 seconds.
    const float seconds = static_cast<float>(std::sqrt(dx * dx + dy * dy) / speed * kSecondsPerUnit);
    mover.MoveTo(static_cast<float>(x), static_cast<float>(y), static_cast<float>(target.x),
                 static_cast<float>(target.y), seconds, 0.0f, 0, false);
}

float SceneSpeed()
{
    const float factor = gScenesManager ? gScenesManager->GetSpeedFactor() : 1.0f;
    return factor > 0.0f && std::isfinite(factor) ? factor : 1.0f;
}
}  // namespace GhostFlight
