/*
 * Pins down the player profile: its exact bytes on disk, how damaged or out-of-range content is
 * treated, and the rules for properties, counter, scores and stage progress. Files come either
 * from the profile's own Save() or from RawProfile(), which writes the fields directly and can
 * therefore hold counts and values that contradict each other. Both carry a matching checksum, so
 * a refusal comes from the content unless a test damages the bytes afterwards. The level catalogue
 * is a global provider that sizes the result lists, so it has to be set before GetUserInfo()
 * builds the profile.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "PlayerTestSupport.h"
#include "app/File.h"
#include "app/SaveSeeds.h"
#include "app/TAppShell.h"
#include "app/TBufferBin.h"

namespace fs = std::filesystem;

namespace {
// The profile of the player in Profile(): the CRC, then the engine's part, the game's part, the two
// progress records (flags in the stored order 4, 5, 3, 1, 2) and the preset block.
const char kProfileFile[] = "BF 86 0D 4B"
                            "E8 03 00 00"                                  // version 1.0
                            "FA 00 00 00  EE 02 00 00  E8 03 00 00"        // music 0.25, voice 0.75, sound 1.0
                            "07 00 00 00  01  01"                          // counter 7, flag, switch
                            "01 00  07 00 4E 65 77 47 61 6D 65  01 00 31"  // NewGame = 1
                            "02  01  00 00 00 00  F4 01 00 00"             // expert, mode 1, reserved, shade 0.5
                            // mode 0: stage 1, level 0, level value 0, total 300, reserved; flags 1 and 4
                            "01 00 00 00  00 00 00 00  00 00 00 00  2C 01 00 00  00 00 00 00  01 00 00 01 00"
                            "03 00 00 00  28 00 00 00 64 00 00 00 03 00 00 00  00 00 00 00 00 00 00 00 00 00 00 00"
                            "5F 00 00 00 64 00 00 00 01 00 00 00"
                            // mode 1: the defaults with one empty result
                            "00 00 00 00  FF FF FF FF  00 00 00 00  00 00 00 00  00 00 00 00  00 00 00 00 01"
                            "01 00 00 00  00 00 00 00 00 00 00 00 00 00 00 00"
                            "2D 00 00 00  01 00 00 00  03 00 00 00  D0 07 00 00";  // recharge 45, timer, 3, 2.0 s

// Mode 0: stages of 2 and 1 levels; mode 1: one stage of one level.
const TFakeCatalogue kSmallCatalogue({2, 1}, {1});

// Sets the values behind kProfileFile, so the two must change together. Result 1 of mode 0 and the
// whole record of mode 1 stay at their defaults, which puts untouched records into the file as
// well.
void FillProfile(TUserInfo& user)
{
    user.Reset();
    user.mMusicVolume = 0.25f;
    user.mVoiceVolume = 0.75f;
    user.mSoundVolume = 1.0f;
    user.AddToCounter(7);
    user.SetFlag();
    user.SetSwitch(true);
    user.AddProperty("NewGame", "1");
    user.mDifficultyMode = 2;
    // Mode 1 is current while the progress below goes into mode 0, so a mix-up between the current
    // mode and the record being written would show in the bytes.
    user.SetCurrentMode(1);
    user.mBackgroundShade = 0.5f;
    ModeProgress_t& mode0 = user.GetModeProgress(0);
    mode0.mCurrentStage = 1;
    mode0.mCurrentLevel = 0;
    mode0.mScoreTotal = 300;
    // Index 0 is flag 1, so flags 1 and 4 are set here. In the stored order 4, 5, 3, 1, 2 they
    // become the bytes 01 00 00 01 00.
    mode0.mFlags = {true, false, false, true, false};
    mode0.mResults[0] = {0, 40, 100, 3};
    // Results run through the stages in one flat list: after the two levels of stage 0, index 2 is
    // the only level of stage 1. The leading 0 does not reach the file, which holds just time,
    // score and stars.
    mode0.mResults[2] = {0, 95, 100, 1};
    TBasePaintByNumberSettings& preset = user.GetPreset();
    // Reset() leaves the preset alone, so its four fields are set one by one to be independent of
    // what was there.
    preset.mFillColorRecharge = 45;
    preset.mUseTimer = 1;
    preset.mMaxErrorsCount = 3;
    preset.mSecsPerOneCell = 2.0f;
}

// The 4 head bytes of a file holding this data.
std::string RawChecksum(const std::string& data)
{
    // The sum starts from the profile's own seed and covers what follows the head, never the head
    // itself.
    uint32_t crc = Crc32Update(kUserDataSeed, reinterpret_cast<const uint8_t*>(data.data()), data.size());
    std::string head;
    // Low byte first: a sum of 0x4B0D86BF gives BF 86 0D 4B, the head of kProfileFile. The cast
    // keeps just the lowest eight bits of each shifted value.
    for (int shift = 0; shift < 32; shift += 8) head.push_back(static_cast<char>(crc >> shift));
    return head;
}

// The count and the number of entries are separate so that a file can promise more results than it
// holds.
struct RawRecord_t {
    int32_t stage = 0;
    // -1 stands for no level chosen.
    int32_t level = -1;
    int32_t resultCount = 0;     // as stored
    int32_t resultsWritten = 0;  // the entries actually in the file
};

// A profile written field by field, to hold values the profile object would never write.
std::string RawProfile(int difficulty, int mode, RawRecord_t mode0, RawRecord_t mode1, int propertyCount = 0,
                       size_t extraBytes = 0)
{
    TBufferBin data;
    data.WriteFloat(1.0f);
    // Music, voice and sound, in that order. They lie within 0 to 1, so they add no range
    // complaint to a test about something else.
    for (float volume : {0.4f, 0.5f, 0.5f}) data.WriteFloat(volume);
    data.WriteInt32(0);
    data.WriteByte(0);
    data.WriteByte(0);
    // No pairs follow, whatever the count says. With a count above zero the reader takes the later
    // fields for property texts and runs into the end of the data.
    data.WriteInt16(propertyCount);
    data.WriteByte(difficulty);
    data.WriteByte(mode);
    data.WriteInt32(0);
    data.WriteFloat(1.0f);
    for (const RawRecord_t& record : {mode0, mode1}) {
        data.WriteInt32(record.stage);
        data.WriteInt32(record.level);
        // Level value, score total and the reserved number.
        for (int i = 0; i < 3; ++i) data.WriteInt32(0);
        for (int i = 0; i < 5; ++i) data.WriteByte(0);
        data.WriteInt32(record.resultCount);
        // The score carries the index, so entry 2 has 102 and a test can tell which stored entry
        // it got back.
        for (int i = 0; i < record.resultsWritten; ++i) {
            data.WriteInt32(1);
            data.WriteInt32(100 + i);
            data.WriteInt32(2);
        }
    }
    TBasePaintByNumberSettings().Save(&data);
    // Added before the checksum is taken, so the sum still matches and just the length of the file
    // is wrong.
    for (size_t i = 0; i < extraBytes; ++i) data.WriteByte(0);
    std::string bytes(data.GetBytes().begin(), data.GetBytes().end());
    return RawChecksum(bytes) + bytes;
}

// Writes added and changed notices into one list, so their order relative to each other can be
// compared too.
class TRecordingUserListener : public TBaseUserInfoListener {
public:
    void OnPropertyAdded(const std::string& key, const std::string& value) override
    {
        mEvents.push_back("added " + key + "=" + value);
    }
    void OnPropertyChanged(const std::string& key, const std::string& value) override
    {
        mEvents.push_back("changed " + key + "=" + value);
    }
    std::vector<std::string> mEvents;
};

// Stands in for the application shell to catch the totals that AddScore() reports.
class TScoreShell : public TAppShell {
public:
    void OnScoreTotalChanged(int32_t total) override { mTotals.push_back(total); }
    std::vector<int32_t> mTotals;
};
}  // namespace

class UserInfoTest : public PlayerTest {
protected:
    void SetUp() override
    {
        PlayerTest::SetUp();
        // The provider comes first because a new profile takes the size of its result lists from
        // it. Destroying the user then makes the next User() call build one that fits.
        SetLevelCountProvider(&kSmallCatalogue);
        DestroyUserInfo();
    }
    // Fetched anew at each call, since a kept reference would dangle after DestroyUserInfo().
    TUserInfo& User() { return *GetUserInfo(); }
    bool LogMentions(const std::string& text) const
    {
        for (const std::string& line : ReadLogLines())
            if (line.find(text) != std::string::npos) return true;
        return false;
    }
};

TEST_F(UserInfoTest, IsWrittenByteForByte)
{
    FillProfile(User());
    ASSERT_TRUE(User().Save("user:user1"));
    // Both sides are turned into hex text so that a mismatch prints as readable bytes.
    EXPECT_EQ(ToHex(ReadUserFile("user1")), ToHex(HexBytes(kProfileFile)));
}

TEST_F(UserInfoTest, ReadsEveryFieldOfTheFile)
{
    WriteUserFile("user1", HexBytes(kProfileFile));
    User().mThirdVolume = 0.9f;
    ASSERT_TRUE(User().Load("user:user1"));
    EXPECT_FLOAT_EQ(User().mMusicVolume, 0.25f);
    EXPECT_FLOAT_EQ(User().mVoiceVolume, 0.75f);
    EXPECT_FLOAT_EQ(User().mSoundVolume, 1.0f);
    EXPECT_FLOAT_EQ(User().mThirdVolume, 0.9f) << "the third volume is not in the file";
    EXPECT_EQ(User().GetCounter(), 7);
    EXPECT_EQ(User().GetFlag(), 1);
    EXPECT_TRUE(User().GetSwitch());
    ASSERT_EQ(User().GetProperties().size(), 1u);
    EXPECT_TRUE(User().HasPropertyValue("NewGame", "1"));
    EXPECT_EQ(User().mDifficultyMode, 2);
    EXPECT_EQ(User().GetCurrentMode(), 1);
    EXPECT_FLOAT_EQ(User().mBackgroundShade, 0.5f);

    const ModeProgress_t& mode0 = User().GetModeProgress(0);
    EXPECT_EQ(mode0.mCurrentStage, 1);
    EXPECT_EQ(mode0.mCurrentLevel, 0);
    EXPECT_EQ(mode0.mScoreTotal, 300);
    EXPECT_EQ(mode0.mFlags, (std::array<bool, 5>{true, false, false, true, false}));
    ASSERT_EQ(mode0.mResults.size(), 3u);
    EXPECT_EQ(mode0.mResults[0].mTime, 40);
    EXPECT_EQ(mode0.mResults[0].mBestScore, 100);
    EXPECT_EQ(mode0.mResults[0].mBestStars, 3);
    EXPECT_EQ(mode0.mResults[2].mTime, 95);
    EXPECT_EQ(mode0.mResults[2].mBestStars, 1);
    const ModeProgress_t& mode1 = User().GetModeProgress(1);
    EXPECT_EQ(mode1.mCurrentLevel, -1);
    EXPECT_EQ(mode1.mFlags, (std::array<bool, 5>{false, true, false, false, false}));
    EXPECT_EQ(mode1.mResults.size(), 1u);
    // Compares addresses: the free function must give the user's own record for the current mode,
    // not a copy whose changes would be lost.
    EXPECT_EQ(&GetCurrentModeProgress(), &User().GetModeProgress(1));

    EXPECT_EQ(User().GetPreset().mFillColorRecharge, 45);
    EXPECT_EQ(User().GetPreset().mUseTimer, 1);
    EXPECT_EQ(User().GetPreset().mMaxErrorsCount, 3);
    EXPECT_FLOAT_EQ(User().GetPreset().mSecsPerOneCell, 2.0f);
}

TEST_F(UserInfoTest, FloatsComeBackAsTruncatedThousandths)
{
    User().mMusicVolume = 0.4f;
    // 0.12345 is 123.45 thousandths and is stored as 123. Likewise 0.9996 is 999.6 and becomes
    // 999, while 0.251 misses 251 only by float rounding and must not drop to 250.
    User().mSoundVolume = 0.12345f;
    User().mVoiceVolume = 0.251f;
    User().mBackgroundShade = 0.9996f;
    ASSERT_TRUE(User().Save("user:user1"));
    // Puts the defaults back, so the values compared below can only have come from the file.
    User().Reset();
    ASSERT_TRUE(User().Load("user:user1"));
    EXPECT_FLOAT_EQ(User().mMusicVolume, 0.4f);
    EXPECT_FLOAT_EQ(User().mSoundVolume, 0.123f);
    EXPECT_FLOAT_EQ(User().mVoiceVolume, 0.251f) << "250.99998 thousandths is 251 missed by float rounding";
    EXPECT_FLOAT_EQ(User().mBackgroundShade, 0.999f) << "a real fraction of a thousandth is cut";
}

// Locks a departure: truncated thousandths drifted, as a value read back (4.003 = 4002.9998 / 1000)
// was stored a thousandth lower at every save.
TEST_F(UserInfoTest, SavingAgainAndAgainKeepsEveryValue)
{
    // The preset's seconds per cell carry the values: a volume past 1 is refused on reading.
    for (float value : {4.003f, 0.251f, 0.007f, 1.001f, 123.457f}) {
        User().GetPreset().mSecsPerOneCell = value;
        // The first save writes a value fresh from the test. From the second on, it is a value
        // read back that gets stored again, and that is where a drift would begin.
        for (int save = 0; save < 3; ++save) {
            ASSERT_TRUE(User().Save("user:user1"));
            User().Reset();
            ASSERT_TRUE(User().Load("user:user1"));
        }
        EXPECT_FLOAT_EQ(User().GetPreset().mSecsPerOneCell, value) << "after three saves of " << value;
    }
}

TEST_F(UserInfoTest, AMissingOrDamagedFileChangesNothing)
{
    FillProfile(User());
    ASSERT_TRUE(User().Save("user:user1"));
    std::string good = ReadUserFile("user1");
    User().Reset();
    // 42 marks the state that has to survive. The good file holds counter 7 and one property, so
    // even a partial load would show in the checks below.
    User().AddToCounter(42);

    std::string flipped = good;
    // Byte 30 is the `N` of `NewGame`. With one bit changed the fields still have their lengths
    // and can be read, so only the checksum gives the damage away.
    flipped[30] = static_cast<char>(flipped[30] ^ 0x10);
    // Two bytes cannot hold the four-byte checksum. The 40-byte piece keeps the checksum of the
    // full data, which no longer matches what is left.
    const std::vector<std::pair<const char*, std::string>> files = {
        {"checksum mismatch", flipped}, {"shorter than its checksum", good.substr(0, 2)}, {"cut", good.substr(0, 40)}};
    EXPECT_FALSE(User().Load("user:user9")) << "missing";
    for (const auto& [name, bytes] : files) {
        WriteUserFile("user2", bytes);
        EXPECT_FALSE(User().Load("user:user2")) << name;
        EXPECT_EQ(User().GetCounter(), 42) << name;
        EXPECT_TRUE(User().GetProperties().empty()) << name;
    }
}

// The second half locks a departure: a read past the end marks the stream, so a file whose fields
// run past its data is not answered as loaded (read as zeros, it passed for a good profile).
TEST_F(UserInfoTest, DataThatDoesNotEndWithTheFieldsIsReported)
{
    // The leftover is noticed only once the fields have been read. That is why the profile is
    // already changed when the load answers false, unlike after a checksum mismatch, where nothing
    // changes.
    WriteUserFile("user1", RawProfile(1, 0, {0, 0, 2, 2}, {0, -1, 1, 1}, 0, 3));
    EXPECT_FALSE(User().Load("user:user1")) << "three bytes left over";
    EXPECT_EQ(User().mDifficultyMode, 1) << "the fields read stay";

    // Cut inside the first progress record, under a checksum that matches, as a foreign writer could
    // leave it.
    User().Reset();
    // Drops the old checksum and keeps 40 data bytes: 34 up to and including the shade, 4 for the
    // stage and 2 of the 4 for the level. The stage is therefore complete and stays at 1, and the
    // level is where the data runs out.
    std::string data = RawProfile(1, 0, {1, 0, 3, 3}, {0, -1, 1, 1}).substr(4, 40);
    WriteUserFile("user2", RawChecksum(data) + data);
    EXPECT_FALSE(User().Load("user:user2"));
    EXPECT_EQ(User().mDifficultyMode, 1);
    EXPECT_EQ(User().GetModeProgress(0).mCurrentStage, 1);
}

struct CountCase {
    const char* name;
    int propertyCount;
    // The count the file claims, while the next field is how many entries really follow it.
    int32_t storedResults;
    int32_t writtenResults;
    size_t expectedResults;
};

class ProfileCountTest : public UserInfoTest, public ::testing::WithParamInterface<CountCase> {};

TEST_P(ProfileCountTest, CountsAreBoundedByTheBytesLeft)
{
    const CountCase& c = GetParam();
    SetLevelCountProvider(nullptr);  // no catalogue: the stored list is what is read
    WriteUserFile("user1", RawProfile(0, 0, {0, -1, c.storedResults, c.writtenResults}, {}, c.propertyCount));
    EXPECT_FALSE(User().Load("user:user1"));
    EXPECT_EQ(User().GetModeProgress(0).mResults.size(), c.expectedResults);
    // The complaint has to name the file, whatever the reason for it.
    EXPECT_TRUE(LogMentions("user1"));
}

// In huge_result_count 69 bytes follow the count: 2 entries of 12, the second record of 29 and the
// preset of 16. That is room for 5 whole entries, so the list ends at 5. In
// result_count_past_the_end the fourth entry still fits, made from bytes of the second record, but
// the fields after it come up short and the load answers false.
INSTANTIATE_TEST_SUITE_P(Cases, ProfileCountTest,
                         ::testing::Values(CountCase{"huge_property_count", 0xFFFF, 0, 0, 0},
                                           CountCase{"huge_result_count", 0, 0x7FFFFFFF, 2, 5},
                                           CountCase{"result_count_past_the_end", 0, 4, 3, 4}),
                         [](const auto& info) { return std::string(info.param.name); });

// The first half describes what goes into the file, the second what the profile must hold
// afterwards.
struct RangeCase {
    const char* name;
    int difficulty;
    int mode;
    RawRecord_t record0;
    int expectedDifficulty;
    int expectedMode;
    int32_t expectedStage;
    int32_t expectedLevel;
    // Part of the expected log line; an empty text means that no line is looked for.
    const char* logged;
};

class ProfileRangeTest : public UserInfoTest, public ::testing::WithParamInterface<RangeCase> {};

TEST_P(ProfileRangeTest, OutOfRangeValuesTakeTheirDefaults)
{
    const RangeCase& c = GetParam();
    WriteUserFile("user1", RawProfile(c.difficulty, c.mode, c.record0, {0, -1, 1, 1}));
    // A value outside its range does not condemn the file: the load answers true and replaces that
    // value alone.
    EXPECT_TRUE(User().Load("user:user1"));
    EXPECT_EQ(User().mDifficultyMode, c.expectedDifficulty);
    EXPECT_EQ(User().GetCurrentMode(), c.expectedMode);
    EXPECT_EQ(User().GetModeProgress(0).mCurrentStage, c.expectedStage);
    EXPECT_EQ(User().GetModeProgress(0).mCurrentLevel, c.expectedLevel);
    if (*c.logged) {
        EXPECT_TRUE(LogMentions(c.logged)) << c.logged;
    }
}

// The limits come from kSmallCatalogue, whose mode 0 has stages of 2 and 1 levels. Stage 2 is one
// past the last and becomes 0, while its level 0 exists there and stays. Level 1 exists in stage 0
// but not in stage 1, so it becomes -1 and the stage is kept. Difficulty 4 means not chosen; it is
// valid in itself and also what 5 turns into.
INSTANTIATE_TEST_SUITE_P(
    Cases, ProfileRangeTest,
    ::testing::Values(RangeCase{"all_in_range", 3, 1, {1, 0, 3, 3}, 3, 1, 1, 0, ""},
                      RangeCase{"not_chosen_is_valid", 4, 0, {0, 1, 3, 3}, 4, 0, 0, 1, ""},
                      RangeCase{"difficulty_5", 5, 0, {0, -1, 3, 3}, 4, 0, 0, -1, "difficulty mode 5"},
                      RangeCase{"mode_2", 0, 2, {0, -1, 3, 3}, 0, 0, 0, -1, "current mode 2"},
                      RangeCase{"stage_past_the_list", 0, 0, {2, 0, 3, 3}, 0, 0, 0, 0, "stage 2"},
                      RangeCase{"negative_stage", 0, 0, {-1, -1, 3, 3}, 0, 0, 0, -1, "stage -1"},
                      RangeCase{"level_past_its_stage", 0, 0, {1, 1, 3, 3}, 0, 0, 1, -1, "level 1"},
                      RangeCase{"level_below_none", 0, 0, {0, -2, 3, 3}, 0, 0, 0, -1, "level -2"}),
    [](const auto& info) { return std::string(info.param.name); });

// A profile under a right checksum holding numbers the game never writes, as a forged one would:
// each comes back within what the game writes, with one line, and the rest of the profile stays.
struct ForgedValueCase {
    const char* name;
    // Spoils a value in a filled profile before it is saved. It is a plain function pointer, so
    // the lambdas in the cases cannot capture anything.
    void (*forge)(TUserInfo& user);
    // Judges the profile after the load, including neighbouring values that must not have been
    // touched.
    bool (*within)(TUserInfo& user);
    const char* logged;
};

class ForgedProfileValueTest : public UserInfoTest, public ::testing::WithParamInterface<ForgedValueCase> {};

TEST_P(ForgedProfileValueTest, ComesBackWithinItsRangeAndTheRestStays)
{
    const ForgedValueCase& c = GetParam();
    FillProfile(User());
    // Save() writes the value as it stands, which puts the forged number under a right checksum.
    c.forge(User());
    ASSERT_TRUE(User().Save("user:user1"));
    // A new object is needed here rather than Reset(), which keeps the preset and would leave a
    // forged preset value in memory.
    DestroyUserInfo();
    EXPECT_TRUE(User().Load("user:user1")) << "the file is whole";
    EXPECT_TRUE(c.within(User()));
    EXPECT_EQ(User().GetCounter(), 7) << "the rest of the profile is kept";
    // No case touches this score or the total below, so they must come back as FillProfile() set
    // them.
    EXPECT_EQ(User().GetModeProgress(0).mResults[2].mBestScore, 100);
    EXPECT_EQ(User().GetModeProgress(0).mScoreTotal, 300);
    EXPECT_EQ(LogLinesWith("user1"), 1) << "one line";
    EXPECT_TRUE(LogMentions(c.logged)) << c.logged;
}

// Refers into the live list, so the reference holds only until that list is resized.
LevelProgress_t& FirstResult(TUserInfo& user)
{
    return user.GetModeProgress(0).mResults[0];
}

// Values are brought back in different ways. Numbers in a result go to the nearest limit, so -5
// stars become 0 and a score of 2000000000 becomes kMostScore. A volume outside its range returns
// to its default instead of the nearest end. A shade of 9 becomes 1.0, and a negative level score
// or preset number becomes 0.
INSTANTIATE_TEST_SUITE_P(
    Cases, ForgedProfileValueTest,
    ::testing::Values(
        ForgedValueCase{"most_stars_an_int_holds", [](TUserInfo& user) { FirstResult(user).mBestStars = 0x7FFFFFFF; },
                        [](TUserInfo& user) { return FirstResult(user).mBestStars == TFakeCatalogue::kMostStars; },
                        "1 mode 0 results out of range"},
        ForgedValueCase{"a_million_stars_in_every_result",
                        [](TUserInfo& user) {
                            // Mode 0 has 2 + 1 levels, so three results are spoiled. They are
                            // counted in a single log line, hence the 3 in the expected text.
                            for (LevelProgress_t& result : user.GetModeProgress(0).mResults)
                                result.mBestStars = 1000000;
                        },
                        [](TUserInfo& user) {
                            return FirstResult(user).mBestStars == TFakeCatalogue::kMostStars &&
                                   user.GetModeProgress(0).mResults[1].mBestStars == TFakeCatalogue::kMostStars;
                        },
                        "3 mode 0 results out of range"},
        ForgedValueCase{"negative_stars", [](TUserInfo& user) { FirstResult(user).mBestStars = -5; },
                        [](TUserInfo& user) { return FirstResult(user).mBestStars == 0; }, "results out of range"},
        ForgedValueCase{"score_past_any_picture", [](TUserInfo& user) { FirstResult(user).mBestScore = 2000000000; },
                        [](TUserInfo& user) { return FirstResult(user).mBestScore == LevelProgress_t::kMostScore; },
                        "results out of range"},
        ForgedValueCase{"negative_time", [](TUserInfo& user) { FirstResult(user).mTime = -1; },
                        [](TUserInfo& user) {
                            // The 3 stars from FillProfile() must still be there: only the bad
                            // field of a result is replaced, not the whole result.
                            return FirstResult(user).mTime == 0 &&
                                   FirstResult(user).mBestStars == TFakeCatalogue::kMostStars;
                        },
                        "results out of range"},
        ForgedValueCase{"negative_level_score", [](TUserInfo& user) { user.GetModeProgress(1).mLevelValue = -7; },
                        [](TUserInfo& user) { return user.GetModeProgress(1).mLevelValue == 0; },
                        "mode 1 level score -7"},
        ForgedValueCase{"music_louder_than_full", [](TUserInfo& user) { user.mMusicVolume = 2000.0f; },
                        [](TUserInfo& user) { return user.mMusicVolume == Volumes_t::kDefaultMusic; },
                        "music volume 2000"},
        ForgedValueCase{"negative_sound", [](TUserInfo& user) { user.mSoundVolume = -0.5f; },
                        [](TUserInfo& user) { return user.mSoundVolume == Volumes_t::kDefaultSound; },
                        "sound volume -0.5"},
        ForgedValueCase{"shade_past_the_slider", [](TUserInfo& user) { user.mBackgroundShade = 9.0f; },
                        [](TUserInfo& user) { return user.mBackgroundShade == 1.0f; }, "background shade 9"},
        ForgedValueCase{"negative_preset", [](TUserInfo& user) { user.GetPreset().mFillColorRecharge = -30; },
                        [](TUserInfo& user) {
                            // The error limit of 3 shows that the same holds for the preset: one
                            // negative number does not reset its other fields.
                            return user.GetPreset().mFillColorRecharge == 0 && user.GetPreset().mMaxErrorsCount == 3;
                        },
                        "difficulty preset"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(UserInfoTest, ResultListsAreSizedToTheCatalogue)
{
    // Mode 0 stores 5 results for its 3 levels and mode 1 stores none for its single level, so one
    // file covers both directions.
    WriteUserFile("user1", RawProfile(0, 0, {0, -1, 5, 5}, {0, -1, 0, 0}));
    ASSERT_TRUE(User().Load("user:user1"));
    ASSERT_EQ(User().GetModeProgress(0).mResults.size(), 3u) << "a longer stored list is cut";
    // 102 is the score written for entry 2, so the front of the stored list is kept and the tail
    // is cut.
    EXPECT_EQ(User().GetModeProgress(0).mResults[2].mBestScore, 102);
    EXPECT_EQ(User().GetModeProgress(0).mResults[2].mUnsaved, 0);
    ASSERT_EQ(User().GetModeProgress(1).mResults.size(), 1u) << "a shorter one is filled with empty results";
    EXPECT_EQ(User().GetModeProgress(1).mResults[0].mBestScore, 0);
}

TEST_F(UserInfoTest, WithoutACatalogueStoredProgressIsKeptAsItIs)
{
    SetLevelCountProvider(nullptr);
    // Stage 4 and level 7 would be out of range under kSmallCatalogue, but without a catalogue
    // there is nothing to measure them against.
    WriteUserFile("user1", RawProfile(0, 0, {4, 7, 5, 5}, {0, -1, 0, 0}));
    ASSERT_TRUE(User().Load("user:user1"));
    EXPECT_EQ(User().GetModeProgress(0).mResults.size(), 5u);
    EXPECT_EQ(User().GetModeProgress(0).mCurrentStage, 4);
    EXPECT_EQ(User().GetModeProgress(0).mCurrentLevel, 7);
}

TEST_F(UserInfoTest, ANewProfileHasOneResultPerLevelOfEachMode)
{
    TFakeCatalogue catalogue({5, 4, 6}, {2});
    // Has to be set before the first User() call below, which sizes the lists from it: 5 + 4 + 6
    // gives 15 results for mode 0.
    SetLevelCountProvider(&catalogue);
    DestroyUserInfo();
    for (int32_t mode : {0, 1}) {
        const ModeProgress_t& progress = User().GetModeProgress(mode);
        EXPECT_EQ(progress.mResults.size(), mode == 0 ? 15u : 2u);
        EXPECT_EQ(progress.mCurrentStage, 0);
        EXPECT_EQ(progress.mCurrentLevel, -1);
        EXPECT_EQ(progress.mFlags, (std::array<bool, 5>{false, true, false, false, false}));
    }
    EXPECT_EQ(User().mDifficultyMode, 4);
    // The levels of the earlier stages count first: 5 + 4, plus level 3 of stage 2, gives 12. A
    // stage past the end gives the total of 15.
    EXPECT_EQ(catalogue.GetGlobalLevelIndex(2, 3, 0), 12);
    EXPECT_EQ(catalogue.GetGlobalLevelIndex(7, 0, 0), 15);
    // The catalogue is a local, so the profile made for it is dropped while it still exists.
    DestroyUserInfo();
}

TEST_F(UserInfoTest, ResetKeepsThePreset)
{
    // Moves the values checked below off their defaults, so finding the defaults again proves a
    // real reset.
    FillProfile(User());
    User().Reset();
    EXPECT_EQ(User().GetCounter(), 0);
    EXPECT_TRUE(User().GetProperties().empty());
    EXPECT_FLOAT_EQ(User().mMusicVolume, 0.4f);
    EXPECT_FLOAT_EQ(User().mBackgroundShade, 1.0f);
    EXPECT_EQ(User().mDifficultyMode, 4);
    EXPECT_EQ(User().GetCurrentMode(), 0);
    EXPECT_EQ(User().GetModeProgress(0).mScoreTotal, 0);
    EXPECT_EQ(User().GetModeProgress(0).mResults[0].mBestScore, 0);
    EXPECT_EQ(User().GetPreset().mFillColorRecharge, 45);
}

TEST_F(UserInfoTest, PropertiesFollowTheirRulesAndTellTheListener)
{
    TRecordingUserListener listener;
    User().SetListener(&listener);
    // SetProperty() works on the first pair under a key: it adds one if there is none, stays
    // silent if the value is equal and changes it otherwise. AddProperty() compares the whole
    // pair, which is how one key can come to hold several values. The six calls here therefore
    // give four notices.
    User().SetProperty("IHelpShown", "WAS_SHOW_POCKET");
    User().SetProperty("IHelpShown", "WAS_SHOW_POCKET");  // equal: nothing
    User().SetProperty("IHelpShown", "WAS_ENTER_ROOM");
    EXPECT_EQ(User().GetProperties().size(), 1u);
    User().AddProperty("IHelpShown", "WAS_ENTER_ROOM");   // the exact pair exists
    User().AddProperty("IHelpShown", "WAS_SHOW_POCKET");  // a second value under the key
    User().SetProperty("IHelpShown", "T");                // changes the first pair only
    EXPECT_EQ(listener.mEvents,
              (std::vector<std::string>{"added IHelpShown=WAS_SHOW_POCKET", "changed IHelpShown=WAS_ENTER_ROOM",
                                        "added IHelpShown=WAS_SHOW_POCKET", "changed IHelpShown=T"}));
    EXPECT_EQ(User().GetProperties(), (std::vector<std::pair<std::string, std::string>>{
                                          {"IHelpShown", "T"}, {"IHelpShown", "WAS_SHOW_POCKET"}}));
    EXPECT_TRUE(User().HasProperty("IHelpShown"));
    EXPECT_FALSE(User().HasProperty("ihelpshown")) << "keys compare exactly";
    EXPECT_TRUE(User().HasPropertyValue("IHelpShown", "WAS_SHOW_POCKET"));
    EXPECT_FALSE(User().HasPropertyValue("IHelpShown", "WAS_ENTER_ROOM"));

    User().Reset();
    User().AddProperty("HO", "1");
    EXPECT_EQ(listener.mEvents.back(), "added HO=1") << "a reset keeps the listener";
    // Detached while the listener still exists. The pair added next brings no notice, so the count
    // stays at the 4 from above plus the one for `HO`.
    User().SetListener(nullptr);
    User().AddProperty("PD", "1");
    EXPECT_EQ(listener.mEvents.size(), 5u);
}

TEST_F(UserInfoTest, PropertiesRoundTripInOrderWithRepeatedKeys)
{
    User().AddProperty("IHelpShown", "WAS_SHOW_POCKET");
    User().AddProperty("IHelpShown", "WAS_ENTER_ROOM");
    // A pair of two empty texts is still a pair and must not vanish in the file.
    User().AddProperty("", "");
    ASSERT_TRUE(User().Save("user:user1"));
    // A copy, because Reset() empties the list it is compared with.
    auto saved = User().GetProperties();
    User().Reset();
    ASSERT_TRUE(User().Load("user:user1"));
    EXPECT_EQ(User().GetProperties(), saved);
}

TEST_F(UserInfoTest, TheCounterNeverGoesBelowZero)
{
    User().AddToCounter(3);
    // The answer is the amount asked for, not the amount applied: -5 comes back although only 3
    // could be taken away.
    EXPECT_EQ(User().AddToCounter(-5), -5);
    EXPECT_EQ(User().GetCounter(), 0);
    User().AddToCounter(2);
    EXPECT_EQ(User().GetCounter(), 2);
    User().AddToCounter(0x7FFFFFFF);
    EXPECT_EQ(User().GetCounter(), 0x7FFFFFFF) << "saturates instead of wrapping negative";
}

struct NextStageCase {
    const char* name;
    int32_t mode;
    int32_t stage;
    int32_t level;
    // 1 means the stage still has levels and nothing moved, 0 that the next stage was entered, and
    // 2 that the last stage was finished and the mode starts over at stage 0.
    int expectedAnswer;
    int32_t expectedStage;
    int32_t expectedLevel;
};

class NextStageTest : public UserInfoTest, public ::testing::WithParamInterface<NextStageCase> {};

TEST_P(NextStageTest, MovesOnOnlyAfterTheLastLevelOfAStage)
{
    const NextStageCase& c = GetParam();
    // Different lists for the two modes, so using the wrong mode's list gives a different answer.
    TFakeCatalogue catalogue({2, 3}, {1, 1, 1});
    SetLevelCountProvider(&catalogue);
    User().SetCurrentMode(c.mode);
    User().GetModeProgress(c.mode).mCurrentStage = c.stage;
    User().GetModeProgress(c.mode).mCurrentLevel = c.level;
    EXPECT_EQ(User().NextStage(), c.expectedAnswer);
    EXPECT_EQ(User().GetModeProgress(c.mode).mCurrentStage, c.expectedStage);
    EXPECT_EQ(User().GetModeProgress(c.mode).mCurrentLevel, c.expectedLevel);
    // The catalogue above ends with this test body, so the provider goes back to the one that
    // lives as long as the program.
    SetLevelCountProvider(&kSmallCatalogue);
}

// A move sets the level to -1, as none is chosen in the new stage yet. In
// mode_1_uses_its_own_list, level 0 is the last of its one-level stage, so stage 2 follows. By the
// list of mode 0, stage 1 would have 3 levels and the answer would be 1.
INSTANTIATE_TEST_SUITE_P(Cases, NextStageTest,
                         ::testing::Values(NextStageCase{"more_levels_in_the_stage", 0, 0, 0, 1, 0, 0},
                                           NextStageCase{"last_level_of_the_first_stage", 0, 0, 1, 0, 1, -1},
                                           NextStageCase{"middle_of_the_last_stage", 0, 1, 1, 1, 1, 1},
                                           NextStageCase{"last_level_of_the_last_stage", 0, 1, 2, 2, 0, -1},
                                           NextStageCase{"mode_1_uses_its_own_list", 1, 1, 0, 0, 2, -1},
                                           NextStageCase{"mode_1_wraps", 1, 2, 0, 2, 0, -1}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(UserInfoTest, FirstStageProgressCountsBestScores)
{
    TFakeCatalogue catalogue({6, 2}, {});
    SetLevelCountProvider(&catalogue);
    DestroyUserInfo();
    ModeProgress_t& progress = User().GetModeProgress(0);
    // Exactly four levels done is not yet more than four; the fifth, set further down, tips it.
    for (int i = 0; i < 4; ++i) progress.mResults[i].mBestScore = 100;
    progress.mResults[6].mBestScore = 100;  // the second stage does not count
    EXPECT_FALSE(progress.HasMoreThanFourDone(0));
    progress.mResults[4].mBestScore = 100;
    EXPECT_TRUE(progress.HasMoreThanFourDone(0));
    EXPECT_FALSE(progress.IsFirstStageDone(0));
    progress.mResults[5].mBestScore = 100;
    EXPECT_TRUE(progress.IsFirstStageDone(0));

    // Three results cannot cover the six levels of the first stage, so both questions are answered
    // with no.
    progress.mResults.resize(3);  // a profile of another catalogue
    EXPECT_FALSE(progress.IsFirstStageDone(0));
    EXPECT_FALSE(progress.HasMoreThanFourDone(0));

    EXPECT_TRUE(User().GetModeProgress(1).IsFirstStageDone(1)) << "a mode without levels has nothing to do";
    EXPECT_FALSE(User().GetModeProgress(1).HasMoreThanFourDone(1));
    DestroyUserInfo();
}

TEST_F(UserInfoTest, ScoreTotalsBelongToTheCurrentModeAndStayAboveZero)
{
    TScoreShell shell;
    // AddScore() reports through this global, so the recorder must be in place before the first
    // score.
    gAppShell = &shell;
    User().AddScore(100);
    User().SetCurrentMode(1);
    User().AddScore(40);
    // 40 - 100 would be -60, so the total stops at 0 and the shell is told 0 as well. The 100
    // points of mode 0 are not drawn on.
    User().AddScore(-100);
    EXPECT_EQ(User().GetModeProgress(0).mScoreTotal, 100);
    EXPECT_EQ(User().GetModeProgress(1).mScoreTotal, 0);
    EXPECT_EQ(shell.mTotals, (std::vector<int32_t>{100, 40, 0}));
}

TEST_F(UserInfoTest, AFailedSaveIsLoggedAndKeepsTheOldFile)
{
    FillProfile(User());
    ASSERT_TRUE(User().Save("user:user1"));
    std::string before = ReadUserFile("user1");
    SetWriteFaultForTests(0);  // a full disk: not one byte is written
    User().AddToCounter(1);
    EXPECT_TRUE(User().Save("user:user1")) << "the save's result is not answered";
    // Lifts the fault again, so that later writes, in this test or another, are not affected.
    SetWriteFaultForTests(-1);
    EXPECT_EQ(ReadUserFile("user1"), before);
    EXPECT_TRUE(ContainsInOrder(ReadLogLines(), {"cannot save "}));
}
