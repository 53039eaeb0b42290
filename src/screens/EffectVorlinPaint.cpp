/*
 * Builds a picture from rows of digits, each digit choosing a cell's image, and fades the cells in
 * one after another. Load makes the cells and leaves them idle until Start gives each one a delay
 * and a fade. Update then steps the cells until all have finished, holds the picture for a while
 * and starts again in an order drawn at random, so a started picture keeps repeating until the
 * next Load.
 */
#include "screens/EffectVorlinPaint.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "app/TLog.h"
#include "app/XmlHelpers.h"

namespace {
// The C library's generator, so that the orders follow the one sequence the game's effects share.
struct RandSource {
    using result_type = unsigned int;
    // std::shuffle needs these bounds and an unsigned result type from its generator.
    static constexpr result_type min() { return 0; }
    static constexpr result_type max() { return RAND_MAX; }
    result_type operator()() { return static_cast<result_type>(rand()); }
};
}  // namespace

void EffectVorlinPaint::Draw(float alpha)
{
    for (std::vector<AlphaStaticImage>& line : mLines)
        for (AlphaStaticImage& cell : line) cell.Draw(alpha);
}

void EffectVorlinPaint::Load(const TiXmlElement* element)
{
    // Cleared before the null check, so a missing element leaves an empty, idle picture and not
    // the previous one.
    mLines.clear();
    mState = kIdle;
    if (!element) return;
    std::vector<std::string> names;
    GetXmlStringList(element, "images", ';', names);
    SetPosition(static_cast<float>(GetXmlInt(element, "x", 0)), static_cast<float>(GetXmlInt(element, "y", 0)));
    mSpaceX = GetXmlInt(element, "spacex", 0);
    mSpaceY = GetXmlInt(element, "spacey", 0);
    mCellAppearTime = GetXmlFloat(element, "cellappeartime", 0.1f);
    mCellDelayTime = GetXmlFloat(element, "celldelaytime", 0.1f);
    mPictureDelayTime = GetXmlFloat(element, "picturedelaytime", 2.0f);

    std::vector<AlphaStaticImage> images(names.size());
    for (size_t i = 0; i < names.size(); ++i) images[i].SetTexture(names[i]);
    if (images.empty()) return;
    // The first image sets the grid step for all cells, whatever the size of the others. At 40
    // wide and a "spacex" of 2, the columns start at 0, 42 and 84.
    const int32_t cellWidth = images[0].GetWidth();
    const int32_t cellHeight = images[0].GetHeight();

    std::vector<const TiXmlElement*> rows;
    GetXmlChildren(element, "line", rows);
    mLines.resize(rows.size());
    bool reported = false;
    int32_t offsetY = 0;
    for (size_t r = 0; r < rows.size(); ++r) {
        const std::string text = GetXmlString(rows[r], "line", "");
        int32_t offsetX = 0;
        for (char c : text) {
            // Other characters, 0 included, give a gap that still takes up a column: in "102" the
            // second image stands in the third column.
            const int32_t value = (c >= '1' && c <= '9') ? c - '0' : 0;
            if (value > static_cast<int32_t>(images.size())) {
                // A digit past the image list has nothing to show: a gap, and one line in the log.
                if (!reported)
                    TLog::Instance()->Write("paint picture: cell image %d of %d in row %d is not listed", value,
                                            static_cast<int>(images.size()), static_cast<int>(r));
                reported = true;
            } else if (value > 0) {
                AlphaStaticImage& cell = mLines[r].emplace_back();
                cell.ShareTexture(images[static_cast<size_t>(value - 1)]);
                cell.mTextureName = images[static_cast<size_t>(value - 1)].mTextureName;
                cell.SetPosition(mX + static_cast<float>(offsetX), mY + static_cast<float>(offsetY));
            }
            offsetX += mSpaceX + cellWidth;
        }
        offsetY += mSpaceY + cellHeight;
    }
}

bool EffectVorlinPaint::LoadFile(const std::string& path)
{
    const TiXmlElement* root = LoadXmlFile(path);
    Load(root);
    // The root belongs to the loaded document, so Load must be done with it before the document is
    // freed.
    FreeXmlFile();
    return root != nullptr;
}

int32_t EffectVorlinPaint::CountCells() const
{
    size_t count = 0;
    for (const std::vector<AlphaStaticImage>& line : mLines) count += line.size();
    return static_cast<int32_t>(count);
}

void EffectVorlinPaint::Start(int32_t mode)
{
    mState = kPainting;
    // Holds pointers into mLines, which must not grow or shrink while they are in use.
    std::vector<AlphaStaticImage*> order;
    if (mode == kLastFirst) {
        for (auto line = mLines.rbegin(); line != mLines.rend(); ++line)
            for (auto cell = line->rbegin(); cell != line->rend(); ++cell) order.push_back(&*cell);
    } else if (mode == kFirstFirst || mode == kRandom) {
        for (std::vector<AlphaStaticImage>& line : mLines)
            for (AlphaStaticImage& cell : line) order.push_back(&cell);
        if (mode == kRandom) std::shuffle(order.begin(), order.end(), RandSource());
    }
    for (size_t k = 0; k < order.size(); ++k) {
        AlphaStaticImage* cell = order[k];
        // The cells start in turn: at a cell delay of 0.1 s the first starts at once and the fifth
        // after 0.4 s. A negative appear time counts by its size.
        cell->mDelay = static_cast<float>(k) * mCellDelayTime;
        cell->StartFade(0.0f, 1.0f, std::fabs(mCellAppearTime));
    }
}

bool EffectVorlinPaint::IsPainted()
{
    for (std::vector<AlphaStaticImage>& line : mLines)
        for (AlphaStaticImage& cell : line)
            if (!cell.IsFinished()) return false;
    // A picture without cells counts as painted.
    return true;
}

bool EffectVorlinPaint::Update(float dt)
{
    if (mState == kPainting) {
        for (std::vector<AlphaStaticImage>& line : mLines)
            for (AlphaStaticImage& cell : line) cell.Update(dt);
        if (!IsPainted()) return true;
        // A picture delay of 0 skips the hold and starts the next round within this same update.
        if (mPictureDelayTime != 0.0f) {
            mState = kHolding;
            mHold.Start(0.0f, 1.0f, std::fabs(mPictureDelayTime), true);
            return true;
        }
        Start(rand() % 3);
    } else if (mState == kHolding) {
        // The cells are left alone meanwhile, so they keep their full alpha.
        if (mHold.Update(dt)) Start(rand() % 3);
    }
    return true;
}
