/*
 * Exercises the level catalogue: it builds stages, levels, frames, secrets, layouts and sound
 * lists from XML, answers index and count questions, and gives the sound lists back when its
 * stages are freed. A test hands an XML body to Load, which writes it as an asset and loads it
 * into the singleton; the checks then go through the singleton, the free lookup functions or the
 * count interface that the user profile relies on. Mode 0 uses the "stages" list and mode 1 the
 * "stagesusual" list. Catalogue, profile and sound manager are global, so the fixture destroys the
 * first two before the base class tears down.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TSoundTest.h"
#include "app/TUserInfo.h"
#include "app/XmlHelpers.h"
#include "media/TSoundManager.h"
#include "puzzle/TLevelCatalogue.h"
#include "puzzle/TMosaicLayoutInfo.h"

namespace {
using Groups = std::vector<std::vector<std::string>>;

// Sound tests' base: the sound manager, when a stage makes one, runs without its audio thread.
class LevelCatalogueTest : public TSoundTest {
protected:
    void TearDown() override
    {
        // The catalogue goes before the base class finishes, because freeing its stages may still
        // reach into the sound manager to remove their lists.
        TLevelCatalogue::Destroy();
        DestroyUserInfo();
        TSoundTest::TearDown();
    }
    // The body may hold several elements side by side, since it is placed inside a root. Calling
    // this again in one test overwrites the asset and reloads the same singleton, so the returned
    // pointer stays the same until Destroy.
    TLevelCatalogue* Load(const std::string& body)
    {
        WriteAssetFile("stages.xml", "<?xml version=\"1.0\"?>\n<root>\n" + body + "</root>\n");
        TLevelCatalogue* catalogue = TLevelCatalogue::Instance();
        catalogue->LoadStages("stages.xml");
        return catalogue;
    }
    // A "stages" list of stages with the given numbers of picture levels.
    TLevelCatalogue* LoadCounts(const std::vector<int>& counts, const std::vector<int>& usual = {})
    {
        // Builds one list element. A count of 3 gives a stage with p0.png to p2.png; the names
        // start again in each stage, so tests using this can tell levels apart by position only.
        auto list = [](const char* tag, const std::vector<int>& levels) {
            std::string text = std::string("<") + tag + ">";
            for (int count : levels) {
                text += "<stage>";
                for (int i = 0; i < count; ++i) text += "<level filename=\"p" + std::to_string(i) + ".png\"/>";
                text += "</stage>";
            }
            return text + "</" + tag + ">";
        };
        // An omitted second argument still writes an empty "stagesusual" element, which gives mode
        // 1 a list without stages.
        return Load(list("stages", counts) + list("stagesusual", usual));
    }
    TLevelInfoMosaic* Picture(int stage, int level, int mode = 0)
    {
        // Gives null for a level that is not a picture, so a test that follows the pointer without
        // a check relies on what it has just loaded.
        return TLevelCatalogue::Instance()->GetMosaicLevel(stage, level, mode);
    }
    // The sound lists besides the game's own.
    size_t StageListCount() const
    {
        // Asks for the existing manager instead of making one, so counting has no side effect and
        // gives 0 when there is none. Each name that is not global adds 1 through the negated
        // bool.
        size_t count = 0;
        if (TSoundManager* sounds = GetExistingSoundManager())
            for (const auto& [name, list] : sounds->GetSoundLists()) count += !TSoundManager::IsGlobalListName(name);
        return count;
    }
};

struct StarsCase {
    const char* name;
    const char* stars;  // null: no "stars" attribute
    Groups groups;
};

// The fixture is not parameterised itself, so the parameter interface is added as a second base;
// TEST_P needs both.
class StarGroupsTest : public LevelCatalogueTest, public ::testing::WithParamInterface<StarsCase> {};
}  // namespace

TEST_P(StarGroupsTest, SplitsGroupsAndCopiesTheFirstIntoEmptyOnes)
{
    const StarsCase& c = GetParam();
    // Null leaves the attribute out, while a blank string writes it with only blanks inside. Both
    // must end as four empty groups.
    std::string stars = c.stars ? std::string(" stars=\"") + c.stars + "\"" : "";
    Load("<stages><stage><level filename=\"a.png\"" + stars + "/></stage></stages>");
    ASSERT_NE(Picture(0, 0), nullptr);
    EXPECT_EQ(Picture(0, 0)->mStars, c.groups) << (c.stars ? c.stars : "(absent)");
}

// Semicolons part the groups and commas the names in a group. Empty pieces are dropped first, then
// the list is filled up to four with copies of the first group: ";a;;b;c" gives a, b, c and a
// again. A group of only a comma is not dropped: it keeps its place and receives the copy, so
// "0hint" stays third. A fifth group is kept, so four is a minimum and not a limit.
INSTANTIATE_TEST_SUITE_P(
    Examples, StarGroupsTest,
    ::testing::Values(
        StarsCase{"two_groups",
                  "complete,0error;complete,1error",
                  {{"complete", "0error"}, {"complete", "1error"}, {"complete", "0error"}, {"complete", "0error"}}},
        StarsCase{"empty_parts_dropped", ";a;;b;c", {{"a"}, {"b"}, {"c"}, {"a"}}},
        StarsCase{"commas_only_group", "complete;,;0hint", {{"complete"}, {"complete"}, {"0hint"}, {"complete"}}},
        StarsCase{"absent", nullptr, {{}, {}, {}, {}}}, StarsCase{"blank", "  ", {{}, {}, {}, {}}},
        StarsCase{"blanks_around_names",
                  " complete , 2hint ;1error",
                  {{"complete", "2hint"}, {"1error"}, {"complete", "2hint"}, {"complete", "2hint"}}},
        StarsCase{"five_groups", "a;b;c;d;e", {{"a"}, {"b"}, {"c"}, {"d"}, {"e"}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(LevelCatalogueTest, APictureLevelReadsEveryKey)
{
    // The second level has only a file name, so its checks below show the defaults of the other
    // keys. The raw string keeps its backslash as written.
    Load(R"(<stages folder="pictures/"><stage>
        <level filename="  cat.png" laytype="2" name="Cat" time="30.5" tileset="wood" secrettileset="a, b"
               secrets="s1,s2" secretpoints="1,2;3,4" maxerrors="3+2" sound="done" frame="f" framepocket="fp"
               startx="10" starty="20" previewtype="0" hiddencells="0" backidx="2" secretidx="-1" info="i"/>
        <level filename="sub\dog.big.png"/>
    </stage></stages>)");
    TLevelInfoMosaic* cat = Picture(0, 0);
    ASSERT_NE(cat, nullptr);
    EXPECT_EQ(cat->mKind, kLevelPicture);
    EXPECT_EQ(cat->mFileName, "pictures/cat.png") << "leading blanks go, the folder comes first";
    // The title comes from the file name, not from the name attribute, which is "Cat" with a
    // capital. Folder and extension are cut off.
    EXPECT_EQ(cat->mTitle, "cat");
    EXPECT_EQ(cat->mLayType, 2);
    EXPECT_EQ(cat->mName, "Cat");
    EXPECT_FLOAT_EQ(cat->mTime, 30.5f);
    EXPECT_EQ(cat->mTileset, "wood");
    EXPECT_EQ(cat->mSecretTileset, (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(cat->mSecrets, (std::vector<std::string>{"s1", "s2"}));
    // Semicolons part the points and a comma parts x from y, so "1,2;3,4" gives (1, 2) and (3, 4).
    ASSERT_EQ(cat->mSecretPoints.size(), 2u);
    EXPECT_EQ(cat->mSecretPoints[1].x, 3);
    EXPECT_EQ(cat->mSecretPoints[1].y, 4);
    EXPECT_EQ(cat->mMaxErrors, 5) << "numbers may be sums";
    EXPECT_EQ(cat->mSound, "done");
    EXPECT_EQ(cat->mFrame, "f");
    EXPECT_EQ(cat->mFramePocket, "fp");
    EXPECT_EQ(cat->mStartX, 10);
    EXPECT_EQ(cat->mStartY, 20);
    EXPECT_EQ(cat->mPreviewType, 0);
    EXPECT_EQ(cat->mHiddenCells, 0);
    EXPECT_EQ(cat->mBackIdx, 2);
    EXPECT_EQ(cat->mInfo, "i");
    // These infos come from a record of the "secrets" element, and this level points to none. Its
    // own secrets stay as read above.
    EXPECT_TRUE(cat->mSecretInfos.empty());

    TLevelInfoMosaic* dog = Picture(0, 1);
    ASSERT_NE(dog, nullptr);
    EXPECT_EQ(dog->mFileName, "pictures/sub\\dog.big.png");
    // The backslash stays in the path, yet it counts as a folder separator here, and only the last
    // extension is cut: "sub\dog.big.png" becomes "dog.big".
    EXPECT_EQ(dog->mTitle, "dog.big");
    EXPECT_EQ(dog->mLayType, 0);
    EXPECT_FLOAT_EQ(dog->mTime, 20.0f);
    EXPECT_EQ(dog->mMaxErrors, 0);
    EXPECT_EQ(dog->mPreviewType, 1);
    EXPECT_EQ(dog->mHiddenCells, 1);
    EXPECT_EQ(dog->mBackIdx, -1);
    EXPECT_EQ(dog->mSecretIdx, -1);
    EXPECT_TRUE(dog->mSecretPoints.empty());
}

TEST_F(LevelCatalogueTest, TheTypeNamesTheRecordAndAnUnknownTypeIsSkipped)
{
    // Type names are compared exactly, capitals and trailing blanks included, so the last two
    // levels are dropped. A dropped level takes up no index: seven elements leave five levels.
    Load(R"(<stages folder="f/"><stage>
        <level filename="a.png"/>
        <level type="mahjong" filename="b.png"/>
        <level type="xo" filename="c.png" name="never read"/>
        <level type="click" filename="d.png"/>
        <level type="m3" filename="e.png"/>
        <level type="Mahjong" filename="f.png"/>
        <level type="xo " filename="g.png"/>
    </stage></stages>)");
    const StageInfo_t* stage = GetStage(0, 0);
    ASSERT_NE(stage, nullptr);
    ASSERT_EQ(stage->mLevels.size(), 5u);
    // A level without a type and one of type "mahjong" both become picture levels.
    const int32_t kinds[] = {kLevelPicture, kLevelPicture, kLevelXo, kLevelClick, kLevelMatch3};
    const char* files[] = {"f/a.png", "f/b.png", "f/c.png", "f/d.png", "f/e.png"};
    for (size_t i = 0; i < 5; ++i) {
        EXPECT_EQ(stage->mLevels[i]->mKind, kinds[i]) << i;
        // The folder of the list is put before the file name for each kind of level, not just for
        // pictures.
        EXPECT_EQ(stage->mLevels[i]->mFileName, files[i]) << i;
    }
    EXPECT_EQ(stage->mLevels[2]->mName, "") << "only picture levels read their name";
    EXPECT_EQ(Picture(0, 2), nullptr) << "an xo level is no picture";
    EXPECT_NE(Picture(0, 1), nullptr);
    std::string log = ReadLog();
    EXPECT_NE(log.find("level type \"Mahjong\" is unknown"), std::string::npos) << log;
    EXPECT_NE(log.find("level type \"xo \" is unknown"), std::string::npos) << log;
}

TEST_F(LevelCatalogueTest, GlobalIndexesCountTheLevelsOfTheStagesBefore)
{
    TLevelCatalogue* catalogue = LoadCounts({5, 4, 6}, {2, 3});
    const StageList& first = catalogue->GetStageList(0);
    // Stages 0 and 1 have 5 + 4 = 9 levels, and level 3 of stage 2 adds 3, which gives 12.
    EXPECT_EQ(GlobalLevelIndexIn(2, 3, first), 12);
    EXPECT_EQ(GlobalLevelIndexIn(7, 3, first), 15) << "past the last stage: the total";
    // Stage 3 is the first one past the end. Here and for stage 7 the level number adds nothing to
    // the total of 15.
    EXPECT_EQ(GlobalLevelIndexIn(3, 0, first), 15);
    EXPECT_EQ(GlobalLevelIndexIn(0, 4, first), 4);
    EXPECT_EQ(TotalLevelCount(first), 15);
    // The arguments are stage, level and mode: 5 + 1 = 6 in the first list, and 2 + 1 = 3 in the
    // second.
    EXPECT_EQ(GlobalLevelIndex(1, 1, 0), 6);
    EXPECT_EQ(GlobalLevelIndex(1, 1, 1), 3) << "mode 1 counts in its own list";
    EXPECT_EQ(TotalLevelCount(catalogue->GetStageList(1)), 5);
    EXPECT_EQ(GetStage(1, 1)->mLevels.size(), 3u);
    EXPECT_EQ(GetStage(2, 0)->mLevels.size(), 6u);
    EXPECT_EQ(GetStage(3, 0), nullptr);
    EXPECT_EQ(GetStage(-1, 0), nullptr);
    // Stage 2 exists in mode 0 but not in mode 1, so the bound is that of the mode's own list.
    EXPECT_EQ(GetStage(2, 1), nullptr);

    // What the profile sees.
    const TLevelCountProvider& counts = GetLevelCounts();
    // The catalogue itself serves as the provider, so the profile's counts follow each load
    // without being copied over.
    EXPECT_EQ(&counts, catalogue);
    EXPECT_EQ(counts.GetStageCount(0), 3);
    EXPECT_EQ(counts.GetStageCount(1), 2);
    EXPECT_EQ(counts.GetStageCount(2), 0) << "no other mode has a list";
    EXPECT_EQ(counts.GetLevelCount(2, 0), 6);
    EXPECT_EQ(counts.GetLevelCount(3, 0), 0);
    EXPECT_EQ(counts.GetTotalLevelCount(0), 15);
    EXPECT_EQ(counts.GetGlobalLevelIndex(2, 3, 0), 12);
    // Reset sizes the results of each mode from the level counts of that moment, so it has to come
    // after the load.
    GetUserInfo()->Reset();
    EXPECT_EQ(GetUserInfo()->GetModeProgress(0).mResults.size(), 15u);
    EXPECT_EQ(GetUserInfo()->GetModeProgress(1).mResults.size(), 5u);

    TLevelCatalogue::Destroy();
    // Asked for anew, because the reference above still means the destroyed catalogue and must not
    // be used. Without a catalogue the counts are zero.
    EXPECT_EQ(GetLevelCounts().GetStageCount(0), 0) << "a destroyed catalogue is not asked any more";
}

TEST_F(LevelCatalogueTest, LevelResultsAreFoundInTheirOwnModesListOnly)
{
    LoadCounts({2, 3}, {4});
    TUserInfo& user = *GetUserInfo();
    user.Reset();
    // Results lie in one flat array for each mode. Stage 1, level 1 of mode 0 is at 2 + 1 = 3, and
    // stage 0, level 3 of mode 1 is at 3 as well, so the two different scores show which array was
    // read.
    user.GetModeProgress(0).mResults[3].mBestScore = 30;
    user.GetModeProgress(1).mResults[3].mBestScore = 13;
    ASSERT_NE(FindLevelResult(user, 1, 1, 0), nullptr);
    EXPECT_EQ(FindLevelResult(user, 1, 1, 0)->mBestScore, 30);
    ASSERT_NE(FindLevelResult(user, 0, 3, 1), nullptr);
    EXPECT_EQ(FindLevelResult(user, 0, 3, 1)->mBestScore, 13);
    EXPECT_EQ(FindLevelResult(user, 1, 3, 0), nullptr) << "level past its stage";
    EXPECT_EQ(FindLevelResult(user, 2, 0, 0), nullptr) << "stage past the list";
    EXPECT_EQ(FindLevelResult(user, 0, -1, 0), nullptr);
    EXPECT_EQ(FindLevelResult(user, 0, 0, 2), nullptr) << "no list for another mode";
    // A profile saved for a smaller catalogue.
    user.GetModeProgress(0).mResults.resize(3);
    // Three results are left, at 0 to 2. Stage 1, level 0 is at 2 and still found; level 1 would
    // be at 3 and gives null although the catalogue has that level. Callers must therefore expect
    // null for valid levels too.
    EXPECT_NE(FindLevelResult(user, 1, 0, 0), nullptr);
    EXPECT_EQ(FindLevelResult(user, 1, 1, 0), nullptr);
}

TEST_F(LevelCatalogueTest, StagesFramesBacksAndGameTypesAreRead)
{
    TLevelCatalogue* catalogue = Load(R"(
        <frames>
            <frame x="10" y="20" frame="textures/frame1" id="gold" xback="1" yback="2" back="textures/back1"/>
            <frame id="plain"/>
        </frames>
        <stages>
            <back back="b1" hero="h1"/><back back="b2"/>
            <tilesets gametype="3" canchange="1" needreshuffle="true" tilesets="wood, stone"/>
            <tilesets gametype="3" tilesets="never"/>
            <tilesets tilesets="plain"/>
            <stage mapimage="map1" slideshow="show" templeinfo="temple" frame="gold"><level filename="a.png"/></stage>
            <stage/>
        </stages>)");
    ASSERT_EQ(catalogue->mFrames.size(), 2u);
    LevelFrame_t& gold = catalogue->mFrames[0];
    EXPECT_EQ(gold.mId, "gold");
    EXPECT_EQ(gold.mFrame, "textures/frame1");
    EXPECT_EQ(gold.mBack, "textures/back1");
    // Positions are handed to the two images during the load: x and y to the frame, xback and
    // yback to the picture behind it.
    EXPECT_FLOAT_EQ(gold.mImage.GetX(), 10.0f);
    EXPECT_FLOAT_EQ(gold.mImage.GetY(), 20.0f);
    EXPECT_FLOAT_EQ(gold.mBackImage.GetX(), 1.0f);
    EXPECT_FLOAT_EQ(gold.mBackImage.GetY(), 2.0f);
    EXPECT_FALSE(gold.mImage.GetTexture()) << "textures wait for LoadFrameTextures";
    EXPECT_EQ(catalogue->mFrames[1].mX, 0);
    EXPECT_EQ(catalogue->mFrames[1].mFrame, "");

    const StageInfo_t* stage = GetStage(0, 0);
    EXPECT_EQ(stage->mMapImage, "map1");
    EXPECT_EQ(stage->mSlideShow, "show");
    EXPECT_EQ(stage->mTempleInfo, "temple");
    EXPECT_EQ(stage->mFrame, "gold");
    EXPECT_EQ(stage->mSoundList, "");
    EXPECT_EQ(GetStage(1, 0)->mLevels.size(), 0u) << "a stage may be empty";

    ASSERT_EQ(catalogue->mBacks.size(), 2u);
    EXPECT_EQ(catalogue->mBacks[0].mHero, "h1");
    EXPECT_EQ(catalogue->mBacks[1].mBack, "b2");
    // Records are kept even when their game type repeats, and the lookup takes the first match, so
    // the second record here is never found by its type. The third one names no type and counts as
    // type 0.
    ASSERT_EQ(catalogue->mGameTypes.size(), 3u);
    GameTypeInfo_t* type3 = FindGameTypePreview(3);
    // The result points into the catalogue's own vector, so it is valid only until the next load
    // or Destroy.
    ASSERT_EQ(type3, &catalogue->mGameTypes[0]) << "the first record of the game type";
    // One flag is written as "1" and the other as "true"; both forms read as true.
    EXPECT_TRUE(type3->mCanChange);
    EXPECT_TRUE(type3->mNeedReshuffle);
    EXPECT_EQ(type3->mTilesets, (std::vector<std::string>{"wood", "stone"}));
    EXPECT_EQ(FindGameTypePreview(0), &catalogue->mGameTypes[2]);
    EXPECT_FALSE(FindGameTypePreview(0)->mCanChange);
    EXPECT_EQ(FindGameTypePreview(7), nullptr);
    EXPECT_EQ(gCurrentXmlDocument, nullptr) << "the shared document is let go";
}

TEST_F(LevelCatalogueTest, SecretsGoToTheFirstModesLevelsOnly)
{
    // secretidx counts from 0 in the "secrets" list, which stands after the stages in the
    // document. With two records, 0 and 1 are the valid values. The xo level carries a valid one
    // too, although it is not a picture.
    Load(R"(
        <stages><stage>
            <level filename="a.png" secretidx="1" secrets="own" framepocket="mine"/>
            <level filename="b.png" secretidx="2" secrets="own"/>
            <level filename="c.png" secrets="own"/>
            <level type="xo" filename="d.png" secretidx="0"/>
        </stage></stages>
        <stagesusual><stage><level filename="e.png" secretidx="0" secrets="own"/></stage></stagesusual>
        <secrets>
            <level secrets="x" info="first"/>
            <level secrettileset="t1,t2" secrets="y, z" secretpoints="5,6" framepocket="pocket" info="second"/>
        </secrets>)");
    TLevelInfoMosaic* a = Picture(0, 0);
    // Index 1 means the second record, and its values replace what the level had: "own" gives way
    // to y and z, and the frame pocket "mine" to "pocket".
    EXPECT_EQ(a->mSecrets, (std::vector<std::string>{"y", "z"}));
    EXPECT_EQ(a->mSecretTileset, (std::vector<std::string>{"t1", "t2"}));
    ASSERT_EQ(a->mSecretPoints.size(), 1u);
    EXPECT_EQ(a->mSecretPoints[0].x, 5);
    EXPECT_EQ(a->mFramePocket, "pocket");
    EXPECT_EQ(a->mSecretInfos, std::vector<std::string>{"second"});
    EXPECT_EQ(Picture(0, 1)->mSecrets, std::vector<std::string>{"own"}) << "secretidx equal to the count: none";
    EXPECT_TRUE(Picture(0, 1)->mSecretInfos.empty());
    EXPECT_EQ(Picture(0, 2)->mSecrets, std::vector<std::string>{"own"}) << "no secretidx: none";
    // Index 0 would be valid here, so it is only the mode that keeps this level unchanged.
    EXPECT_EQ(Picture(0, 0, 1)->mSecrets, std::vector<std::string>{"own"}) << "the second mode keeps its own";
    EXPECT_TRUE(Picture(0, 0, 1)->mSecretInfos.empty());
    EXPECT_EQ(TLevelCatalogue::Instance()->mSecrets.size(), 2u);
}

TEST_F(LevelCatalogueTest, AMissingFileLeavesAnEmptyCatalogueAndAReloadReplacesTheOld)
{
    // The later loads refill this same object, so the pointer may be kept through the whole test.
    TLevelCatalogue* catalogue = LoadCounts({3, 3});
    ASSERT_EQ(GetLevelCounts().GetTotalLevelCount(0), 6);
    // A failed load drops the earlier content as well, so a caller cannot go on with the old
    // stages after it.
    catalogue->LoadStages("nothing.xml");
    EXPECT_EQ(catalogue->GetStageList(0).size(), 0u);
    EXPECT_TRUE(catalogue->mFrames.empty());
    EXPECT_EQ(GetLevelCounts().GetTotalLevelCount(0), 0);
    EXPECT_NE(ReadLog().find("File not found nothing.xml"), std::string::npos);

    LoadCounts({1});
    EXPECT_EQ(catalogue->GetStageList(0).size(), 1u) << "the stages of the earlier load are gone";
    EXPECT_EQ(catalogue->GetStageList(1).size(), 0u);
    EXPECT_EQ(Load("<stagesusual><stage><level/></stage></stagesusual>")->GetStageList(1).size(), 1u)
        << "the second list needs no first";
    // A document without a "stages" element empties the first list, which held one stage from the
    // load before.
    EXPECT_EQ(catalogue->GetStageList(0).size(), 0u);
}

TEST_F(LevelCatalogueTest, LayoutStylesTakeTheStandardValuesOfMissingKeys)
{
    // Layout records stand directly under the root, beside the stage lists. The first has only an
    // id and so shows the default of each key; the second mixes given and missing ones.
    Load(R"(<mosaicinfo id="only"/>
            <mosaicinfo id="full" crossvert="cv" over="o" hintfont="big" collnumbersheight="40" rownumberswidth="50"
                        drawnumberhints="1" hintx="3" hinty="4" basenumberslines=""/>)");
    const std::vector<TMosaicLayoutInfo>& layouts = GetMosaicLayouts();
    ASSERT_EQ(layouts.size(), 2u);
    const TMosaicLayoutInfo& only = layouts[0];
    EXPECT_EQ(only.mId, "only");
    EXPECT_EQ(only.mCrossVert, "textures/tilesets/numbercrossvert");
    EXPECT_EQ(only.mCrossHorz, "textures/tilesets/numbercrosshorz");
    EXPECT_EQ(only.mOver, "textures/tilesets/over");
    EXPECT_EQ(only.mHighlight, "textures/tilesets/highlight");
    EXPECT_EQ(only.mOverNumbers, "textures/tilesets/overnumbers");
    EXPECT_EQ(only.mChain, "textures/tilesets/chain");
    EXPECT_EQ(only.mRowBack, "textures/gui/gamescreen/rowback");
    EXPECT_EQ(only.mColBack, "textures/gui/gamescreen/colback");
    EXPECT_EQ(only.mRowBackLine, "textures/gui/gamescreen/rowbackline");
    EXPECT_EQ(only.mColBackLine, "textures/gui/gamescreen/colbackline");
    EXPECT_EQ(only.mBaseNumbers, "textures/tilesets/basenumbers");
    EXPECT_EQ(only.mBaseNumbersLines, "textures/tilesets/basenumberslines");
    EXPECT_EQ(only.mHintFont, "defaultnumbers");
    EXPECT_EQ(only.mCollNumbersHeight, 0);
    EXPECT_EQ(only.mRowNumbersWidth, 0);
    EXPECT_FALSE(only.mDrawNumberHints);
    // The hint offset does not default to zero as the two sizes above do, so leaving these keys
    // out differs from writing 0.
    EXPECT_EQ(only.mHintX, 10);
    EXPECT_EQ(only.mHintY, 22);
    const TMosaicLayoutInfo& full = layouts[1];
    EXPECT_EQ(full.mCrossVert, "cv");
    EXPECT_EQ(full.mOver, "o");
    EXPECT_EQ(full.mBaseNumbersLines, "") << "a key written empty stays empty";
    EXPECT_EQ(full.mHintFont, "big");
    EXPECT_EQ(full.mCollNumbersHeight, 40);
    EXPECT_EQ(full.mRowNumbersWidth, 50);
    EXPECT_TRUE(full.mDrawNumberHints);
    EXPECT_EQ(full.mHintX, 3);
    EXPECT_EQ(full.mHintY, 4);
}

// The stages' sound lists in the sound manager.

TEST_F(LevelCatalogueTest, AStageAddsItsSoundListClosedAndRemovesItWhenFreed)
{
    // The manager has to exist before the load, so that mManager is the one the stage adds its
    // list to. Its own list is there to show that freeing the stages removes no more than theirs.
    LoadManager("<sound id=\"click\" name=\"sounds/click\"/>");
    Load(R"(<stages><stage soundlist="forest"><sound id="bird" name="sounds/bird"/><sound id="owl" name="sounds/owl"/>
            <level filename="a.png"/></stage></stages>)");
    SharedPtr<TSoundPlayList> forest = mManager->FindSoundList("forest");
    ASSERT_TRUE(forest);
    EXPECT_EQ(forest->GetEntries().size(), 2u);
    EXPECT_FALSE(forest->AreStreamsOpen()) << "the board opens it when a level starts";
    EXPECT_EQ(forest->GetGroup(), 0);
    EXPECT_EQ(GetStage(0, 0)->mSoundList, "forest");
    // Opened so that freeing the stage has to deal with a list whose streams are open.
    forest->OpenStreams();
    // Lets go of the test's reference first, so that it does not keep the list alive while the
    // stages are freed.
    forest.Release();

    FreeStages();
    EXPECT_FALSE(mManager->FindSoundList("forest"));
    EXPECT_TRUE(mManager->FindSoundList("sound")) << "the game's own list stays";
    // The list was there to be removed, so the message must be absent; npos is the good result
    // here.
    EXPECT_EQ(ReadLog().find("Sound playlist not found"), std::string::npos);
}

struct SharedListCase {
    const char* name;
    const char* second;  // the second stage's sound elements
    const char* heard;   // the sound the list holds after both stages are read
    const char* gone;    // one it does not hold
};

class SharedSoundListTest : public LevelCatalogueTest, public ::testing::WithParamInterface<SharedListCase> {};

// Stages that name one list: each later one replaces it with its own entries, and the first stage
// to go removes it, so the second finds none and says so.
TEST_P(SharedSoundListTest, TheLastStageReadGivesTheListAndTheFirstFreedRemovesIt)
{
    const SharedListCase& c = GetParam();
    LoadManager("");
    // The first stage brings "bird" in each case, and only the sounds of the second stage vary.
    Load(std::string(R"(<stages><stage soundlist="forest"><sound id="bird" name="sounds/bird"/></stage>)") +
         "<stage soundlist=\"forest\">" + c.second + "</stage></stages>");
    SharedPtr<TSoundPlayList> forest = mManager->FindSoundList("forest");
    ASSERT_TRUE(forest);
    // An empty name means that the list must exist but there is no sound to look for in it.
    if (*c.heard) {
        EXPECT_TRUE(forest->FindSound(c.heard));
    }
    EXPECT_FALSE(forest->FindSound(c.gone));
    forest.Release();

    FreeStages();
    EXPECT_EQ(StageListCount(), 0u);
    const std::string log = ReadLog();
    const size_t first = log.find("Sound playlist not found forest");
    ASSERT_NE(first, std::string::npos) << log;
    // The search starts one character past the first hit, so it can find only a second message.
    // Two stages with one list must give exactly one.
    EXPECT_EQ(log.find("Sound playlist not found", first + 1), std::string::npos) << log;
}

// "bird" must be gone in both cases: a second stage without sounds still replaces the list with an
// empty one instead of keeping the first stage's entries.
INSTANTIATE_TEST_SUITE_P(Stages, SharedSoundListTest,
                         ::testing::Values(SharedListCase{"entries_of_its_own",
                                                          R"(<sound id="owl" name="sounds/owl"/>)", "owl", "bird"},
                                           SharedListCase{"no_entries", "", "", "bird"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(LevelCatalogueTest, AListGoneFromTheSoundManagerIsLoggedOnce)
{
    LoadManager("");
    Load(R"(<stages><stage soundlist="forest"/></stages>)");
    // Takes the list out without telling the catalogue. The stage still holds the name, so it
    // looks for the list when freed, finds nothing and logs that.
    mManager->GetSoundLists().erase("forest");
    FreeStages();
    std::string log = ReadLog();
    size_t first = log.find("Sound playlist not found forest");
    ASSERT_NE(first, std::string::npos) << log;
    EXPECT_EQ(log.find("Sound playlist not found", first + 1), std::string::npos) << log;
}

TEST_F(LevelCatalogueTest, FreeingTheCatalogueAfterTheSoundManagerNeverMakesANewOne)
{
    LoadManager("");
    Load(R"(<stages><stage soundlist="forest"><sound id="bird" name="sounds/bird"/><level/></stage></stages>)");
    // The manager goes first here, while a stage still names a list in it.
    DestroySoundManager();
    // The fixture's member still refers to the destroyed manager, so it is cleared before anything
    // can use it.
    mManager = nullptr;
    TLevelCatalogue::Destroy();
    // Freeing a stage has to ask for the existing manager only. A call that makes one on demand
    // would leave a new manager behind and fail here.
    EXPECT_EQ(GetExistingSoundManager(), nullptr);
    EXPECT_EQ(ReadLog().find("Sound playlist not found"), std::string::npos) << "its lists went with it";
}

TEST_F(LevelCatalogueTest, StagesWithoutSoundListsNeedNoSoundManager)
{
    // Neither loading nor freeing may bring a manager into being when no stage names a sound list.
    // The single check at the end covers both, as one made during the load would still be there.
    LoadCounts({2, 1});
    TLevelCatalogue::Destroy();
    EXPECT_EQ(GetExistingSoundManager(), nullptr);
}
