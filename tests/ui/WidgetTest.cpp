/*
 * Gives each widget test fresh globals and turns short calls into events for the real window
 * manager. SetUp clears what an earlier test may have left, writes a two-glyph font and takes the
 * manager pointer that Send and Run use; TearDown releases the globals before the base fixture
 * goes. The mouse, key and text helpers all go through Send, which does not advance time, so a
 * test that depends on an update after a click has to call Run.
 */
#include "WidgetTest.h"

#include <cstdlib>
#include <filesystem>

#include "app/InputEvent.h"
#include "app/TTermins.h"
#include "app/TUserInfo.h"
#include "app/XmlHelpers.h"
#include "gfx/font/ImageFont.h"
#include "gfx/font/TFontRegistry.h"
#include "media/TSoundManager.h"
#include "ui/TMyTutorialWindow.h"
#include "ui/TMyWindowManager.h"
#include "ui/layout/TUIInfoHolder.h"

namespace fs = std::filesystem;

std::string JoinJournal(const Journal& journal)
{
    std::string text;
    for (const std::string& line : journal) text += "\n  " + line;
    return text;
}

void WidgetTest::SetUp()
{
    GfxTest::SetUp();
    // The tip window goes before the manager, which may still hold it as a popup.
    TMyTutorialWindow::Destroy();
    TMyWindowManager::Destroy();
    TFontRegistry::Destroy();
    TTermins::Release();
    DestroyUserInfo();
    gInterfaceInfoHolder.Clear();
    // Glyphs 'A' and 'B', 8 x 16 solid blocks advancing 10, the baseline at their bottom.
    SaveSolidPng("fonts/glyphs.png", 16, 16, 0xFFFFFFFF);
    WriteAssetFile("fonts/test.txt", "CreateLayer Main;\n"
                                     "LayerSetImage Main 'glyphs';\n"
                                     "LayerSetAscent Main 16;\n"
                                     "LayerSetImageMap Main ('A' 'B') ((0 0 8 16) (8 0 8 16));\n"
                                     "LayerSetCharWidths Main ('A' 'B') (10 10);\n");
    WriteAssetFile("fonts.xml", R"(<fonts><font name="fonts/test.txt" id="test"/>)"
                                R"(<font name="fonts/test.txt" id="default"/></fonts>)");
    TFontRegistry::Instance()->Load(LoadXmlFile("fonts.xml"));
    FreeXmlFile();
    // Taken after the Destroy above; a pointer fetched earlier would name the manager just
    // destroyed.
    mWindows = TMyWindowManager::Instance();
}

void WidgetTest::TearDown()
{
    TMyTutorialWindow::Destroy();
    TMyWindowManager::Destroy();
    gInterfaceInfoHolder.Clear();
    TFontRegistry::Destroy();
    ReleaseFontGlyphPool();
    TTermins::Release();
    DestroyUserInfo();
    DestroySoundManager();
    GfxTest::TearDown();
}

void WidgetTest::Send(int32_t type, int32_t value, int32_t x, int32_t y)
{
    InputEvent_t event{type, value, x, y, 0};
    mWindows->HandleEvent(&event);
}

void WidgetTest::Move(int32_t x, int32_t y)
{
    Send(kInputMouseMove, 0, x, y);
}

void WidgetTest::Press(int32_t x, int32_t y)
{
    Send(kInputLeftDown, 1, x, y);
}

void WidgetTest::Release(int32_t x, int32_t y)
{
    Send(kInputLeftUp, 1, x, y);
}

void WidgetTest::Click(int32_t x, int32_t y)
{
    Move(x, y);
    Press(x, y);
    Release(x, y);
}

void WidgetTest::Key(int32_t key)
{
    Send(kInputKeyDown, key, 0, 0);
    Send(kInputKeyUp, key, 0, 0);
}

void WidgetTest::Type(const std::string& text)
{
    // Through unsigned char, since a byte above 127 would turn negative where char is signed.
    for (char c : text) Send(kInputText, static_cast<unsigned char>(c), 0, 0);
}

// Rounds to the nearest step count: 0.1 s at the default step gives 2 updates, 0.02 s gives none.
void WidgetTest::Run(float seconds, float dt)
{
    // Counted in whole steps, so that float sums do not add or lose one.
    const int steps = static_cast<int>(seconds / dt + 0.5f);
    for (int i = 0; i < steps; ++i) mWindows->Update(dt);
}

void WidgetTest::LoadInterface(const std::string& xml)
{
    TiXmlDocument document;
    document.Parse(xml.c_str());
    // A failed assert leaves only this helper; the calling test records the failure and runs on.
    ASSERT_FALSE(document.Error()) << document.ErrorDesc();
    gInterfaceInfoHolder.Load(document.RootElement());
}

void WidgetTest::LoadTexts(const std::vector<std::pair<std::string, std::string>>& texts)
{
    std::string xml = "<strings>";
    // Ids and values are pasted in as they stand, so callers pass text that is valid inside an XML
    // attribute.
    for (const auto& [id, value] : texts) xml += "<string id=\"" + id + "\" value=\"" + value + "\"/>";
    WriteAssetFile("strings.xml", xml + "</strings>");
    ASSERT_TRUE(TTermins::Instance()->LoadStrings("strings.xml"));
}

void WidgetTest::UseShippedAssets(const std::vector<std::string>& paths)
{
    const fs::path shipped = fs::path(VORLIN_SOURCE_DIR) / "assets";
    for (const std::string& path : paths) {
        const fs::path target = fs::path(mRoot) / "assets" / path;
        fs::create_directories(target.parent_path());
        std::error_code ignored;
        // SetUp has already written fonts.xml and the fonts folder, and both the link and the copy
        // fail on an existing target.
        fs::remove_all(target, ignored);
        // Folders are linked, not copied, so a test that writes below one writes into the source
        // tree.
        if (fs::is_directory(shipped / path))
            fs::create_directory_symlink(shipped / path, target);
        else
            fs::copy_file(shipped / path, target);
    }
}

void WidgetTest::SaveShot(const std::string& name)
{
    EXPECT_TRUE(THeadlessTest::SavePng(mRoot + "/" + name + ".png"));
    if (const char* folder = std::getenv("VORLIN_SHOT_DIR")) {
        EXPECT_TRUE(THeadlessTest::SavePng(std::string(folder) + "/" + name + ".png"));
    }
}
