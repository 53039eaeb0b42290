// The board's likeness on its own, fed frames by the test: kept across changes it is told of, looked
// at again only where cells may have changed, it shows what a likeness made afresh shows.
#include <gtest/gtest.h>

#include <functional>

#include "PaintTest.h"
#include "app/AppGlobals.h"
#include "app/Renderer.h"
#include "puzzle/TPaintByNumberLikeness.h"

namespace {
class PaintLikenessTest : public PaintTest {
protected:
    static PaintFrame_t Frame(float unit, float offsetX, float offsetY)
    {
        return PatchesFrame(unit, offsetX, offsetY, true);
    }

    // A frame at that zoom, the model's number strip picked for it as a frame of the board picks it.
    static PaintFrame_t StripFrame(TPaintByNumber& model, float zoom)
    {
        const TTexture* before = model.DrawnDigitsTexture();
        model.mZoom = zoom;
        model.Prepare(1.0f);
        EXPECT_NE(model.DrawnDigitsTexture(), before) << "another strip at zoom " << zoom;
        return Frame(zoom, -8.0f, 2.0f);
    }

    Frame_t Shown(TPaintByNumberLikeness& likeness, const PaintFrame_t& frame)
    {
        ClearScreen(0x336699);
        if (!likeness.Prepare(frame) || !likeness.Draw(frame)) return {};
        return ::ReadFrame(gRenderer->renderer);
    }
};

TEST_F(PaintLikenessTest, KeptAcrossChangesShowsWhatALikenessMadeAfreshShows)
{
    for (const int height : {30, 48}) WriteDigitStrip(height);
    auto model = LoadPatches();
    ASSERT_TRUE(model->IsLoaded());
    TPaintByNumber& m = *model;
    TPaintByNumberLikeness kept(m);
    PaintFrame_t frame = Frame(0.9f, 20.0f, 10.0f);
    // A cell changed as a stroke changes it, without handing it out, and told to the likeness.
    auto stroke = [&](int column, int row, int colour) {
        m.mCells[row][column]->mPaintedColor = colour;
        kept.NotePainted(static_cast<size_t>(row) * m.GetColumns() + column);
    };

    struct Step {
        const char* name;
        std::function<void()> act;
    };
    const std::vector<Step> steps{
        {"the first frame", [] {}},
        {"a cell handed out painted wrong", [&] { m.GetCell(4, 1)->mPaintedColor = 3; }},
        {"the first cell, whose look others share, painted right", [&] { m.GetCell(0, 0)->mPaintedColor = 0; }},
        {"a stroke's cells",
         [&] {
             stroke(5, 0, 1);
             stroke(6, 0, 2);
         }},
        {"another colour selected, told as the model tells it",
         [&] {
             m.SelectColor(2);
             kept.NoteCellsChanged();
         }},
        {"a stroke's cell of a kind no cell had", [&] { stroke(8, 2, 1); }},
        {"zoomed and panned", [&] { frame = Frame(2.3f, -8.0f, 2.0f); }},
        // The model picks the number strip for its zoom; the likeness keeps each strip's labels.
        {"zoomed to the labels of a strip of their size", [&] { frame = StripFrame(m, 1.45f); }},
        {"zoomed to the labels of another", [&] { frame = StripFrame(m, 2.3f); }},
        {"zoomed back to the labels of the strip before", [&] { frame = StripFrame(m, 1.45f); }},
        // Labels of one size fade in and out with the zoom: blended anew at each step.
        {"the numbers faded at the same size", [&] { frame.t = 0.35f; }},
        {"and faded in again", [&] { frame.t = 0.9f; }},
        {"a colour of the palette changed",
         [&] {
             m.mPalette[1] = {0.1f, 0.2f, 0.9f, 1.0f};
         }},
    };
    for (const Step& step : steps) {
        step.act();
        const Frame_t shown = Shown(kept, frame);
        TPaintByNumberLikeness fresh(m);
        const Frame_t afresh = Shown(fresh, frame);
        ASSERT_FALSE(afresh.IsEmpty()) << step.name;
        EXPECT_EQ(CountDifferentPixels(shown, afresh), 0) << step.name;
    }
}
}  // namespace
