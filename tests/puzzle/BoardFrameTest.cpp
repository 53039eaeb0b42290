// One board frame as the player sees it: a half-painted picture in its view, the colour table and
// the navigator. With VORLIN_SHOT_DIR set the frame is also saved there as board-frame.png.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "PaintTest.h"
#include "puzzle/TColorsTableGrid.h"
#include "puzzle/TPaintByNumberOffsetTable.h"

TEST_F(PaintTest, BoardFrameShowsPictureTableAndNavigator)
{
    // A 24 x 18 house under a sky, on white background, in six colours.
    const std::vector<std::string> rows{
        "000000000000000000000000", "000000000000000000000000", "000000000055000000000000", "000000000555500000000000",
        "000000005555550000000000", "000000055555555000000000", "000000555555555500000000", "000005555555555550000000",
        "000000111111111100000000", "000000111221111100000000", "000000111221133100000000", "000000111221133100000000",
        "000000111221111100000000", "000000111221111100000000", "444444444444444444444444", "444444444444444444444444",
        "666666666666666666666666", "666666666666666666666666"};
    SavePicture("house.png",
                {{150, 200, 240, 255},
                 {230, 190, 120, 255},
                 {120, 70, 40, 255},
                 {90, 160, 220, 255},
                 kGreen,
                 {200, 50, 40, 255},
                 kWhite},
                rows);
    auto model = LoadModel("house.png", {30, 30, 1020, 708});
    ASSERT_TRUE(model->IsLoaded());
    ASSERT_EQ(model->mColorCount, 6);
    // The sky and the roof painted, a door painted wrong; the rest still to do.
    for (int r = 0; r < model->GetRows(); ++r)
        for (int c = 0; c < model->GetColumns(); ++c) {
            TPaintByNumberItem* cell = model->GetCell(c, r);
            if (cell->mCorrectColor == 0 || cell->mCorrectColor == 5) cell->mPaintedColor = cell->mCorrectColor;
        }
    model->GetCell(9, 9)->mPaintedColor = 3;
    model->UpdateCompletedColors();
    model->SelectColor(1);
    model->mZoom = 1.2f;

    TColorsTableGrid table;
    table.SetPosition(1110, 60);
    table.SetWidth(200);
    table.SetHeight(100);
    table.mBackOffsetX = -10;
    table.mBackOffsetY = -10;
    table.SetColors(model->mPalette, model->mColorCount);
    table.SelectItem(1);
    table.SetCompleted(model->mCompletedColors);
    TPaintByNumberOffsetTable navigator;
    navigator.SetPosition(1160, 560);

    ClearScreen(0xD8D0C0);
    table.Update(0.2f);
    model->Prepare(1.0f);
    model->Draw(1.0f);
    table.Draw(1.0f);
    navigator.Draw(1.0f);
    if (const char* folder = std::getenv("VORLIN_SHOT_DIR")) {
        EXPECT_TRUE(THeadlessTest::SavePng(std::string(folder) + "/board-frame.png"));
    }

    // The picture: 24 x 26 x 1.2 = 748 wide, centred in the view at (166, 104).
    EXPECT_TRUE(Near(ReadPixel(170, 120), 0x96C8F0u, 1)) << "the sky is painted " << Hex(ReadPixel(170, 120));
    EXPECT_EQ(ReadPixel(20, 100) & 0xFFFFFF, 0xD8D0C0u) << "outside the view";
    // Cells 31.2 pixels wide share their edges: a painted area shows no seams.
    const Frame_t frame = ReadFrame();
    int seams = 0;
    for (int x = 166; x < 166 + 748; ++x)
        if (!Near(frame.At(x, 120), 0x96C8F0u, 1)) ++seams;
    EXPECT_EQ(seams, 0);
    EXPECT_TRUE(table.mItems[0].mComplete);
    EXPECT_TRUE(table.mItems[1].mSelected);
    EXPECT_EQ(ReadPixel(1101, 400) & 0xFFFFFF, 0x6A5A48u) << "the table's background";
    EXPECT_EQ(ReadPixel(1210, 590) & 0xFFFFFF, 0xFF4040u) << "the navigator's point";
}

