#include "app/File.h"

#include <gtest/gtest.h>

#include "THeadlessTest.h"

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
