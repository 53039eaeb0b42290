/*
 * Checks how a paint-by-number difficulty preset is stored as bytes and read from XML, and how
 * LoadDifficultyRanges fills the DifficultyRanges_t singleton from a settings file. The byte tests
 * go through PresetBlock, which saves a preset to a stream and hands back the raw bytes, so that
 * the layout and the round trip can be checked apart from each other. The range tests write an
 * asset file, load it and then read the singleton, which the fixture destroys before and after
 * each test so that no values carry over.
 */
#include "puzzle/DifficultyRanges.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "THeadlessTest.h"
#include "app/TBaseBuffer.h"
#include "app/XmlHelpers.h"

namespace {
// The arguments stand in the order of the saved block, four bytes each with the low byte first:
// recharge at 0, timer at 4, mistakes at 8, seconds at 12.
std::vector<uint8_t> PresetBlock(int32_t recharge, int32_t timer, int32_t mistakes, float secondsPerCell)
{
    TBasePaintByNumberSettings preset;
    preset.mFillColorRecharge = recharge;
    preset.mUseTimer = timer;
    preset.mMaxErrorsCount = mistakes;
    preset.mSecsPerOneCell = secondsPerCell;
    TBaseBuffer stream;
    preset.Save(&stream);
    return stream.GetBytes();
}
}  // namespace

TEST(PresetBlockTest, IsSixteenBytesWithTheRechargeFirst)
{
    // 2.0 seconds are saved as the integer 2000, which is 0x07D0 and so appears as D0 07 00 00.
    EXPECT_EQ(PresetBlock(45, 1, 3, 2.0f), (std::vector<uint8_t>{0x2D, 0x00, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00, 0x03,
                                                                 0x00, 0x00, 0x00, 0xD0, 0x07, 0x00, 0x00}));
}

TEST(PresetBlockTest, ReadsBackWhatItWrote)
{
    TBaseBuffer stream;
    // The timer value has four different bytes, so a loss of its upper bytes, or reading them in
    // another order than they were written, would show. The -7 checks that the sign survives.
    for (uint8_t byte : PresetBlock(-7, 0x01020304, 15, 9.5f)) stream.WriteByte(byte);
    TBasePaintByNumberSettings preset;
    preset.Load(&stream);
    EXPECT_EQ(preset.mFillColorRecharge, -7);
    EXPECT_EQ(preset.mUseTimer, 0x01020304);
    EXPECT_EQ(preset.mMaxErrorsCount, 15);
    EXPECT_FLOAT_EQ(preset.mSecsPerOneCell, 9.5f);
    // Load has to consume exactly what Save wrote, or whatever follows a preset in the same stream
    // would be read from the wrong place.
    EXPECT_EQ(stream.GetBytesLeft(), 0u);
}

// One value on its way through the block: the integer expected in the last four bytes, and what
// Load makes of it. The last differs from the first when digits below a thousandth are lost.
struct SecondsCase {
    float seconds;
    int32_t stored;
    float readBack;
};

class PresetSecondsTest : public ::testing::TestWithParam<SecondsCase> {};

TEST_P(PresetSecondsTest, SecondsPerCellAreTruncatedThousandths)
{
    const SecondsCase& c = GetParam();
    std::vector<uint8_t> block = PresetBlock(30, 0, 0, c.seconds);
    // The top byte is widened to uint32_t before the shift, because a byte of 0x80 or more shifted
    // by 24 does not fit a signed int. Negative values need this: -1234 has 0xFF there.
    int32_t stored = static_cast<int32_t>(block[12] | (block[13] << 8) | (block[14] << 16) |
                                          (static_cast<uint32_t>(block[15]) << 24));
    EXPECT_EQ(stored, c.stored) << c.seconds;
    TBaseBuffer stream;
    for (uint8_t byte : block) stream.WriteByte(byte);
    TBasePaintByNumberSettings preset;
    preset.Load(&stream);
    EXPECT_FLOAT_EQ(preset.mSecsPerOneCell, c.readBack) << c.seconds;
}

// 0.0015 gives 1.5 thousandths, is cut to 1 and reads back as 0.001. -1.2345 gives -1234.5 and is
// stored as -1234, so the cut goes towards zero, not down to -1235.
INSTANTIATE_TEST_SUITE_P(Cases, PresetSecondsTest,
                         ::testing::Values(SecondsCase{2.5f, 2500, 2.5f}, SecondsCase{0.0015f, 1, 0.001f},
                                           SecondsCase{-1.2345f, -1234, -1.234f}, SecondsCase{0.0f, 0, 0.0f}),
                         [](const auto& info) { return "stored_" + std::to_string(info.index); });

TEST(PresetXmlTest, AbsentKeysKeepTheFields)
{
    TiXmlElement empty("settings");
    TBasePaintByNumberSettings preset;
    // With no attributes to read, the values of a newly made preset show through.
    preset.LoadXml(&empty);
    EXPECT_EQ(preset.mUseTimer, 0);
    EXPECT_EQ(preset.mFillColorRecharge, 30);
    EXPECT_EQ(preset.mMaxErrorsCount, 0);
    EXPECT_FLOAT_EQ(preset.mSecsPerOneCell, 2.0f);

    TiXmlElement some("settings");
    // Integer attributes may hold simple arithmetic, so "10-2" is read as 8.
    some.SetAttribute("maxerrorscount", "10-2");
    some.SetAttribute("secsperonecell", "1.25");
    // 99 is neither the default nor in the element, so finding it afterwards proves that an absent
    // key leaves the field alone instead of resetting it to 30.
    preset.mFillColorRecharge = 99;
    preset.LoadXml(&some);
    EXPECT_EQ(preset.mFillColorRecharge, 99);
    EXPECT_EQ(preset.mMaxErrorsCount, 8);
    EXPECT_FLOAT_EQ(preset.mSecsPerOneCell, 1.25f);
}