// With BoardFrameShowsPictureTableAndNavigator, locks a departure: cells are placed on output-pixel
// edges they share, where a zoomed renderer rounds each cell apart and leaves seams.
TEST_F(PaintTest, MapThumbnailShowsThePaintedStateWithoutSeams)
{
    // 48 x 36 into 200 x 200, as the stage map draws a level: 4.17 pixels a cell.
    SaveIndexedPng("textures/level.png", 48, 36, {kRed, kGreen, kWhite}, [](int x, int y) {
        return static_cast<uint8_t>(x < 3 ? 2 : (x + y) % 7 == 0 ? 1 : 0);
    });
    WriteUserFile("1/.keep", "");
    {
        TPaintByNumber model;
        ASSERT_TRUE(model.Load(1, "textures/level.png", "1"));
        for (int r = 0; r < model.GetRows(); ++r)
            for (int c = 0; c < model.GetColumns(); ++c)
                if (model.GetCell(c, r)->mCorrectColor == 0) model.GetCell(c, r)->mPaintedColor = 0;
        model.SaveProgress(model.GetProgressFile());
    }
    auto model = std::make_unique<TPaintByNumber>();  // a fresh one, as the map makes it
    ASSERT_TRUE(model->Load(1, "textures/level.png", "1"));
    StaticImage thumbnail;
    model->CreateScreenShoot(&thumbnail, 200, 200);
    model->UpdateCompletedColors();
    EXPECT_EQ(model->mCompletedColors, (std::vector<bool>{true, false}));
    EXPECT_FALSE(model->IsComplete());
    model.reset();

    ClearScreen(0x000000);
    thumbnail.SetPosition(20, 20);
    thumbnail.Draw(1.0f);
    if (const char* folder = std::getenv("VORLIN_SHOT_DIR")) {
        EXPECT_TRUE(THeadlessTest::SavePng(std::string(folder) + "/thumbnail.png"));
    }
    // The picture is 200 x 150, centred: rows 25 .. 175 of the thumbnail; the background columns
    // on the left stay clear.
    const Frame_t frame = ReadFrame();
    int seams = 0;
    for (int y = 20 + 26; y < 20 + 174; ++y)
        for (int x = 20 + 14; x < 20 + 199; ++x) {
            const uint32_t p = frame.At(x, y);
            if (!Near(p, 0xC82828u, 1) && !Near(p, 0x9D9D9Du, 1)) ++seams;
        }
    EXPECT_EQ(seams, 0) << "every pixel is red paint or the grey of unpainted green (60 + 97)";
    EXPECT_EQ(frame.At(25, 100) & 0xFFFFFF, 0u) << "background";
    EXPECT_EQ(frame.At(100, 30) & 0xFFFFFF, 0u) << "above the picture";
}

// Every level picture the game ships becomes a playable grid: no palette gaps, 1 to 20 colours.
TEST_F(PaintTest, EveryShippedLevelPictureLoads)
{
    namespace fs = std::filesystem;
    const fs::path shipped = fs::path(VORLIN_SOURCE_DIR) / "assets";
    int pictures = 0;
    for (const auto& entry : fs::recursive_directory_iterator(shipped / "textures/pictures")) {
        if (entry.path().extension() != ".png") continue;
        const std::string name = fs::relative(entry.path(), shipped).string();
        WriteAssetFile(name, ReadWholeFile(entry.path().string()));
        TPaintByNumber model;
        model.mViewRect = {30, 30, 1020, 708};
        EXPECT_TRUE(model.Load(kCell, name, "1")) << name;
        EXPECT_GE(model.mColorCount, 1) << name;
        EXPECT_LE(model.mColorCount, TPaintByNumber::kMaxColors) << name;
        ++pictures;
    }
    EXPECT_GT(pictures, 0);
}

TEST_F(PaintTest, BoardFrameOfAShippedPicture)
{
    const std::string name = "textures/pictures/stages/fox.png";
    WriteAssetFile(name, ReadWholeFile(std::string(VORLIN_SOURCE_DIR) + "/assets/" + name));
    WriteUserFile("1/.keep", "");
    TPaintByNumber model;
    model.mViewRect = {30, 30, 1020, 708};
    ASSERT_TRUE(model.Load(kCell, name, "1"));
    // The first half of the colours painted right, one cell of the next painted wrong.
    for (int r = 0; r < model.GetRows(); ++r)
        for (int c = 0; c < model.GetColumns(); ++c) {
            TPaintByNumberItem* cell = model.GetCell(c, r);
            if (cell->mVisible && cell->mCorrectColor < model.mColorCount / 2)
                cell->mPaintedColor = cell->mCorrectColor;
        }
    model.UpdateCompletedColors();
    model.SelectColor(model.mColorCount / 2);
    TColorsTableGrid table;
    table.SetPosition(1110, 60);
    table.SetWidth(200);
    table.SetHeight(400);
    table.mBackOffsetX = -10;
    table.mBackOffsetY = -10;
    table.SetColors(model.mPalette, model.mColorCount);
    table.SelectItem(0);
    table.SetCompleted(model.mCompletedColors);
    TPaintByNumberOffsetTable navigator;
    navigator.SetPosition(1160, 560);
    ClearScreen(0xD8D0C0);
    model.Prepare(1.0f);
    model.Draw(1.0f);
    table.Draw(1.0f);
    navigator.Draw(1.0f);
    if (const char* folder = std::getenv("VORLIN_SHOT_DIR")) {
        EXPECT_TRUE(THeadlessTest::SavePng(std::string(folder) + "/board-fox.png"));
    }
    EXPECT_TRUE(table.mItems[model.mColorCount / 2].mSelected) << "the selection moved past the complete colours";
    EXPECT_EQ(model.CountCompletedColors(), model.mColorCount / 2);
}
