// The cursor set and the preload list the game ships (assets/cursors.xml, assets/resources.xml),
// read by the game's own loaders over the shipped pictures.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "GfxTest.h"
#include "gfx/ResourceList.h"
#include "gfx/TGameCursors.h"

namespace {
namespace fs = std::filesystem;

// Every name that code asks the registry for.
const char* const kCursorNames[] = {"default", "hand", "handspot", "drag", "text"};

class ShippedCursorsTest : public GfxTest {
protected:
    void SetUp() override
    {
        GfxTest::SetUp();
        const fs::path shipped = fs::path(VORLIN_SOURCE_DIR) / "assets";
        fs::create_directory_symlink(shipped / "textures", mRoot + "/assets/textures");
        for (const char* file : {"cursors.xml", "resources.xml"})
            fs::copy_file(shipped / file, mRoot + "/assets/" + file);
        LoadGameCursors("cursors.xml");
    }
};
}  // namespace

TEST_F(ShippedCursorsTest, EveryNameExistsDrawnAndAsASystemCursor)
{
    TGameCursors* cursors = TGameCursors::Instance();
    ASSERT_NE(cursors->GetCurrent(), nullptr);
    EXPECT_EQ(cursors->GetCurrent()->mName, "default");
    for (bool drawn : {true, false}) {
        cursors->SetDrawnMode(drawn);
        for (const char* name : kCursorNames) {
            TGameCursor* cursor = cursors->Find(name);
            ASSERT_NE(cursor, nullptr) << name << (drawn ? " drawn" : " system");
            EXPECT_EQ(cursor->IsSystem(), !drawn) << name;
            // The picture loaded, and its hot spot lies on it.
            const int w = cursor->mImage.GetWidth(), h = cursor->mImage.GetHeight();
            EXPECT_EQ(w, 32) << name;
            EXPECT_EQ(h, 32) << name;
            EXPECT_TRUE(cursor->mHotSpot.x >= 0 && cursor->mHotSpot.x < w && cursor->mHotSpot.y >= 0 &&
                        cursor->mHotSpot.y < h)
                << name;
        }
    }
}

// A pointer whose hot spot missed its tip would click beside what the player aims at: the drawn
// picture must cover the mouse position or touch it.
TEST_F(ShippedCursorsTest, EachDrawnCursorCoversItsHotSpot)
{
    TGameCursors* cursors = TGameCursors::Instance();
    cursors->SetMousePosition(100, 100);
    for (const char* name : kCursorNames) {
        ClearScreen(0xFF00FF);
        cursors->Select(name);
        ASSERT_EQ(cursors->GetCurrent()->mName, name);
        cursors->Draw();
        int covered = 0;
        for (int y = 99; y <= 101; ++y)
            for (int x = 99; x <= 101; ++x)
                if (!Near(ReadPixel(x, y), 0xFF00FF, 24)) ++covered;
        EXPECT_GE(covered, 2) << name;
        // Far from the hot spot, beyond the picture, nothing was drawn.
        EXPECT_TRUE(Near(ReadPixel(100 - 30, 100 - 30), 0xFF00FF)) << name;
    }
}

TEST_F(ShippedCursorsTest, EveryPreloadedTextureLoads)
{
    LoadResourceList("resources.xml");
    ResourceList_t* list = GetResourceList();
    ASSERT_NE(list, nullptr);
    ASSERT_FALSE(list->mNames.empty());
    list->LoadAll();
    ASSERT_EQ(list->mImages.size(), list->mNames.size());
    for (size_t i = 0; i < list->mNames.size(); ++i) {
        EXPECT_FALSE(list->mNames[i].empty()) << "item " << i;
        EXPECT_GT(list->mImages[i].GetWidth(), 0) << list->mNames[i];
    }
    FreeResourceList();
}
