/*
 * Checks which statistics each star rule accepts and which text it shows. CreateMosaicStars builds
 * the registry that FindMosaicStar searches by name, and FreeMosaicStars drops it, so each fixture
 * brackets its tests with the two. The bound tests take rows from a table, copy them into a
 * StarStats_t and compare the answer of Check. The text tests also go through the TTermins
 * singleton, which must be released before another table is loaded.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "THeadlessTest.h"
#include "app/TTermins.h"
#include "puzzle/TMosaicStar.h"

namespace {
class MosaicStarTest : public THeadlessTest {
protected:
    void SetUp() override
    {
        THeadlessTest::SetUp();
        // The singleton outlives a test, so it is released on both sides: a text left by an
        // earlier test would appear where a later one expects the bare key.
        TTermins::Release();
        CreateMosaicStars();
    }
    void TearDown() override
    {
        FreeMosaicStars();
        TTermins::Release();
        THeadlessTest::TearDown();
    }
    // Texts of the table as a spreadsheet row each, key then UTF-8 text.
    void LoadTexts(const std::vector<std::pair<std::string, std::string>>& rows)
    {
        // Keys and texts go into the XML unescaped, so rows must not contain & or <.
        std::string table;
        for (const auto& [key, text] : rows)
            table += "<Row><Cell><Data>" + key + "</Data></Cell><Cell><Data>" + text + "</Data></Cell></Row>";
        WriteAssetFile("termins.xml", "<Workbook><Worksheet><Table>" + table + "</Table></Worksheet></Workbook>");
        // ASSERT_TRUE needs a function returning void and leaves only this helper, not the test
        // that called it.
        ASSERT_TRUE(TTermins::Instance()->Load("termins.xml"));
    }
};

struct RuleCase {
    const char* rule;
    int32_t hints;
    int32_t mistakes;
    bool passes;
};

std::string RuleName(const RuleCase& c)
{
    // gtest takes only letters, digits and underscores in a case name, so a minus sign is spelled
    // out: 0hint with -1 hints and 0 mistakes becomes r0hint_hminus1_m0.
    auto count = [](int32_t n) { return n < 0 ? "minus" + std::to_string(-n) : std::to_string(n); };
    // Names must be unique within the suite. The verdict is not part of the name, so two rows may
    // not differ in it alone.
    return std::string("r") + c.rule + "_h" + count(c.hints) + "_m" + count(c.mistakes);
}

// Check is compared without any text, so the registry is enough here and no asset files are set
// up.
class StarRuleBoundTest : public ::testing::TestWithParam<RuleCase> {
protected:
    void SetUp() override { CreateMosaicStars(); }
    void TearDown() override { FreeMosaicStars(); }
};
}  // namespace

// A rule's number is not always its bound. 0hint to 2hint pass at their own number, but 3hint to
// 6hint stop one below it: 3hint passes 2 and fails 3. Likewise 5error passes 4 and fails 5, the
// same bound as 4error. The row with -1 hints shows that 0hint takes anything up to its bound, not
// just zero.
TEST_P(StarRuleBoundTest, PassesUpToItsBoundAndFailsAboveIt)
{
    const RuleCase& c = GetParam();
    TMosaicStar* star = FindMosaicStar(c.rule);
    ASSERT_NE(star, nullptr) << c.rule;
    StarStats_t stats;
    stats.mHints = c.hints;
    stats.mMistakes = c.mistakes;
    EXPECT_EQ(star->Check(&stats), c.passes)
        << c.rule << " with " << c.hints << " hints, " << c.mistakes << " mistakes";
}

// Each rule at its last passing count and the first failing one; the other count stays 0, or is
// large to show that a hint rule ignores mistakes and the other way round.
INSTANTIATE_TEST_SUITE_P(
    Bounds, StarRuleBoundTest,
    ::testing::Values(RuleCase{"complete", 1000, 1000, true}, RuleCase{"0hint", 0, 99, true},
                      RuleCase{"0hint", 1, 0, false}, RuleCase{"0hint", -1, 0, true}, RuleCase{"1hint", 1, 99, true},
                      RuleCase{"1hint", 2, 0, false}, RuleCase{"2hint", 2, 0, true}, RuleCase{"2hint", 3, 0, false},
                      RuleCase{"3hint", 2, 0, true}, RuleCase{"3hint", 3, 0, false}, RuleCase{"4hint", 3, 0, true},
                      RuleCase{"4hint", 4, 0, false}, RuleCase{"5hint", 4, 0, true}, RuleCase{"5hint", 5, 0, false},
                      RuleCase{"6hint", 5, 0, true}, RuleCase{"6hint", 6, 0, false}, RuleCase{"0error", 99, 0, true},
                      RuleCase{"0error", 0, 1, false}, RuleCase{"1error", 99, 1, true}, RuleCase{"1error", 0, 2, false},
                      RuleCase{"2error", 0, 2, true}, RuleCase{"2error", 0, 3, false}, RuleCase{"3error", 0, 3, true},
                      RuleCase{"3error", 0, 4, false}, RuleCase{"4error", 0, 4, true}, RuleCase{"4error", 0, 5, false},
                      RuleCase{"5error", 0, 4, true}, RuleCase{"5error", 0, 5, false}),
    [](const auto& info) { return RuleName(info.param); });

// With a limit of 100 the used time reads directly as a percentage.
struct TimeCase {
    const char* rule;
    float used;
    float limit;
    bool passes;
};

class StarTimeRuleTest : public ::testing::TestWithParam<TimeCase> {
protected:
    void SetUp() override { CreateMosaicStars(); }
    void TearDown() override { FreeMosaicStars(); }
};

// The half steps show that the share is not cut to a whole percent first: 75.5 of 100 would become
// 75 and pass 75time, yet it must fail.
TEST_P(StarTimeRuleTest, PassesWhenTheShareOfTheLimitIsAtMostItsPercent)
{
    const TimeCase& c = GetParam();
    TMosaicStar* star = FindMosaicStar(c.rule);
    ASSERT_NE(star, nullptr) << c.rule;
    StarStats_t stats;
    stats.mTimeUsed = c.used;
    stats.mTimeLimit = c.limit;
    EXPECT_EQ(star->Check(&stats), c.passes) << c.rule << " used " << c.used << " of " << c.limit;
}

INSTANTIATE_TEST_SUITE_P(
    Bounds, StarTimeRuleTest,
    ::testing::Values(TimeCase{"75time", 75.0f, 100.0f, true}, TimeCase{"75time", 75.5f, 100.0f, false},
                      TimeCase{"80time", 80.0f, 100.0f, true}, TimeCase{"80time", 80.5f, 100.0f, false},
                      TimeCase{"85time", 85.0f, 100.0f, true}, TimeCase{"85time", 85.5f, 100.0f, false},
                      TimeCase{"90time", 90.0f, 100.0f, true}, TimeCase{"90time", 90.5f, 100.0f, false},
                      TimeCase{"90time", 0.0f, 100.0f, true},
                      // Without a limit every time rule fails, even unplayed.
                      TimeCase{"75time", 0.0f, 0.0f, false}, TimeCase{"90time", 0.0f, 0.0f, false},
                      TimeCase{"90time", 10.0f, 0.0f, false}));

TEST_F(MosaicStarTest, FindsOnlyTheExactName)
{
    const char* names[] = {"complete", "0hint",  "1hint",  "2hint",  "3hint",  "4hint",  "5hint",  "6hint",  "0error",
                           "1error",   "2error", "3error", "4error", "5error", "75time", "80time", "85time", "90time"};
    for (const char* name : names) {
        TMosaicStar* star = FindMosaicStar(name);
        ASSERT_NE(star, nullptr) << name;
        EXPECT_EQ(star->mName, name);
    }
    // These miss by case, by a trailing space, by being empty, or by one past the last rule of a
    // kind (5error, 6hint).
    for (const char* name : {"Complete", "complete ", "6error", "", "7hint"})
        EXPECT_EQ(FindMosaicStar(name), nullptr) << "\"" << name << "\"";
    // A second build with no free since SetUp; TearDown still frees only once.
    CreateMosaicStars();
    EXPECT_EQ(FindMosaicStar("complete")->mName, "complete") << "building the registry again keeps it whole";
}

TEST_F(MosaicStarTest, RulesShowTheirTextKeyOrItsText)
{
    // Only two keys get a text, so one table shows both the lookup and the fallback. The key is
    // not always star_ plus the rule's name, as 5error and complete show.
    LoadTexts({{"star_0hint", "No hints"}, {"star_4error", "Four mistakes at most"}});
    StarStats_t stats;
    EXPECT_EQ(FindMosaicStar("0hint")->GetText(&stats), L"No hints");
    EXPECT_EQ(FindMosaicStar("5error")->GetText(&stats), L"Four mistakes at most") << "the four-mistake rule's";
    EXPECT_EQ(FindMosaicStar("complete")->GetText(&stats), L"star_completelevel") << "a missing text shows its key";
    EXPECT_EQ(FindMosaicStar("2error")->GetText(&stats), L"star_2error");
}

TEST(StarTimeTextTest, ShowsWholeMinutesAndTwoDigitSeconds)
{
    // Minutes wrap at the hour: 3725 s is 62 min 5 s and shows 2 : 05. Fractions are cut, not
    // rounded, so 3599.9 stays 59 : 59. Negative times show zero, and so does NaN, which has no
    // defined conversion to an integer and must be caught before one.
    const std::pair<float, const char*> cases[] = {
        {125.7f, "2 : 05"}, {3725.0f, "2 : 05"}, {59.0f, "0 : 59"},    {60.0f, "1 : 00"}, {70.0f, "1 : 10"},
        {0.0f, "0 : 00"},   {-30.0f, "0 : 00"},  {3599.9f, "59 : 59"}, {9.99f, "0 : 09"}, {std::nanf(""), "0 : 00"}};
    for (const auto& [seconds, text] : cases) EXPECT_EQ(FormatStarTime(seconds), text) << seconds;
}

TEST_F(MosaicStarTest, TimeTextPutsTheLimitInEveryMarker)
{
    StarStats_t stats;
    stats.mTimeLimit = 125.7f;
    // Locks a departure: replaced in the wide text, as U+0416 has no narrow form and must survive.
    LoadTexts({{"star_time", "In $$ or less, \xD0\x96 $$!"}});
    EXPECT_EQ(FindMosaicStar("75time")->GetText(&stats), L"In 2 : 05 or less, \u0416 2 : 05!");
    // The text names the whole limit, not the rule's share of it, so rules with different
    // percentages read the same.
    EXPECT_EQ(FindMosaicStar("90time")->GetText(&stats), FindMosaicStar("80time")->GetText(&stats));

    TTermins::Release();
    LoadTexts({{"star_time", "Be quick"}});
    // Without a marker the text stays as it is; the limit is not appended.
    EXPECT_EQ(FindMosaicStar("85time")->GetText(&stats), L"Be quick");
    TTermins::Release();
    // Markers are matched from the left: the first two signs are replaced and the third remains.
    // Matching from the right would give the sign first.
    LoadTexts({{"star_time", "$$$"}});
    EXPECT_EQ(FindMosaicStar("85time")->GetText(&stats), L"2 : 05$");
}

TEST_F(MosaicStarTest, ARuleWithoutStatisticsFailsAndStillHasAText)
{
    // One rule of each kind. Missing statistics do not count as zeros, since 0hint and 0error
    // would pass with zero counts.
    for (const char* name : {"0hint", "0error", "90time"}) EXPECT_FALSE(FindMosaicStar(name)->Check(nullptr)) << name;
    // No table was loaded in this test, so the key itself comes back.
    EXPECT_EQ(FindMosaicStar("90time")->GetText(nullptr), L"star_time");
}
