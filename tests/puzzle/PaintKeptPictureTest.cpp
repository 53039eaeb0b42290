// The board's kept picture on its own, fed frames by the test: after each change it is told of, the
// picture it holds over the view is what drawing every cell into a clear picture gives, whether it
// drew only the cells that changed or the whole anew.
#include <gtest/gtest.h>

#include <functional>

#include "FrameCapture.h"
#include "PaintTest.h"
#include "app/AppGlobals.h"
#include "app/Renderer.h"
#include "app/TRenderTargetScope.h"
#include "gfx/TRenderTarget.h"
#include "gfx/TTexture.h"
#include "puzzle/TPaintByNumberKeptPicture.h"

namespace {
class PaintKeptPictureTest : public PaintTest {
protected:
    static PaintFrame_t Frame(float unit, float offsetX, float offsetY)
    {
        return PatchesFrame(unit, offsetX, offsetY, false);
    }

    // The pixels of a picture, read back.
    static Frame_t Read(const TexturePtr& picture)
    {
        const TRenderTargetScope on(gRenderer->renderer, picture->GetSdlTexture());
        return on.IsSet() ? ::ReadFrame(gRenderer->renderer) : Frame_t{};
    }

    // Every cell drawn into a clear (or grounded) picture of the kept one's size and format.
    Frame_t EveryCell(const TPaintByNumber& model, const PaintFrame_t& frame)
    {
        mStraight.Ensure(frame.outputWidth, frame.outputHeight, TPaintByNumberKeptPicture::FormatFor(frame));
        SDL_Renderer* renderer = gRenderer->renderer;
        {
            const TRenderTarget::TDrawScope on(renderer, mStraight);
            TPaintByNumberKeptPicture::SetClearColour(frame);  // the ground, where a frame has one
            SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
            SDL_RenderClear(renderer);
            SDL_RenderSetClipRect(renderer, &frame.clip);
            model.DrawCells(frame.offsetX, frame.offsetY, frame.unitX, frame.unitY, &frame.clip, frame.t, false);
            SDL_RenderSetClipRect(renderer, nullptr);
        }
        return Read(mStraight.GetTexture());
    }

    // Only the frame's view: the picture is copied from there alone, and what lies beyond it is
    // left as an earlier frame drew it.
    static Frame_t InView(const Frame_t& whole, const PaintFrame_t& frame)
    {
        Frame_t view;
        view.mWidth = frame.clip.w;
        view.mHeight = frame.clip.h;
        for (int y = frame.clip.y; y < frame.clip.y + frame.clip.h; ++y)
            for (int x = frame.clip.x; x < frame.clip.x + frame.clip.w; ++x) view.mPixels.push_back(whole.At(x, y));
        return view;
    }

    TRenderTarget mStraight;
};

TEST_F(PaintKeptPictureTest, HoldsWhatDrawingEveryCellGivesAfterEachChangeItIsToldOf)
{
    auto model = LoadPatches();
    ASSERT_TRUE(model->IsLoaded());
    TPaintByNumber& m = *model;
    TPaintByNumberKeptPicture kept(m);
    PaintFrame_t frame = Frame(0.9f, 20.0f, 10.0f);
    ASSERT_TRUE(kept.CanKeep()) << "the test's art covers its cells";

    struct Step {
        const char* name;
        std::function<void()> act;
    };
    const std::vector<Step> steps{
        {"the first frame", [] {}},
        {"two cells painted through the cells handed out",
         [&] {
             m.GetCell(1, 0)->mPaintedColor = 0;
             m.GetCell(5, 2)->mPaintedColor = 3;
         }},
        {"a handed-out cell painted again", [&] { m.GetCell(5, 2)->mPaintedColor = 2; }},
        {"another colour selected, told as the model tells it",
         [&] {
             m.SelectColor(2);
             kept.NoteCellsChanged();
         }},
        {"a third of the cells painted",
         [&] {
             for (int r = 0; r < 3; ++r)
                 for (int c = 0; c < m.GetColumns(); ++c) m.GetCell(c, r)->mPaintedColor = 1;
         }},
        {"a colour of the palette changed",
         [&] {
             m.mPalette[1] = {0.1f, 0.2f, 0.9f, 1.0f};
         }},
        // Past as many notes as cells the list stops, and no change it was told of may be lost.
        {"one cell stroked more times than the board has cells, then another",
         [&] {
             const size_t cells = static_cast<size_t>(m.GetRows()) * m.GetColumns();
             // ending as it was, so that only the last cell shows a change
             const int was = m.mCells[0][0]->mPaintedColor;
             for (size_t i = 0; i <= cells; ++i) {
                 m.mCells[0][0]->mPaintedColor = i == cells ? was : static_cast<int>(i % 4);
                 kept.NotePainted(0);
             }
             m.mCells[5][7]->mPaintedColor = 2;
             kept.NotePainted(5 * m.GetColumns() + 7);
         }},
        {"zoomed and panned", [&] { frame = Frame(1.7f, -6.0f, 3.0f); }},
        {"grounded",
         [&] {
             frame.grounded = true;
             frame.ground = SDL_Color{51, 102, 153, 255};
         }},
        {"the renderer lost its targets", [&] { gRenderer->OnTargetsLost(); }},
    };
    for (const Step& step : steps) {
        step.act();
        ASSERT_TRUE(kept.Prepare(frame)) << step.name;
        ASSERT_TRUE(kept.IsWhole()) << step.name;
        const Frame_t held = Read(kept.GetTexture());
        ASSERT_FALSE(held.IsEmpty()) << step.name;
        EXPECT_EQ(CountDifferentPixels(InView(held, frame), InView(EveryCell(m, frame), frame)), 0) << step.name;
    }
}
}  // namespace
