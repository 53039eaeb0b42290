// An invisible press area shaped by a polygon ("points": x.y pairs joined by ";"). Its rectangle is
// the polygon's bounds; with three or more points a press must also fall inside the outline.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "gfx/DrawState.h"
#include "scene/TObject.h"

class TShapeObject : public TObject {
public:
    static constexpr int32_t kTypeId = 45;

    int32_t GetType() const override { return kTypeId; }
    bool Load(const TiXmlElement* element, const std::string& folder) override;
    bool HitTest(int32_t x, int32_t y) override;

    const std::vector<Point_t>& GetPoints() const { return mPoints; }

private:
    bool InsideOutline(int64_t x, int64_t y) const;

    std::vector<Point_t> mPoints;
};
