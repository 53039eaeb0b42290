// The font registry: one font per "font" entry of "fonts.xml", found by exact id.
#include <gtest/gtest.h>

#include "FontTest.h"
#include "app/XmlHelpers.h"
#include "gfx/font/TFontRegistry.h"

namespace {
class FontRegistryTest : public FontTest {
protected:
    // Returns void because ASSERT_NE needs that. A failed assertion leaves only this helper, and
    // the calling test goes on with whatever the registry holds.
    void LoadRegistry(const std::string& xml)
    {
        WriteAssetFile("fonts.xml", xml);
        TiXmlElement* root = LoadXmlFile("fonts.xml");
        ASSERT_NE(root, nullptr);
        TFontRegistry::Instance()->Load(root);
        // The tree is needed only while Load walks it. The descriptors are read later, from the
        // names the registry has kept.
        FreeXmlFile();
    }
};

TEST_F(FontRegistryTest, EntriesBecomeFontsUnderTheirIds)
{
    WriteDescriptor("a.txt", "SetDefaultPointSize 11; CreateLayer L;");
    WriteDescriptor("b.txt", "SetDefaultPointSize 22; CreateLayer L;");
    LoadRegistry(R"(<fonts>
        <font name="fonts/a.txt" id="default"/>
        <other name="fonts/b.txt" id="other"/>
        <font name="fonts/b.txt" id="big"/>
        <font name="fonts/a.txt" id="big"/>
    </fonts>)");
    TFontRegistry* registry = TFontRegistry::Instance();
    // Four entries give two fonts: <other> is skipped for its tag, and the two entries with the id
    // "big" share one place.
    EXPECT_EQ(registry->GetCount(), 2u);
    ASSERT_NE(registry->Find("default"), nullptr);
    EXPECT_TRUE(registry->Find("default")->IsLoaded());
    ASSERT_NE(registry->Find("big"), nullptr);
    EXPECT_EQ(registry->Find("big")->GetPointSize(), 11);  // the later entry of an id wins
    EXPECT_EQ(registry->Find("Default"), nullptr);         // ids are case-sensitive
    EXPECT_EQ(registry->Find("other"), nullptr);
    EXPECT_EQ(registry->Find(""), nullptr);
}

TEST_F(FontRegistryTest, EntryWithoutDescriptorGivesAnUnloadedFont)
{
    LoadRegistry(R"(<fonts><font id="plain"/><font name="fonts/none.txt"/></fonts>)");
    ImageFont* plain = TFontRegistry::Instance()->Find("plain");
    ASSERT_NE(plain, nullptr);
    EXPECT_FALSE(plain->IsLoaded());
    // A font without data can still be asked for a width and answers 0, so callers need not test
    // IsLoaded first.
    EXPECT_EQ(plain->StringWidthW(L"abc"), 0);
    ASSERT_NE(TFontRegistry::Instance()->Find(""), nullptr);  // no id: stored under the empty one
    const std::vector<std::string> errors = FontErrors();
    // The errors come from the two Find calls above, in that order, because loading the list reads
    // no descriptor. The first message ends after "file " since the entry has no name.
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_NE(errors[0].find("error load font file "), std::string::npos);
    EXPECT_NE(errors[1].find("error load font file fonts/none.txt"), std::string::npos);
}

TEST_F(FontRegistryTest, ADescriptorIsReadWhenItsFontIsFirstFoundOrWhenTheNextIsAskedFor)
{
    WriteDescriptor("a.txt", "SetDefaultPointSize 11; CreateLayer L;");
    LoadRegistry(R"(<fonts>
        <font name="fonts/a.txt" id="a"/>
        <font name="fonts/missing.txt" id="b"/>
        <font name="fonts/a.txt" id="c"/>
    </fonts>)");
    TFontRegistry* registry = TFontRegistry::Instance();
    EXPECT_EQ(registry->GetCount(), 3u);
    EXPECT_EQ(registry->GetReadCount(), 0u);
    EXPECT_TRUE(FontErrors().empty()) << "nothing read with the list";

    // The last entry is asked for first: Find reads the descriptor of that font alone and passes
    // over the two before it.
    ImageFont* c = registry->Find("c");
    ASSERT_NE(c, nullptr);
    EXPECT_TRUE(c->IsLoaded());
    EXPECT_EQ(registry->Find("c"), c) << "read once";
    EXPECT_EQ(registry->GetReadCount(), 1u);

    // LoadNext takes the first entry not read so far. c was read by Find, so two calls remain.
    EXPECT_TRUE(registry->LoadNext());  // a
    EXPECT_TRUE(registry->LoadNext());  // b, which does not read
    // True means that an entry was dealt with, not that its font loaded, so a loop over LoadNext
    // gets past a broken descriptor and ends here.
    EXPECT_FALSE(registry->LoadNext()) << "all read";
    EXPECT_EQ(registry->GetReadCount(), 3u);
    const std::vector<std::string> errors = FontErrors();
    // b counts as read after its failure and is not tried again, so its error appears once.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("fonts/missing.txt"), std::string::npos);
    EXPECT_EQ(registry->Find("a")->GetPointSize(), 11);
}

TEST_F(FontRegistryTest, DestroyDeletesEveryFontAndANewRegistryStartsEmpty)
{
    WriteDescriptor("a.txt", "CreateLayer L; LayerSetImage L 'atlas.png';");
    LoadRegistry(R"(<fonts><font name="fonts/a.txt" id="default"/></fonts>)");
    // Existing only reports the registry, while Instance creates one when there is none. The check
    // for null after Destroy therefore has to use Existing.
    ASSERT_EQ(TFontRegistry::Existing(), TFontRegistry::Instance());
    // This handle keeps the texture alive past Destroy, so its count can show that all the other
    // owners let go.
    TexturePtr atlas = TFontRegistry::Instance()->Find("default")->GetData()->mLayers.front().mImage;
    EXPECT_EQ(atlas.GetUseCount(), 4);  // the layer, its active copy, the font data's cache, this handle
    TFontRegistry::Destroy();
    EXPECT_EQ(TFontRegistry::Existing(), nullptr);
    EXPECT_EQ(atlas.GetUseCount(), 1);
    // This call makes a new registry, which the next line destroys again.
    EXPECT_EQ(TFontRegistry::Instance()->GetCount(), 0u);
    TFontRegistry::Destroy();
    TFontRegistry::Destroy();  // twice is harmless
}
}  // namespace
