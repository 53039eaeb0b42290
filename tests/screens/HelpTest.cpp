// The help window and the links page, driven by clicks through the window manager on the shipped
// layouts: paging through the help book with its back and next buttons, closing it, the page drawn
// at the window's corner, the shipped book's texts and pictures; and the links page's two link
// buttons (the opened address recorded, never launched) and its way back to the main menu.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FlyRecorder.h"
#include "WidgetTest.h"
#include "app/File.h"
#include "app/TPlatform.h"
#include "app/TTermins.h"
#include "app/XmlHelpers.h"
#include "gfx/font/TFontRegistry.h"
#include "screens/THelpWindow.h"
#include "screens/TMainMenu.h"
#include "screens/TMoreGamesWindow.h"
#include "ui/TMyButton.h"
#include "ui/TMyWindowManager.h"

namespace {
// Common ground for both windows: the real layouts and interface pictures are used, so a renamed
// control or a button moved out of reach shows up here.
class ShippedLayoutTest : public WidgetTest {
protected:
    void SetUp() override
    {
        WidgetTest::SetUp();
        UseShippedAssets({"ui/help.xml", "ui/moregames.xml", "textures/gui"});
    }
    // A click in the middle of a child, from elsewhere, so that every click is a fresh one.
    void ClickChild(TMyWindow* window, const std::string& name)
    {
        TMyWindow* child = window->FindChild(name);
        // A failed ASSERT leaves only this helper; the calling test goes on, marked as failed.
        ASSERT_NE(child, nullptr) << name;
        int32_t x = 0, y = 0;
        // A child's own position is relative to its parent, while clicks are given in screen
        // coordinates.
        child->GetAbsolutePosition(x, y);
        Move(1, 1);
        Click(x + child->GetWidth() / 2, y + child->GetHeight() / 2);
    }
    // The game's own fonts in place of the test font, for shots that show the real texts.
    void UseShippedFonts()
    {
        // The registry is destroyed first, so that Instance() builds a new one without the test
        // font in it.
        TFontRegistry::Destroy();
        UseShippedAssets({"fonts.xml", "fonts"});
        TFontRegistry::Instance()->Load(LoadXmlFile("fonts.xml"));
        // Only after Load() has read the tree, which belongs to the shared document freed here.
        FreeXmlFile();
    }
    // Draws over plain grey, so that see-through parts of a window can be told from black or white
    // ones. The picture is only saved, not compared.
    void Shot(const std::string& name)
    {
        ClearScreen(0x808080);
        mWindows->Draw();
        SaveShot(name);
    }
    // A child that does not exist counts as hidden, so a false result alone does not prove that
    // the layout has the control. Only the child's own flag is read, not its parent's.
    bool Visible(TMyWindow* window, const std::string& name) const
    {
        TMyWindow* child = window->FindChild(name);
        return child && child->mVisible;
    }
};

class HelpWindowTest : public ShippedLayoutTest {
protected:
    // A book of `pages` pages; page n has the text key "page<n>" and, on the first two pages, a
    // four-frame animation.
    void WriteBook(int pages)
    {
        // 40 x 10 pixels hold the four frames of 10 x 10 side by side.
        SaveSolidPng("anim.png", 40, 10, 0xFF808080);
        std::string xml = "<help>";
        for (int n = 0; n < pages; ++n) {
            xml += "<page><text rect=\"60.40.300.40\" id=\"page" + std::to_string(n) + "\"/>";
            if (n < 2)
                xml += "<cadrimage x=\"600\" y=\"150\" filename=\"anim\" frames=\"4\" cadrw=\"10\" cadrh=\"10\" "
                       "speed=\"0.3\"/>";
            xml += "</page>";
        }
        // With 0 pages this still writes a file, an empty <help></help>, so the window opens on a
        // book without pages.
        WriteAssetFile("help.xml", xml + "</help>");
    }
    THelpWindow* Open()
    {
        // The window manager takes the window over and deletes it once it has flown out, so tests
        // must not use the pointer after that.
        auto* window = new THelpWindow(&mListener);
        mWindows->AddPopup(window, 0.0f);
        // 16 steps of 1/16 second. That step is exact in binary, so the steps add up to 1 without
        // a rounding error.
        Run(1.0f, 0.0625f);  // flown in
        // EXPECT and not ASSERT, since a fatal check can only stand in a function that returns
        // nothing.
        EXPECT_EQ(window->GetFlyState(), TFlyWindow::kFlyResting);
        return window;
    }