class DifficultyRangesTest : public THeadlessTest {
protected:
    void SetUp() override
    {
        THeadlessTest::SetUp();
        // Drops an instance that earlier code may have left, so the first call of Ranges starts
        // from a new one.
        DifficultyRanges_t::Destroy();
    }
    void TearDown() override
    {
        DifficultyRanges_t::Destroy();
        THeadlessTest::TearDown();
    }
    DifficultyRanges_t& Ranges() { return *DifficultyRanges_t::Instance(); }
};

TEST_F(DifficultyRangesTest, ReadsTheRangesAndThePresetsInDocumentOrder)
{
    // The root and the presets share one tag name: the root's attributes give the ranges, its
    // children the presets. The "other" element must be passed over without ending the walk, since
    // three more presets follow it.
    WriteAssetFile("settings.xml",
                   "<settings fillcolorrechargemin=\"20\" fillcolorrechargemax=\"90\" errorsmin=\"2\" "
                   "errorsmax=\"12\" secsperonecellmin=\"1\" secsperonecellmax=\"8\">\n"
                   "  <settings fillcolorrecharge=\"20\" usetimer=\"0\" maxerrorscount=\"0\"/>\n"
                   "  <other fillcolorrecharge=\"1\"/>\n"
                   "  <settings fillcolorrecharge=\"45\" usetimer=\"1\" maxerrorscount=\"3\" secsperonecell=\"4\"/>\n"
                   "  <settings fillcolorrecharge=\"90\" usetimer=\"1\" maxerrorscount=\"1\" secsperonecell=\"2.5\"/>\n"
                   "  <settings/>\n"
                   "</settings>\n");
    ASSERT_TRUE(LoadDifficultyRanges("settings.xml"));
    EXPECT_EQ(Ranges().mFillColorRechargeMin, 20);
    EXPECT_EQ(Ranges().mFillColorRechargeMax, 90);
    EXPECT_EQ(Ranges().mErrorsMin, 2);
    EXPECT_EQ(Ranges().mErrorsMax, 12);
    EXPECT_EQ(Ranges().mSecsPerOneCellMin, 1);
    EXPECT_EQ(Ranges().mSecsPerOneCellMax, 8);
    ASSERT_EQ(Ranges().mPresets.size(), 4u) << "only the \"settings\" children";
    EXPECT_EQ(Ranges().mPresets[0].mFillColorRecharge, 20);
    EXPECT_FLOAT_EQ(Ranges().mPresets[0].mSecsPerOneCell, 2.0f);
    EXPECT_EQ(Ranges().mPresets[1].mFillColorRecharge, 45);
    EXPECT_EQ(Ranges().mPresets[1].mUseTimer, 1);
    EXPECT_EQ(Ranges().mPresets[1].mMaxErrorsCount, 3);
    EXPECT_FLOAT_EQ(Ranges().mPresets[1].mSecsPerOneCell, 4.0f);
    EXPECT_FLOAT_EQ(Ranges().mPresets[2].mSecsPerOneCell, 2.5f);
    EXPECT_EQ(Ranges().mPresets[3].mFillColorRecharge, 30) << "the custom preset's own defaults";
    EXPECT_EQ(gCurrentXmlDocument, nullptr) << "the shared document is released";
}

TEST_F(DifficultyRangesTest, MissingRangeAttributesTakeTheirDefaults)
{
    // Only errorsmax is given, so its 20 must stand beside five default values.
    WriteAssetFile("settings.xml", "<settings errorsmax=\"20\">"
                                   "<settings/><settings/><settings/><settings/><settings/></settings>");
    ASSERT_TRUE(LoadDifficultyRanges("settings.xml"));
    EXPECT_EQ(Ranges().mFillColorRechargeMin, 30);
    EXPECT_EQ(Ranges().mFillColorRechargeMax, 120);
    EXPECT_EQ(Ranges().mErrorsMin, 1);
    EXPECT_EQ(Ranges().mErrorsMax, 20);
    EXPECT_EQ(Ranges().mSecsPerOneCellMin, 2);
    EXPECT_EQ(Ranges().mSecsPerOneCellMax, 10);
    EXPECT_EQ(Ranges().mPresets.size(), 5u) << "a fifth preset is kept though never offered";
}

TEST_F(DifficultyRangesTest, AMissingOrBrokenFileLeavesEverythingZero)
{
    // The null entry has to come first: nothing has written settings.xml yet, so that pass meets a
    // missing file, and the next one a file whose last tag is cut off.
    for (const char* content : {static_cast<const char*>(nullptr), "<settings errorsmin=\"3\"><settings></settings"}) {
        if (content) WriteAssetFile("settings.xml", content);
        EXPECT_FALSE(LoadDifficultyRanges("settings.xml")) << (content ? "broken" : "missing");
        // Zero, not the defaults of 30, 120 and so on, which belong to a file that parses but
        // lacks the attribute. The errorsmin of 3 in the broken file must not get through either.
        EXPECT_EQ(Ranges().mFillColorRechargeMin, 0);
        EXPECT_EQ(Ranges().mFillColorRechargeMax, 0);
        EXPECT_EQ(Ranges().mErrorsMin, 0);
        EXPECT_EQ(Ranges().mErrorsMax, 0);
        EXPECT_EQ(Ranges().mSecsPerOneCellMin, 0);
        EXPECT_EQ(Ranges().mSecsPerOneCellMax, 0);
        EXPECT_TRUE(Ranges().mPresets.empty());
    }
    bool logged = false;
    for (const std::string& line : ReadLogLines()) logged = logged || line.find("settings.xml") != std::string::npos;
    EXPECT_TRUE(logged);
}
