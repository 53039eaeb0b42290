// A small picture of square cells that paints itself on the main menu: its cells fade in one after
// another, the finished picture holds for a while, then it paints again in a new order, for ever.
// The picture is described in a file such as "mainleft.xml": the cell images, the timing, and one
// "line" child per row whose digits 1-9 name the image of each cell (anything else is a gap).
//
// How the main menu uses it (one per side, owned by value or by unique_ptr):
//   constructor:  mPaintLeft.LoadFile("mainleft.xml");  mPaintRight.LoadFile("mainright.xml");
//   OnShow:       mPaintLeft.Start(0);  mPaintRight.Start(0);
//   Update(dt):   mPaintLeft.Update(dt);  mPaintRight.Update(dt);
//   DrawSelf:     mPaintLeft.Draw(1.0f);  mPaintRight.Draw(1.0f);   (after the background)
// The cells hold their textures from loading until the picture is destroyed.
#pragma once
#include <tinyxml.h>

#include <cstdint>
#include <string>
#include <vector>

#include "gfx/AlphaStaticImage.h"
#include "gfx/DrawObject.h"
#include "gfx/IncValue.h"

class EffectVorlinPaint : public DrawObject {
public:
    enum State : int32_t { kIdle = 0, kPainting = 1, kHolding = 2 };
    enum Order : int32_t { kLastFirst = 0, kRandom = 1, kFirstFirst = 2 };

    EffectVorlinPaint() = default;
    ~EffectVorlinPaint() override = default;

    void Draw(float alpha) override;  // every cell, row by row
    bool Update(float dt) override;   // always true: the picture never ends

    // Reads the description from a document's root element; null leaves the picture without cells.
    // Loading again replaces the cells.
    void Load(const TiXmlElement* element);
    // Loads a description file; false (logged by the loader) when it is missing or broken.
    bool LoadFile(const std::string& path);
    // Starts painting: kLastFirst from the bottom-right cell back, kRandom in a shuffled order,
    // kFirstFirst from the top-left cell on. Any other mode starts no cell.
    void Start(int32_t mode);
    bool IsPainted();  // every cell has faded in; true as well without cells

    int32_t GetState() const { return mState; }
    const std::vector<std::vector<AlphaStaticImage>>& GetLines() const { return mLines; }
    int32_t CountCells() const;

    std::vector<std::vector<AlphaStaticImage>> mLines;  // rows of cells
    int32_t mSpaceX = 0;                                // gap between neighbouring cells
    int32_t mSpaceY = 0;                                // gap between rows
    float mCellAppearTime = 0.1f;                       // seconds one cell takes to fade in
    float mCellDelayTime = 0.1f;                        // seconds between the starts of two cells
    float mPictureDelayTime = 2.0f;                     // seconds the finished picture holds
    IncValue_t mHold;                                   // the timer of the hold
    int32_t mState = kIdle;
};
