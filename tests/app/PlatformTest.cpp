#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <sys/stat.h>
#include <vector>

#include "THeadlessTest.h"
#include "app/AppGlobals.h"
#include "app/TLog.h"
#include "app/TPlatform.h"

namespace fs = std::filesystem;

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

class UserFolderTest : public THeadlessTest {
protected:
    // The game's platform as it starts, its folder beside the program at the test's root.
    static TPlatform* StartPlatformBesideTheProgram(const std::string& root)
    {
        TPlatform* platform = TPlatform::Instance();
        platform->SetExeFolderOverride(root);
        platform->InitExeFolder();
        platform->SetApplicationName("Vorlin");
        platform->SetOrganisationName("Brekko Games");
        return platform;
    }
};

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

// The data home, or the user folder at its path, cannot hold the game's files: the game keeps them
// beside the program and says so, in the log there and on stderr. The second half locks a
// departure: a user folder that was no folder (a file, a pipe, a link in a loop) was taken as made,
// so that nothing was saved, nothing logged and no second copy refused.
TEST_F(UserFolderTest, FallsBackBesideTheProgramWhenTheDataHomeCannotBeHad)
{
    enum Planted { kDataHomeFile, kNoDataHome, kUserFolderFile, kUserFolderPipe, kUserFolderLinkLoop };
    struct Case {
        const char* name;
        Planted planted;
    };
    for (const Case c : {Case{"data home is a file", kDataHomeFile}, Case{"no data home at all", kNoDataHome},
                         Case{"user folder is a file", kUserFolderFile}, Case{"user folder is a pipe", kUserFolderPipe},
                         Case{"user folder is a link in a loop", kUserFolderLinkLoop}}) {
        TLog::Destroy();
        TPlatform::Destroy();
        fs::remove_all(mRoot + "/userdata");
        std::string savedHome = getenv("HOME") ? getenv("HOME") : "";
        const std::string home = mRoot + "/home-" + std::to_string(c.planted);
        const std::string userFolder = home + "/Brekko Games/Vorlin";
        setenv("XDG_DATA_HOME", home.c_str(), 1);
        if (c.planted == kDataHomeFile) {
            WriteAssetFile("../home-0", "");
        } else if (c.planted == kNoDataHome) {
            unsetenv("XDG_DATA_HOME");
            unsetenv("HOME");
        } else {
            fs::create_directories(home + "/Brekko Games");
            if (c.planted == kUserFolderFile) WriteAssetFile("../home-2/Brekko Games/Vorlin", "a file");
            if (c.planted == kUserFolderPipe) mkfifo(userFolder.c_str(), 0600);
            if (c.planted == kUserFolderLinkLoop) {
                fs::create_symlink(home + "/Brekko Games/Other", userFolder);
                fs::create_symlink(userFolder, home + "/Brekko Games/Other");
            }
        }
        TPlatform* platform = StartPlatformBesideTheProgram(mRoot);
        testing::internal::CaptureStderr();
        EXPECT_EQ(platform->CreateUserFolders(), 0) << c.name;
        const std::string said = testing::internal::GetCapturedStderr();
        if (!savedHome.empty()) setenv("HOME", savedHome.c_str(), 1);
        EXPECT_EQ(platform->GetUserFolder(), mRoot + "/userdata/Brekko Games/Vorlin") << c.name;
        EXPECT_TRUE(
            ContainsInOrder({ReadWholeFile(platform->GetUserFolder() + "/log.txt")}, {"cannot use the user folder"}))
            << c.name << ": the log says so, and lives in the fallback";
        if (c.planted >= kUserFolderFile) {
            EXPECT_NE(said.find("cannot use the user folder (" + userFolder), std::string::npos) << said;
            EXPECT_TRUE(fs::is_directory(platform->GetUserFolder())) << c.name;
        }
    }
}

// Without a home the folder beside the program is the rule; that it cannot be had either is a
// failure, said on stderr, as no log can be kept.
TEST_F(UserFolderTest, WithoutAHomeAFallbackThatFailsIsAFailureSaidOnStderr)
{
    const char* home = getenv("HOME");
    const char* dataHome = getenv("XDG_DATA_HOME");
    const std::string savedHome = home ? home : "", savedDataHome = dataHome ? dataHome : "";
    for (const bool blocked : {false, true}) {
        TLog::Destroy();
        TPlatform::Destroy();
        fs::remove_all(mRoot + "/userdata");
        if (blocked) WriteAssetFile("../userdata", "a file where the folder would be");
        unsetenv("XDG_DATA_HOME");
        unsetenv("HOME");
        TPlatform* platform = StartPlatformBesideTheProgram(mRoot);
        testing::internal::CaptureStderr();
        const int result = platform->CreateUserFolders();
        const std::string said = testing::internal::GetCapturedStderr();
        if (!savedHome.empty()) setenv("HOME", savedHome.c_str(), 1);
        if (!savedDataHome.empty()) setenv("XDG_DATA_HOME", savedDataHome.c_str(), 1);
        EXPECT_EQ(result != 0, blocked);
        EXPECT_EQ(said.find("nothing will be saved this run") != std::string::npos, blocked) << said;
    }
    fs::remove_all(mRoot + "/userdata");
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
