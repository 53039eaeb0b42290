#include "app/File.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <filesystem>
#include <functional>
#include <sys/stat.h>
#include <unistd.h>

#include "THeadlessTest.h"
#include "TestCaseName.h"

class ResolvePathTest : public THeadlessTest {};

TEST_F(ResolvePathTest, MapsTheThreeFormsOfName)
{
    struct Case {
        const char* name;
        std::string expected;
    };
    const Case cases[] = {
        {"user:user3", mUserFolder + "/user3"},
        {"termins.xml", "assets/termins.xml"},
        {"ui/user:x", "assets/ui/user:x"},
        {"some/assets/file.png", "some/assets/file.png"},
        {"", "assets/"},
        {"ui\\mainmenu.xml", "assets/ui/mainmenu.xml"},
    };
    for (const Case& c : cases) EXPECT_EQ(ResolvePath(c.name), c.expected) << "name: " << c.name;
}

// Locks a departure, the standard safe form: a name from a data file never leaves its folder.
TEST_F(ResolvePathTest, RefusesNamesThatLeaveTheirFolder)
{
    for (const char* name :
         {"../etc/passwd", "/etc/passwd", "ui/../../x", "user:../x", "user:/etc/x", "a\\..\\..\\b"}) {
        EXPECT_EQ(ResolvePath(name), "") << "name: " << name;
        File_t file;
        EXPECT_FALSE(file.OpenShared(name, false)) << "name: " << name;
    }
    EXPECT_EQ(ResolvePath("ui/..x/a"), "assets/ui/..x/a");
}

class FileObjectTest : public THeadlessTest {};

TEST_F(FileObjectTest, ReadIsAllOrNothingAndConsumesWhatWasThere)
{
    WriteAssetFile("data.bin", "0123456789ABCD");
    File_t file;
    ASSERT_TRUE(file.OpenShared("data.bin", false));
    EXPECT_EQ(file.GetSize(), 14);
    char buffer[16] = {};
    EXPECT_EQ(file.Read(buffer, 10), 1);
    EXPECT_EQ(std::string(buffer, 10), "0123456789");
    EXPECT_EQ(file.Read(buffer, 10), 0) << "only 4 bytes left";
    EXPECT_EQ(file.Read(buffer, 1), 0) << "the 4 bytes were consumed";
    file.Close();
    EXPECT_EQ(file.GetPath(), "");
    EXPECT_EQ(file.Read(buffer, 1), -1);
    EXPECT_EQ(file.GetSize(), -1);
}

TEST_F(FileObjectTest, ReopeningClosesTheFirstFile)
{
    File_t file;
    ASSERT_TRUE(file.OpenShared("user:first.txt", true));
    ASSERT_TRUE(file.Write("one", 3));  // buffered: on disk only once the file is closed
    ASSERT_TRUE(file.OpenShared("user:second.txt", true));
    EXPECT_EQ(ReadUserFile("first.txt"), "one");
    EXPECT_EQ(file.GetPath(), mUserFolder + "/second.txt");
}

TEST_F(FileObjectTest, MissingFilesFailQuietly)
{
    File_t file;
    EXPECT_FALSE(file.OpenShared("nothing/here.xml", false));
    EXPECT_FALSE(file.IsOpen());
    EXPECT_EQ(file.GetSize(), -1);
    char byte = 0;
    EXPECT_EQ(file.Read(&byte, 1), -1);
    EXPECT_FALSE(FileExists("nothing/here.xml"));
    EXPECT_TRUE(RemoveFile("user:nothing.dat")) << "removing a missing file is no error";
}

TEST_F(FileObjectTest, ExistsAndRemoveWorkOnBothRoots)
{
    WriteAssetFile("branding/splash1.png", "x");
    WriteUserFile("settings.dat", "y");
    EXPECT_TRUE(FileExists("branding/splash1.png"));
    EXPECT_TRUE(FileExists("user:settings.dat"));
    EXPECT_TRUE(RemoveFile("user:settings.dat"));
    EXPECT_FALSE(FileExists("user:settings.dat"));
    EXPECT_TRUE(FileExists("branding/splash1.png"));
}

// What lies at a name and is no ordinary file is never read, and a file is read whole only up to
// what its kind may be: a device would be read for ever, a pipe would block the game waiting for a
// writer, and a huge file would take its memory. Each answers false at once, as a missing file does;
// only a file too large for its kind is said in the log.
struct ReadCase {
    const char* name;
    std::function<void(const std::string& path)> make;  // puts something at the path
    bool read;
    const char* logged;
};

void PrintTo(const ReadCase& c, std::ostream* out)
{
    *out << c.name;
}

class WholeFileTest : public THeadlessTest, public ::testing::WithParamInterface<ReadCase> {};

TEST_P(WholeFileTest, ReadsOnlyARegularFileOfItsSize)
{
    const ReadCase& c = GetParam();
    const std::string path = mRoot + "/assets/data.txt";
    std::filesystem::create_directories(mRoot + "/assets");
    WriteAssetFile("other.txt", "abc");
    c.make(path);
    std::string bytes;
    bool refused = false;
    EXPECT_EQ(ReadWholeFile("data.txt", bytes, 1 << 20, "test file", &refused), c.read);
    EXPECT_EQ(FileExists("data.txt"), c.read || *c.logged) << "a large file is a file";
    File_t file;
    EXPECT_EQ(file.Open("data.txt", false), c.read || *c.logged);
    EXPECT_EQ(refused, *c.logged != 0);
    EXPECT_EQ(bytes, c.read ? "abc" : "");
    const std::vector<std::string> lines = ReadLogLines();
    if (*c.logged) {
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_NE(lines[0].find(c.logged), std::string::npos) << lines[0];
    } else {
        EXPECT_TRUE(lines.empty()) << lines[0];
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, WholeFileTest,
    ::testing::Values(
        ReadCase{"a regular file",
                 [](const std::string& p) {
                     std::filesystem::copy_file(std::filesystem::path(p).parent_path() / "other.txt", p);
                 },
                 true, ""},
        ReadCase{"a link to a regular file",
                 [](const std::string& p) { std::filesystem::create_symlink("other.txt", p); }, true, ""},
        ReadCase{"a named pipe", [](const std::string& p) { ASSERT_EQ(mkfifo(p.c_str(), 0600), 0); }, false, ""},
        ReadCase{"a link to an endless device",
                 [](const std::string& p) { std::filesystem::create_symlink("/dev/zero", p); }, false, ""},
        ReadCase{"a folder", [](const std::string& p) { std::filesystem::create_directory(p); }, false, ""},
        ReadCase{"a file past its bound",
                 [](const std::string& p) {
                     std::filesystem::copy_file(std::filesystem::path(p).parent_path() / "other.txt", p);
                     std::filesystem::resize_file(p, int64_t{3} << 29);  // 1.5 GB, sparse
                 },
                 false, "the test file assets/data.txt is 1610612736 bytes; one may be at most 1048576: not read"}),
    [](const auto& info) { return CaseName(info.param.name); });