    TFlyRecorder mListener;
};

// One click and the state expected right after it. The first step of a case may have click 0, to
// check the window as it opens.
struct PagingStep {
    char click;  // 'n' next, 'p' back, 0 none
    int32_t page;
    bool prevShown, nextShown;
};

struct PagingCase {
    const char* name;
    int pages;
    std::vector<PagingStep> steps;
};

class HelpPagingTest : public HelpWindowTest, public ::testing::WithParamInterface<PagingCase> {};

// Back is expected on every page but the first, next on every page but the last. With 3 pages,
// page 1 shows both and page 2 only back; with 1 page or none, both stay hidden. The page number
// starts at 0 and stays 0 even in an empty book.
TEST_P(HelpPagingTest, ButtonsTurnPagesAndShowOnlyWhereThereIsOne)
{
    const PagingCase& c = GetParam();
    WriteBook(c.pages);
    THelpWindow* help = Open();
    EXPECT_EQ(help->mId, THelpWindow::kWindowId);
    EXPECT_EQ(help->GetBook().GetPageCount(), c.pages);
    for (size_t i = 0; i < c.steps.size(); ++i) {
        const PagingStep& step = c.steps[i];
        // A hidden button is still found by name, so the step that clicks next on the last page
        // really clicks its place and must change nothing.
        if (step.click) ClickChild(help, step.click == 'n' ? "help_next" : "help_prev");
        EXPECT_EQ(help->GetBook().GetCurrentPage(), step.page) << "step " << i;
        EXPECT_EQ(Visible(help, "help_prev"), step.prevShown) << "step " << i;
        EXPECT_EQ(Visible(help, "help_next"), step.nextShown) << "step " << i;
        EXPECT_TRUE(Visible(help, "help_close")) << "step " << i;
    }
    EXPECT_FALSE(mListener.Heard("out start 333")) << "paging never closes it";
}

// The names go to GoogleTest unchanged, so they may hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Cases, HelpPagingTest,
                         ::testing::Values(PagingCase{"one_page_shows_neither", 1, {{0, 0, false, false}}},
                                           PagingCase{
                                               "there_and_back",
                                               3,
                                               {{0, 0, false, true},
                                                {'n', 1, true, true},
                                                {'n', 2, true, false},
                                                // The next button is hidden now: a click on its place does nothing.
                                                {'n', 2, true, false},
                                                {'p', 1, true, true},
                                                {'p', 0, false, true}}},
                                           PagingCase{"two_pages", 2, {{'n', 1, true, false}, {'p', 0, false, true}}},
                                           PagingCase{"no_book_no_pages", 0, {{0, 0, false, false}}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(HelpWindowTest, CloseFliesOutAndTheOpenerHearsMinusOne)
{
    WriteBook(3);
    THelpWindow* help = Open();
    // Turns a page first, so that the result of -1 is seen not to depend on the page shown.
    ClickChild(help, "help_next");
    ClickChild(help, "help_close");
    // The flight starts with the click, but the result comes only when it has ended, hence the
    // second of running before the next check.
    EXPECT_TRUE(mListener.Heard("out start 333"));
    Run(1.0f, 0.0625f);
    EXPECT_TRUE(mListener.Heard("out done 333 result -1")) << JoinJournal(mListener.mLines);
    EXPECT_FALSE(mWindows->FindWindowById(THelpWindow::kWindowId)) << "removed and deleted";
}

TEST_F(HelpWindowTest, OnlyTheCurrentPagesAnimationsMove)
{
    WriteBook(3);
    THelpWindow* help = Open();
    // Plain pointers into the book, good only as long as the help window is open.
    TCadrImage* first = help->GetBook().GetPage(0)->mAnimations[0].get();
    TCadrImage* second = help->GetBook().GetPage(1)->mAnimations[0].get();
    // The second that Open() runs for the window's flight is what moved this animation.
    EXPECT_GT(first->mFrame, 0) << "page 0 plays from the start";
    EXPECT_EQ(second->mFrame, 0);
    // Not even the time may add up on a hidden page, or its animation would jump ahead as soon as
    // it is shown.
    EXPECT_EQ(second->mElapsed, 0.0f) << "page 1 waits";
    ClickChild(help, "help_next");
    // Read after the click, because page 0 may still move until the page has turned.
    const int32_t firstFrame = first->mFrame;
    Run(0.625f, 0.0625f);
    EXPECT_GT(second->mFrame, 0) << "turned to, page 1 plays";
    EXPECT_EQ(first->mFrame, firstFrame) << "page 0 rests while it is not shown";
}

TEST_F(HelpWindowTest, PageIsDrawnAtTheWindowsCorner)
{
    SaveSolidPng("dot.png", 20, 20, 0xFF20C040);
    // The page shifts its content by DX, so the picture at 100 is expected at 100 + 5 = 105 from
    // the window's left edge.
    WriteAssetFile("help.xml", "<help><page DX=\"5\"><image x=\"100\" y=\"100\" image=\"dot\"/></page></help>");
    THelpWindow* help = Open();
    ClearScreen(0x000000);
    mWindows->Draw();
    const int32_t x = help->mX + 105, y = help->mY + 100;
    // The middle of the 20 x 20 dot. The colour read back has no alpha, so 0xFF20C040 is compared
    // as 0x20C040.
    EXPECT_EQ(At(x + 10, y + 10), 0x20C040u) << "window at " << help->mX << "," << help->mY;
    // 3 left of the edge is 102 from the window. Without the shift the dot would cover 100 to 119
    // and this point would be green.
    EXPECT_NE(At(x - 3, y + 10), 0x20C040u);
}

TEST_F(HelpWindowTest, ShippedBookExplainsTheGameWithItsOwnTextsAndPictures)
{
    UseShippedAssets({"help.xml", "termins.xml", "textures/help"});
    // Loaded before the book is walked, since each text key is looked up in it below.
    ASSERT_TRUE(TTermins::Instance()->Load("termins.xml"));
    std::unique_ptr<TiXmlDocument> document;
    // Owns the tree; root and the elements below are pointers into it and need it to stay alive.
    TiXmlElement* root = LoadXmlDocument("help.xml", document);
    ASSERT_NE(root, nullptr);
    int pages = 0;
    for (TiXmlElement* page = root->FirstChildElement("page"); page; page = page->NextSiblingElement("page")) {
        ++pages;
        int pictures = 0;
        for (TiXmlElement* e = page->FirstChildElement(); e; e = e->NextSiblingElement()) {
            const std::string kind = e->Value();
            if (kind == "text") {
                const std::string key = GetXmlString(e, "id");
                const std::wstring text = TTermins::Instance()->GetText(key);
                // A key without a text is expected to come back as the key itself, so a text equal
                // to its key counts as missing. The cast to wide characters assumes plain ASCII
                // keys.
                EXPECT_NE(text, std::wstring(key.begin(), key.end())) << "no text for " << key;
                EXPECT_FALSE(text.empty()) << key;
            } else {
                // Still pictures and animations name their file in different attributes, both
                // without the extension.
                const std::string image = GetXmlString(e, kind == "image" ? "image" : "filename");
                EXPECT_TRUE(FileExists(image + ".png")) << image;
                ++pictures;
            }
        }
        EXPECT_GE(pictures, 1) << "page " << pages << " has a picture";
    }
    EXPECT_GE(pages, 6) << "colours, painting, the fill, hints, stars and the timer";
    UseShippedFonts();
    THelpWindow* help = Open();
    // Compares the window's own reading of the book with the count made from the XML, so a page
    // dropped on loading is noticed.
    EXPECT_EQ(help->GetBook().GetPageCount(), pages);
    for (int page = 0; page < pages; ++page) {
        Shot("help_page" + std::to_string(page + 1));
        // One click fewer than there are pages, as the last page has no next button to click.
        if (page + 1 < pages) ClickChild(help, "help_next");
    }
    EXPECT_EQ(help->GetBook().GetCurrentPage(), pages - 1) << "every page reached through the next button";
}

class LinksPageTest : public ShippedLayoutTest {
protected:
    void SetUp() override
    {
        ShippedLayoutTest::SetUp();
        // Keeps every address in order instead of starting a browser. The lambda holds this
        // fixture, so it must not outlive the test.
        SetUrlOpener([this](const std::string& url) { mOpened.push_back(url); });
    }
    void TearDown() override
    {
        // Takes the lambda out before the fixture it points to is destroyed; a later link would
        // otherwise write into a dead object.
        SetUrlOpener(nullptr);
        ShippedLayoutTest::TearDown();
    }
    TMoreGamesWindow* Install()
    {
        auto* page = new TMoreGamesWindow();
        mWindows->SetScreen(page, false, 0);
        return page;
    }
    // Reads the address from the shipped layout, so the test follows a changed link by itself. The
    // result is a copy, since the document goes away on return. Without the file or the record it
    // is empty, which the test's check for http catches.
    std::string ShippedParam(const char* record)
    {
        std::unique_ptr<TiXmlDocument> document;
        TiXmlElement* root = LoadXmlDocument("ui/moregames.xml", document);
        for (TiXmlElement* e = root ? root->FirstChildElement("object") : nullptr; e;
             e = e->NextSiblingElement("object"))
            if (GetXmlString(e, "name") == record) return GetXmlString(e, "param");
        return {};
    }

    std::vector<std::string> mOpened;
};

TEST_F(LinksPageTest, LinkButtonsOpenTheLayoutsAddressesEveryTimeAndStay)
{
    const std::string first = ShippedParam("wgp"), second = ShippedParam("wgc");
    for (const std::string& link : {first, second})
        EXPECT_TRUE(link.starts_with("https://") || link.starts_with("http://")) << link;
    EXPECT_NE(first, second);
    TMoreGamesWindow* page = Install();
    EXPECT_EQ(page->GetLink(0), first);
    EXPECT_EQ(page->GetLink(1), second);
    // Clicked twice on purpose: a link must open on every click, not just the first, and the
    // recorded list shows both in order.
    ClickChild(page, "wgp");
    ClickChild(page, "wgp");
    ClickChild(page, "wgc");
    EXPECT_EQ(mOpened, (std::vector<std::string>{first, first, second}));
    EXPECT_EQ(mWindows->GetTopScreen(), page) << "the page stays";
    UseShippedAssets({"termins.xml", "textures/gui"});
    UseShippedFonts();
    ASSERT_TRUE(TTermins::Instance()->Load("termins.xml"));
    // This is the same object as page, which must not be used any more once it is deleted below. A
    // new page is built so that the shot shows the shipped fonts and texts loaded just above.
    TMyWindow* old = mWindows->GetTopScreen();  // changed at once, the old screen is ours
    mWindows->SetScreen(new TMoreGamesWindow(), true, 0);
    if (old) {
        old->Hide();
        delete old;
    }
    Shot("links_page");
}

TEST_F(LinksPageTest, MenuButtonGoesBackToANewMainMenu)
{
    TMoreGamesWindow* page = Install();
    ClickChild(page, "moregames_menu");
    ASSERT_NE(mWindows->GetTopScreen(), nullptr);
    EXPECT_EQ(mWindows->GetTopScreen()->mId, TMainMenu::kWindowId);
    // A count of 1 tells a replaced page from one that still lies under the menu.
    EXPECT_EQ(mWindows->GetScreens().size(), 1u) << "the links page was replaced";
    EXPECT_TRUE(mOpened.empty());
}

struct BadLinkCase {
    const char* name;
    std::string records;  // the link buttons of the layout
    // Text that must turn up in the log, either from loading the layout or from a refused click.
    std::string logged;
};

class LinksPageBadLayoutTest : public LinksPageTest, public ::testing::WithParamInterface<BadLinkCase> {};

TEST_P(LinksPageBadLayoutTest, OpensNothingButAWebAddress)
{
    const BadLinkCase& c = GetParam();
    WriteAssetFile("ui/moregames.xml", "<layout>" + c.records + "</layout>");
    TMoreGamesWindow* page = Install();
    // Goes through whatever children the layout made, so each case can bring its own set of
    // buttons.
    for (TMyWindow* child : page->mChildren) ClickChild(page, child->mName);
    EXPECT_TRUE(mOpened.empty());
    EXPECT_TRUE(ContainsInOrder(ReadLogLines(), {c.logged})) << c.logged;
}

// The attributes shared by all the records. No width or height is given, so the shipped picture is
// needed for a button that can be clicked. The trailing space separates the next attribute.
const std::string kButton = "type=\"button\" image=\"textures/gui/button_wide\" states=\"4\" ";

INSTANTIATE_TEST_SUITE_P(
    Cases, LinksPageBadLayoutTest,
    ::testing::Values(BadLinkCase{"missing_record",
                                  "<object name=\"wgp\" " + kButton +
                                      "id=\"10\" x=\"100\" y=\"100\" param=\"file:///etc/passwd\"/>"
                                      "<object name=\"other\" " +
                                      kButton + "id=\"11\" x=\"400\" y=\"100\"/>",
                                  "ui/moregames.xml: no address in the record wgc"},
                      BadLinkCase{"not_a_web_address",
                                  "<object name=\"wgp\" " + kButton +
                                      "id=\"10\" x=\"100\" y=\"100\" param=\"file:///etc/passwd\"/>"
                                      "<object name=\"wgc\" " +
                                      kButton + "id=\"11\" x=\"400\" y=\"100\" param=\"-x http://a\"/>",
                                  "refused to open link file:///etc/passwd"}),
    [](const auto& info) { return std::string(info.param.name); });
}  // namespace
