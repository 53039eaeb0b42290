// The navigator beside the picture: a small panel with a point whose place, as fractions of the
// panel, sets the picture's pan. The point sits at the centre, so resetting it centres the picture.
#pragma once
#include <cstdint>

#include "gfx/DrawObject.h"
#include "gfx/StaticImage.h"

class TPaintByNumberOffsetTable;

class TPaintByNumberOffsetTableListener {
public:
    virtual ~TPaintByNumberOffsetTableListener() = default;
    // fractions: the point's x and y as shares of the panel's width and height.
    virtual void OnOffsetChanged(TPaintByNumberOffsetTable* table, float* fractions) {}
};

class TPaintByNumberOffsetTable : public DrawObject {
public:
    TPaintByNumberOffsetTable();

    void Draw(float alpha) override;
    void Reset() override;  // the point back to the centre, and the listener told
    // The panel takes the size of its background, then resets.
    void SetPosition(float x, float y, bool centered = false) override;

    TPaintByNumberOffsetTableListener* mListener = nullptr;  // not owned
    StaticImage mPoint;
    StaticImage mBack;
    int32_t mPointX = 0;  // from the panel's corner
    int32_t mPointY = 0;
};
