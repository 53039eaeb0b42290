#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <sys/stat.h>
#include <vector>

#include "THeadlessTest.h"
#include "app/AppGlobals.h"
#include "app/TLog.h"
#include "app/TPlatform.h"

namespace {
DisplayMode_t Mode(uint32_t w, uint32_t h)
{
    DisplayMode_t m;
    m.width = w;
    m.height = h;
    m.format = SDL_PIXELFORMAT_RGB888;
    m.aspect = static_cast<float>(std::max(w, h)) / static_cast<float>(std::min(w, h));
    return m;
}

struct WindowSizeCase {
    const char* name;
    int desktopW, desktopH;
    std::vector<DisplayMode_t> modes;
    int w, h;
};

class ChooseScreenModeTest : public THeadlessTest, public ::testing::WithParamInterface<WindowSizeCase> {};

TEST_P(ChooseScreenModeTest, PicksTheWindowedSize)
{
    const WindowSizeCase& c = GetParam();
    mWidthBeforeStart = c.desktopW;
    mHeightBeforeStart = c.desktopH;
    DisplayModeList list(c.modes.begin(), c.modes.end());
    ChooseScreenMode(list);
    EXPECT_EQ(mWindowedResolutionWidth, c.w);
    EXPECT_EQ(mWindowedResolutionHeight, c.h);
}

INSTANTIATE_TEST_SUITE_P(
    Desktops, ChooseScreenModeTest,
    ::testing::Values(
        WindowSizeCase{
            "full_hd", 1920, 1080, {Mode(1920, 1080), Mode(1600, 900), Mode(1366, 768), Mode(1280, 720)}, 1366, 768},
        // The layout size is not strictly smaller than this desktop; the next wide mode below it is.
        WindowSizeCase{"desktop_of_the_layout_size", 1366, 768, {Mode(1366, 768), Mode(1280, 720)}, 1280, 720},
        WindowSizeCase{"sixteen_by_ten_desktop_takes_four_thirds",
                       1920,
                       1200,
                       {Mode(1920, 1200), Mode(1680, 1050), Mode(1280, 1024), Mode(1024, 768)},
                       1024,
                       768},
        WindowSizeCase{
            "four_thirds_when_no_wide_mode_fits", 1280, 1024, {Mode(1280, 1024), Mode(1024, 768)}, 1024, 768},
        WindowSizeCase{"nothing_fits", 1366, 768, {Mode(1366, 768), Mode(1280, 1024)}, 800, 600}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(DisplayModeListTest, KeepsOneModePerAreaLargestFirst)
{
    DisplayModeList list;
    for (const DisplayMode_t& m : {Mode(1280, 720), Mode(1920, 1080), Mode(720, 1280), Mode(1280, 720), Mode(800, 600)})
        list.insert(m);
    std::vector<std::pair<uint32_t, uint32_t>> sizes;
    for (const DisplayMode_t& m : list) sizes.emplace_back(m.width, m.height);
    EXPECT_EQ(sizes, (std::vector<std::pair<uint32_t, uint32_t>>{{1920, 1080}, {1280, 720}, {800, 600}}));
}

class UserFolderTest : public THeadlessTest {};

TEST_F(UserFolderTest, LivesInTheDataHomeAndIsPrivate)
{
    TPlatform::Destroy();
    TPlatform* platform = TPlatform::Instance();
    setenv("XDG_DATA_HOME", (mRoot + "/fresh/share").c_str(), 1);
    platform->SetApplicationName("Vorlin");
    platform->SetOrganisationName("Brekko Games");
    EXPECT_EQ(platform->CreateUserFolders(), 0);
    EXPECT_EQ(platform->GetUserFolder(), mRoot + "/fresh/share/Brekko Games/Vorlin");
    struct stat info {};
    ASSERT_EQ(stat(platform->GetUserFolder().c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0700u);
}

TEST_F(UserFolderTest, FallsBackBesideTheProgramWhenTheDataHomeCannotBeHad)
{
    struct Case {
        const char* name;
        bool blockDataHome;  // the data home is a plain file; otherwise there is neither XDG_DATA_HOME nor HOME
    };
    for (const Case c : {Case{"data home is a file", true}, Case{"no data home at all", false}}) {
        TLog::Destroy();
        TPlatform::Destroy();
        std::string savedHome = getenv("HOME") ? getenv("HOME") : "";
        if (c.blockDataHome) {
            WriteAssetFile("../blocked", "");
            setenv("XDG_DATA_HOME", (mRoot + "/blocked").c_str(), 1);
        } else {
            unsetenv("XDG_DATA_HOME");
            unsetenv("HOME");
        }
        TPlatform* platform = TPlatform::Instance();
        platform->SetExeFolderOverride(mRoot);
        platform->InitExeFolder();
        platform->SetApplicationName("Vorlin");
        platform->SetOrganisationName("Brekko Games");
        EXPECT_EQ(platform->CreateUserFolders(), 0) << c.name;
        if (!savedHome.empty()) setenv("HOME", savedHome.c_str(), 1);
        EXPECT_EQ(platform->GetUserFolder(), mRoot + "/userdata/Brekko Games/Vorlin") << c.name;
        EXPECT_TRUE(
            ContainsInOrder({ReadWholeFile(platform->GetUserFolder() + "/log.txt")}, {"cannot use the user folder"}))
            << c.name << ": the log says so, and lives in the fallback";
    }
}

class OpenUrlTest : public THeadlessTest {
protected:
    void TearDown() override
    {
        SetUrlOpener(nullptr);
        THeadlessTest::TearDown();
    }
};

// Locks a departure: the browser is handed only a web address, so a layout's link can never name
// a local file, a script or an option of the program that opens it.
TEST_F(OpenUrlTest, RefusesEverythingButWebAddresses)
{
    std::vector<std::string> opened;
    SetUrlOpener([&](const std::string& url) { opened.push_back(url); });
    OpenUrl("https://example.com/games?id=2");
    OpenUrl("http://example.com/");
    EXPECT_EQ(opened, (std::vector<std::string>{"https://example.com/games?id=2", "http://example.com/"}));
    opened.clear();

    // The log quotes the tab rather than writing it raw.
    const struct {
        const char* url;
        const char* logged;
    } cases[] = {{"file:///etc/passwd", "file:///etc/passwd"},
                 {"javascript:alert(1)", "javascript:alert(1)"},
                 {"--help", "--help"},
                 {"http://example.com/a b", "http://example.com/a b"},
                 {"https://example.com/\t--x", "https://example.com/\\t--x"},
                 {"HTTP:/no", "HTTP:/no"},
                 {"", ""}};
    for (const auto& c : cases) {
        OpenUrl(c.url);
        EXPECT_TRUE(ContainsInOrder(ReadLogLines(), {std::string("refused to open link ") + c.logged})) << c.url;
    }
    EXPECT_TRUE(opened.empty());
}
}  // namespace
