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
