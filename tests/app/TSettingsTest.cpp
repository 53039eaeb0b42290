/*
 * Runs the game's settings against real files: the player list, the current player, display
 * choices and the volumes kept for when there is no player. Expected files are written out as hex
 * bytes, so a change of the stored layout shows up and not just a failed round trip. Most checks
 * of what was saved go through a simulated restart, in which a new settings object reads the file
 * the previous one left. The settings file holds the list, while each player's progress and own
 * volumes are in a separate profile that is loaded by another call. Damaged files, impossible
 * values and failed writes are covered as well.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "PlayerTestSupport.h"
#include "SettingsData.h"
#include "app/File.h"
#include "app/SaveSeeds.h"
#include "app/TAppShell.h"
#include "app/TBaseBuffer.h"
#include "app/TBufferBin.h"
#include "app/TMySettings.h"

namespace fs = std::filesystem;

namespace {
// A fresh first player "Ann" (the data after the CRC): version 1.0, the two stored reserved bytes,
// game state 3, full screen on, wide screen off clear, drawn cursor on, current 0, next id 1, one
// entry; then the volumes without a player, at their defaults: music 0.4, voice and sound 0.5.
const char kFirstPlayerData[] = "E8 03 00 00  00 00  03 00 00 00  01 00 01"
                                "00 00  01 00  01 00  01 00 03 00 41 6E 6E"
                                "90 01 00 00  F4 01 00 00  F4 01 00 00";

// Every field off its default: reserved byte 2 set, game state 5, windowed, wide screen off, system
// cursor, no current player, next id 7, players 3 "Ann" and 7 "Bob". Written before the settings
// kept any volumes: the file ends with the players.
const char kTwoPlayerFile[] = "8C 21 94 6E"
                              "E8 03 00 00  01 00  05 00 00 00  00 01 00"
                              "FF FF  07 00  02 00  03 00 03 00 41 6E 6E  07 00 03 00 42 6F 62";
// Volumes are stored as int32 thousandths, lowest byte first: 90 01 is 0x190, or 400, for 0.4, and
// F4 01 is 0x1F4, or 500, for 0.5.
const char kDefaultVolumes[] = "90 01 00 00  F4 01 00 00  F4 01 00 00";

// The file bytes of some settings data under the right checksum.
std::string WithChecksum(const std::string& data)
{
    // Uses the seed of the real settings file, so data that is wrong in itself still passes the
    // checksum and reaches the checks behind it.
    uint32_t crc = Crc32Update(kUserDataSeed, reinterpret_cast<const uint8_t*>(data.data()), data.size());
    std::string file;
    for (int shift = 0; shift < 32; shift += 8) file.push_back(static_cast<char>(crc >> shift));
    return file + data;
}

// Records the volumes handed to the sound. Each entry is in the order of the call, music, sound,
// voice, whereas the file stores music, voice, sound.
class TVolumeShell : public TAppShell {
public:
    void ApplyVolumes(float music, float sound, float voice) override { mCalls.push_back({music, sound, voice}); }
    std::vector<std::vector<float>> mCalls;
};
}  // namespace

class SettingsTest : public PlayerTest {
protected:
    // The cast is unchecked and relies on the global holding a TMySettings. It is looked up on
    // each call, because Restart puts a new object there.
    TMySettings* Settings() const { return static_cast<TMySettings*>(gSettings); }
    // A second run of the game: a new settings object reading the file the first one left.
    TMySettings* Restart()
    {
        CreateSettings("mysettings");
        // Without this the profile in memory would survive the restart, and its values could pass
        // for ones read from disk.
        DestroyUserInfo();
        // Reads the settings file but not the current player's profile; tests that need the
        // profile call LoadCurrentUser as well.
        Settings()->LoadSettings();
        return Settings();
    }
    // True when at least one log line contains the text; it does not say how many do.
    bool LogMentions(const std::string& text) const
    {
        for (const std::string& line : ReadLogLines())
            if (line.find(text) != std::string::npos) return true;
        return false;
    }
};

TEST_F(SettingsTest, FirstPlayerIsWrittenByteForByte)
{
    Settings()->AddUser("Ann");
    std::string file = ReadUserFile("settings.dat");
    EXPECT_EQ(ToHex(file), ToHex(WithChecksum(HexBytes(kFirstPlayerData))));
    // Checksum 4, header 19, then the entry's id 2, name length 2 and name 3, then three volumes
    // of 4 bytes: 42 in total. The header is version 4, reserved 2, game state 4, three flags, and
    // 2 bytes each for current player, next id and player count.
    EXPECT_EQ(file.size(), 4u + 19 + 2 + 2 + 3 + 12);
}

// A file of the time before the volumes: read whole, and written back the same with the volumes
// after the players.
TEST_F(SettingsTest, ReadsEveryFieldAndWritesTheSameBytesBack)
{
    WriteUserFile("settings.dat", HexBytes(kTwoPlayerFile));
    ASSERT_TRUE(Settings()->LoadSettings());
    EXPECT_FALSE(Settings()->IsFullscreen());
    EXPECT_TRUE(Settings()->IsWidescreenOff());
    EXPECT_FALSE(Settings()->IsCustomCursor());
    EXPECT_EQ(Settings()->GetGameState(), 5);
    EXPECT_EQ(Settings()->GetCurrentUserIndex(), -1);
    // Despite its name this value is the last id given: Bob has 7, and a player added now would
    // get an id above that.
    EXPECT_EQ(Settings()->GetNextId(), 7);
    ASSERT_EQ(Settings()->GetUserCount(), 2);
    EXPECT_EQ(Settings()->GetUsers()[0].mId, 3);
    EXPECT_EQ(Settings()->GetUserName(0), "Ann");
    EXPECT_EQ(Settings()->GetUsers()[1].mId, 7);
    EXPECT_EQ(Settings()->GetUserName(1), "Bob");

    EXPECT_FLOAT_EQ(GetUserInfo()->mMusicVolume, 0.4f) << "no volumes kept: the defaults";

    // The file is removed first, so the comparison below can only see what this save wrote.
    fs::remove(mUserFolder + "/settings.dat");
    ASSERT_TRUE(Settings()->SaveSettings());
    // Byte 4 is where the data starts. The old checksum is cut off and a new one computed, because
    // the volumes added at the end change it.
    EXPECT_EQ(ToHex(ReadUserFile("settings.dat")),
              ToHex(WithChecksum(HexBytes(kTwoPlayerFile).substr(4) + HexBytes(kDefaultVolumes))));
}

// Before the first player there is no profile: the volumes the options set are kept in the
// settings, come back at the next start, and the first player plays on at them. Once there is a
// player the profile holds its own.
TEST_F(SettingsTest, VolumesChosenWithoutAPlayerStayAndGoToTheFirstPlayer)
{
    GetUserInfo()->mMusicVolume = 0.25f;  // as the options' sliders set them
    GetUserInfo()->mSoundVolume = 0.75f;
    GetUserInfo()->mVoiceVolume = 0.125f;
    Settings()->Save();  // the options' OK
    ASSERT_TRUE(UserPathExists("settings.dat"));

    TMySettings* again = Restart();
    // Returns false because no player exists, yet the volumes are in the profile object already:
    // loading the settings put them there.
    EXPECT_FALSE(again->LoadCurrentUser());
    // The tolerance allows for the rounding to thousandths in the file.
    EXPECT_NEAR(GetUserInfo()->mMusicVolume, 0.25f, 0.001f) << "what the options show and the start applies";
    EXPECT_NEAR(GetUserInfo()->mSoundVolume, 0.75f, 0.001f);
    EXPECT_NEAR(GetUserInfo()->mVoiceVolume, 0.125f, 0.001f);

    again->AddUser("Ann");
    again->LoadCurrentUser();
    again->NewGame();  // the main menu's start of the first game
    EXPECT_NEAR(GetUserInfo()->mMusicVolume, 0.25f, 0.001f);
    GetUserInfo()->mMusicVolume = 0.5f;  // the player's own from now on
    // Two files are involved: Save stores the player's profile, and SaveSettings writes the
    // settings file with its own volumes. After the restart they differ, 0.5 in the profile and
    // 0.25 in the settings.
    again->Save();
    again->SaveSettings();
    Restart();
    ASSERT_TRUE(gSettings->LoadCurrentUser());
    EXPECT_NEAR(GetUserInfo()->mMusicVolume, 0.5f, 0.001f);
    EXPECT_NEAR(GetUserInfo()->mSoundVolume, 0.75f, 0.001f);
    EXPECT_NEAR(Settings()->GetNoPlayerVolumes().mMusic, 0.25f, 0.001f) << "the settings keep theirs";
}

TEST_F(SettingsTest, PlayersAndChoicesSurviveARestart)
{
    Settings()->AddUser("Ann");
    Settings()->AddUser("Bob");
    Settings()->SetCustomCursor(false);
    Settings()->SaveSettings();

    TMySettings* again = Restart();
    EXPECT_EQ(again->GetUserCount(), 2);
    // The player added last is the current one, and that choice is stored too.
    EXPECT_EQ(again->GetCurrentUserName(), "Bob");
    EXPECT_EQ(again->GetCurrentUserIdText(), "2");
    EXPECT_FALSE(again->IsCustomCursor());
    EXPECT_TRUE(again->IsFullscreen());
}

TEST_F(SettingsTest, MissingFileKeepsTheDefaults)
{
    // False here means there was nothing to read. A missing file is not a damaged one, so no
    // ".bad" copy may appear.
    EXPECT_FALSE(Settings()->LoadSettings());
    EXPECT_EQ(Settings()->GetUserCount(), 0);
    EXPECT_EQ(Settings()->GetCurrentUserIndex(), -1);
    EXPECT_TRUE(Settings()->IsFullscreen());
    EXPECT_TRUE(Settings()->IsCustomCursor());
    EXPECT_FALSE(Settings()->LoadCurrentUser()) << "a first start has no profile to read";
    EXPECT_FALSE(UserPathExists("settings.dat.bad"));
}

struct DamagedSettingsCase {
    const char* name;
    std::string file;
};

// Takes the settings fixture and adds the damaged file as a parameter, so each case runs in a
// newly set up test.
class DamagedSettingsTest : public SettingsTest, public ::testing::WithParamInterface<DamagedSettingsCase> {};

TEST_P(DamagedSettingsTest, IsKeptAsideAndTheDefaultsAreUsed)
{
    const DamagedSettingsCase& c = GetParam();
    WriteUserFile("settings.dat", c.file);
    EXPECT_FALSE(Settings()->LoadSettings());
    // These are the values of settings that were never loaded. The file used by most cases stores
    // next id 7, windowed mode and the system cursor, so a half-applied load would show here.
    EXPECT_EQ(Settings()->GetUserCount(), 0);
    EXPECT_EQ(Settings()->GetCurrentUserIndex(), -1);
    EXPECT_EQ(Settings()->GetNextId(), 0);
    EXPECT_TRUE(Settings()->IsFullscreen());
    EXPECT_TRUE(Settings()->IsCustomCursor());
    // The damaged file is renamed, not copied: its bytes are unchanged under the new name and the
    // old name is free for the next save.
    EXPECT_EQ(ReadUserFile("settings.dat.bad"), c.file) << "the damaged file is kept for a look";
    EXPECT_FALSE(UserPathExists("settings.dat"));
    EXPECT_TRUE(LogMentions("settings.dat.bad"));
}

std::string Flipped(std::string file, size_t at)
{
    file[at] = static_cast<char>(file[at] ^ 0x01);
    return file;
}

// The cases below are built from these two strings. The second is cut from the first, so their
// order matters: strings at file scope in one source file are initialised from top to bottom.
const std::string kTwoPlayers = HexBytes(kTwoPlayerFile);
const std::string kTwoPlayersData = kTwoPlayers.substr(4);

// The first five cases are caught without looking into the data: offset 20 is the high byte of the
// next id, offset 0 lies in the checksum, 64 KB of padding exceeds the size limit, and two files
// are cut short. The others carry a right checksum over wrong content: a header one byte short of
// its flags, a name missing two bytes, a count of 32767 (FF 7F) with four bytes left, counts of 0
// and -1 in front of a real entry, and one byte too many at the end.
INSTANTIATE_TEST_SUITE_P(
    Cases, DamagedSettingsTest,
    ::testing::Values(
        DamagedSettingsCase{"one_data_bit_flipped", Flipped(kTwoPlayers, 20)},
        DamagedSettingsCase{"checksum_bit_flipped", Flipped(kTwoPlayers, 0)},
        DamagedSettingsCase{"larger_than_any_settings_file", kTwoPlayers + std::string(64 << 10, '\0')},
        DamagedSettingsCase{"shorter_than_its_checksum", kTwoPlayers.substr(0, 3)},
        DamagedSettingsCase{"cut_inside_a_name", kTwoPlayers.substr(0, kTwoPlayers.size() - 1)},
        DamagedSettingsCase{"checksum_right_but_ends_in_the_header", WithChecksum(kTwoPlayersData.substr(0, 12))},
        DamagedSettingsCase{"checksum_right_but_ends_inside_a_name",
                            WithChecksum(kTwoPlayersData.substr(0, kTwoPlayersData.size() - 2))},
        DamagedSettingsCase{"checksum_right_and_count_beyond_the_data",
                            WithChecksum(HexBytes("E8 03 00 00 00 00 03 00 00 00 01 00 01"
                                                  "00 00 01 00 FF 7F  01 00 00 00"))},
        // The entry's bytes were read as the volumes, and the player went without a word.
        DamagedSettingsCase{"player_count_0_with_an_entry_after_it",
                            WithChecksum(HexBytes("E8 03 00 00 00 00 03 00 00 00 01 00 01"
                                                  "00 00 01 00 00 00  01 00 03 00 41 6E 6E") +
                                         HexBytes(kDefaultVolumes))},
        DamagedSettingsCase{"player_count_minus_1_with_an_entry_after_it",
                            WithChecksum(HexBytes("E8 03 00 00 00 00 03 00 00 00 01 00 01"
                                                  "00 00 01 00 FF FF  01 00 03 00 41 6E 6E") +
                                         HexBytes(kDefaultVolumes))},
        DamagedSettingsCase{"bytes_past_the_volumes", WithChecksum(HexBytes(kFirstPlayerData) + HexBytes("00"))}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SettingsTest, EmptyDataIsNotTakenForSettings)
{
    // The file is just a four-byte checksum that is right for no data. That passes the checksum,
    // so loading must still refuse it for lacking a header.
    WriteUserFile("settings.dat", WithChecksum(""));
    EXPECT_FALSE(Settings()->LoadSettings());
    EXPECT_EQ(Settings()->GetUserCount(), 0);
    EXPECT_TRUE(Settings()->IsFullscreen());
}

TEST_F(SettingsTest, ImpossiblePlayerNumbersAreMended)
{
    // Current player 5 of a list of one; next id 1 while player 4 exists.
    WriteUserFile("settings.dat", WithChecksum(HexBytes("E8 03 00 00 00 00 03 00 00 00 01 00 01"
                                                        "05 00 01 00 01 00  04 00 03 00 41 6E 6E")));
    // The load succeeds, because these numbers can be put right without losing a player. Index 5
    // in a list of one becomes -1 for no current player, and the last given id is raised from 1 to
    // 4, the highest in the list. Bob therefore gets 5 and not an id that is already taken.
    ASSERT_TRUE(Settings()->LoadSettings());
    EXPECT_EQ(Settings()->GetCurrentUserIndex(), -1);
    EXPECT_EQ(Settings()->GetNextId(), 4);
    Settings()->AddUser("Bob");
    EXPECT_EQ(Settings()->GetCurrentUserIdText(), "5");
}

TEST_F(SettingsTest, AddingAPlayerMakesItCurrentWithItsFolderAndProfile)
{
    Settings()->AddUser("Ann");
    EXPECT_EQ(Settings()->GetUserCount(), 1);
    // Index and id are different numbers: Ann is at index 0 but has id 1. The id names her folder
    // "1" and her profile file "user1", so these stay hers when the list shifts.
    EXPECT_EQ(Settings()->GetCurrentUserIndex(), 0);
    EXPECT_EQ(Settings()->GetCurrentUserIdText(), "1");
    EXPECT_EQ(Settings()->GetCurrentUserName(), "Ann");
    EXPECT_TRUE(fs::is_directory(mUserFolder + "/1"));
    EXPECT_TRUE(UserPathExists("user1"));

    Settings()->AddUser("Bob");
    EXPECT_EQ(Settings()->GetCurrentUserIndex(), 1);
    EXPECT_EQ(Settings()->GetCurrentUserIdText(), "2");
    // Nothing here calls SaveSettings, so the restarted object finds Bob only because AddUser
    // wrote the file itself.
    EXPECT_EQ(Restart()->GetCurrentUserName(), "Bob") << "adding saves the settings file";
}

TEST_F(SettingsTest, SelectingAPlayerLoadsItsProfileAndGivesTheSoundItsVolumes)
{
    TVolumeShell shell;
    gAppShell = &shell;
    Settings()->AddUser("Ann");
    GetUserInfo()->mMusicVolume = 0.3f;
    GetUserInfo()->mSoundVolume = 0.2f;
    GetUserInfo()->mVoiceVolume = 0.1f;
    GetUserInfo()->AddProperty("IHelpShown", "WAS_ENTER_ROOM");
    // Stores Ann's volumes and property in her profile file, from which SelectUser has to bring
    // them back further down.
    ASSERT_TRUE(Settings()->SaveCurrentUser());
    Settings()->AddUser("Bob");
    EXPECT_FALSE(GetUserInfo()->HasProperty("IHelpShown")) << "a new player starts from the defaults";
    // One call for two added players: adding Ann, the first, did not touch the sound, while
    // changing over to Bob did.
    ASSERT_EQ(shell.mCalls.size(), 1u) << "and hears the default volumes its options show, not Ann's";
    EXPECT_NEAR(shell.mCalls[0][0], GetUserInfo()->mMusicVolume, 0.001f);
    EXPECT_NEAR(shell.mCalls[0][1], GetUserInfo()->mSoundVolume, 0.001f);

    Settings()->SelectUser(0);
    EXPECT_EQ(Settings()->GetCurrentUserName(), "Ann");
    EXPECT_TRUE(GetUserInfo()->HasPropertyValue("IHelpShown", "WAS_ENTER_ROOM"));
    // Selecting Ann adds a second call, which carries the three volumes from her saved profile in
    // the order music, sound, voice.
    ASSERT_EQ(shell.mCalls.size(), 2u);
    EXPECT_NEAR(shell.mCalls[1][0], 0.3f, 0.001f);
    EXPECT_NEAR(shell.mCalls[1][1], 0.2f, 0.001f);
    EXPECT_NEAR(shell.mCalls[1][2], 0.1f, 0.001f);
    EXPECT_EQ(Restart()->GetCurrentUserName(), "Ann") << "selecting saves the settings file";
}

TEST_F(SettingsTest, StartUpReadsTheCurrentPlayersProfile)
{
    Settings()->AddUser("Ann");
    GetUserInfo()->AddToCounter(12);
    Settings()->Save();
    Settings()->SaveSettings();

    TMySettings* again = Restart();
    // Still zero, since the restart dropped the profile and reading the settings file does not
    // load one. The 12 comes back with LoadCurrentUser.
    EXPECT_EQ(GetUserInfo()->GetCounter(), 0);
    EXPECT_TRUE(again->LoadCurrentUser());
    EXPECT_EQ(GetUserInfo()->GetCounter(), 12);
}

TEST_F(SettingsTest, RenamingChangesOnlyTheCurrentPlayerAndSaves)
{
    Settings()->RenameCurrentUser("Nobody");  // no current player: nothing happens
    // Without a current player the call must not even write a file.
    EXPECT_FALSE(UserPathExists("settings.dat"));
    Settings()->AddUser("Ann");
    Settings()->AddUser("Bob");
    Settings()->RenameCurrentUser("Rob");
    EXPECT_EQ(Settings()->GetUserName(0), "Ann");
    EXPECT_EQ(Settings()->GetUserName(1), "Rob");
    EXPECT_EQ(Restart()->GetUserName(1), "Rob");
}

TEST_F(SettingsTest, DeletingAPlayerMovesTheCurrentIndexAndRemovesItsProfile)
{
    Settings()->AddUser("Ann");
    Settings()->AddUser("Bob");
    Settings()->AddUser("Cid");
    // One player owns several files that begin with "user1", and all three of those present here
    // must go. The folder "1" is separate and stays.
    WriteUserFile("user1_main", "x");
    WriteUserFile("user1_bonus", "x");
    WriteUserFile("1/cat.dat", "progress");

    Settings()->DeleteUser(0);  // before the current one
    // Cid was current at index 2. Removing index 0 moves her to 1; an index left at 2 would point
    // past the end of the list.
    EXPECT_EQ(Settings()->GetCurrentUserIndex(), 1);
    EXPECT_EQ(Settings()->GetCurrentUserName(), "Cid");
    EXPECT_FALSE(UserPathExists("user1"));
    EXPECT_FALSE(UserPathExists("user1_main"));
    EXPECT_FALSE(UserPathExists("user1_bonus"));
    EXPECT_EQ(ReadUserFile("1/cat.dat"), "progress") << "the picture folder stays";

    Settings()->DeleteUser(1);  // the current one
    // Deleting the current player selects no neighbour. The index becomes -1, id and name read as
    // empty, and there is nothing for SaveCurrentUser to save.
    EXPECT_EQ(Settings()->GetCurrentUserIndex(), -1);
    EXPECT_EQ(Settings()->GetCurrentUserIdText(), "");
    EXPECT_EQ(Settings()->GetCurrentUserName(), "");
    EXPECT_FALSE(Settings()->SaveCurrentUser());

    Settings()->AddUser("Dee");
    // The list is now Bob and Dee. With Bob current at index 0, removing Dee behind him must leave
    // the index alone.
    Settings()->SelectUser(0);
    Settings()->DeleteUser(1);  // after the current one
    EXPECT_EQ(Settings()->GetCurrentUserIndex(), 0);
    EXPECT_EQ(Restart()->GetUserCount(), 1) << "deleting saves the settings file";
}

TEST_F(SettingsTest, IndexesOutsideTheListChangeNothing)
{
    Settings()->AddUser("Ann");
    // One below the list, the first index past a list of one, and one far outside.
    for (int32_t index : {-1, 1, 99}) {
        Settings()->SelectUser(index);
        Settings()->DeleteUser(index);
        EXPECT_EQ(Settings()->GetUserName(index), "") << index;
        EXPECT_FALSE(Settings()->LoadUser(index)) << index;
        EXPECT_FALSE(Settings()->SaveUser(index)) << index;
    }
    EXPECT_EQ(Settings()->GetUserCount(), 1);
    EXPECT_EQ(Settings()->GetCurrentUserIndex(), 0);
}

TEST_F(SettingsTest, PlayerIdsAreNeverGivenTwice)
{
    Settings()->AddUser("Ann");
    Settings()->DeleteUser(0);
    Settings()->AddUser("Bob");
    // Ann had id 1. The counter does not go back when she is deleted, so Bob gets 2 although he
    // takes her place at index 0, and the restart shows that the counter is stored.
    EXPECT_EQ(Settings()->GetCurrentUserIdText(), "2");
    EXPECT_EQ(Settings()->GetCurrentUserIndex(), 0);
    EXPECT_EQ(Restart()->GetNextId(), 2);
}

TEST_F(SettingsTest, ANewPlayerNeverTakesTheFolderOfALostOne)
{
    Settings()->AddUser("Ann");
    Settings()->AddUser("Bob");
    WriteUserFile("2/cat.dat", "Bob's picture");
    // The settings file is lost; the folders 1 and 2 remain.
    fs::remove(mUserFolder + "/settings.dat");
    TMySettings* again = Restart();
    again->AddUser("Cid");
    // With the settings file gone the counter starts again at zero, which would give id 1. The
    // folders still on disk are taken into account, so Cid gets 3 and not the pictures of Ann or
    // Bob.
    EXPECT_EQ(again->GetCurrentUserIdText(), "3");
}

TEST_F(SettingsTest, TheListHoldsAtMostSixPlayers)
{
    for (int i = 0; i < TMySettings::kMaxUserCount; ++i) Settings()->AddUser("P" + std::to_string(i));
    EXPECT_EQ(Settings()->GetUserCount(), 6);
    Settings()->AddUser("Seventh");
    EXPECT_EQ(Settings()->GetUserCount(), 6);
    EXPECT_EQ(Settings()->GetCurrentUserName(), "P5");
    // The seventh player is refused before anything is created for it: no folder "7" exists and P5
    // remains current.
    EXPECT_FALSE(UserPathExists("7"));
    EXPECT_TRUE(LogMentions("Seventh"));
}

// A list longer than any the game writes (16,001 players in 64 KB, under a right checksum): the
// first six are the players and the rest are refused in one line.
TEST_F(SettingsTest, AListPastSixPlayersKeepsTheFirstSixInOneLine)
{
    constexpr int kListed = 16001;
    std::vector<std::pair<int, std::string>> players;
    // An empty name makes the shortest possible entry, two bytes of id and two of length. 16,001
    // of them take 64,004 bytes, which leaves room for the header below the limit of 65,536.
    for (int id = 1; id <= kListed; ++id) players.emplace_back(id, "");
    TBufferBin data;
    WriteSettingsData(data,
                      {.mCurrent = 2, .mNextId = kListed, .mCount = kListed, .mPlayers = players, .mVolumes = {}});
    const std::string bytes(data.GetBytes().begin(), data.GetBytes().end());
    WriteUserFile("settings.dat", WithChecksum(bytes));
    ASSERT_LT(bytes.size(), size_t{64} << 10) << "under the bound of the file";

    ASSERT_TRUE(Settings()->LoadSettings());
    EXPECT_EQ(Settings()->GetUserCount(), TMySettings::kMaxUserCount);
    // Index 2 lies within the six that are kept, so it still names the player with id 3.
    EXPECT_EQ(Settings()->GetCurrentUserIdText(), "3") << "the current player is the listed one";
    EXPECT_EQ(Settings()->GetUserIdText(5), "6");
    // The refused entries share a single line, with 16001 - 6 = 15995 in it, so a huge list cannot
    // flood the log.
    EXPECT_EQ(LogLinesWith("settings.dat"), 1);
    EXPECT_TRUE(LogMentions("15995 of its 16001 players not taken"));
}

// Ids the game never gives (below 1, or one given twice) would share a player's files: those entries
// are left out with one line, and the current index still names its own player.
TEST_F(SettingsTest, EntriesWithIdsNeverGivenAreLeftOutAndTheCurrentOneFollows)
{
    WriteUserFile("settings.dat", WithChecksum(HexBytes("E8 03 00 00 00 00 03 00 00 00 01 00 01"
                                                        "03 00 05 00 04 00"
                                                        "00 00 01 00 41  02 00 01 00 42  02 00 01 00 43"
                                                        "05 00 01 00 44")));
    // The entries are id 0 "A", id 2 "B", id 2 "C" and id 5 "D", with index 3 current. "A" has an
    // id below 1 and "C" repeats an id, so the first holder of 2 stays. That leaves "B" and "D",
    // and the current index has to move from 3 to 1 to stay with "D".
    ASSERT_TRUE(Settings()->LoadSettings());
    ASSERT_EQ(Settings()->GetUserCount(), 2);
    EXPECT_EQ(Settings()->GetUserName(0), "B");
    EXPECT_EQ(Settings()->GetCurrentUserName(), "D");
    EXPECT_TRUE(LogMentions("2 of its 4 players not taken"));
}

TEST_F(SettingsTest, VolumesPastFullAreReadAsTheDefaults)
{
    WriteUserFile("settings.dat", WithChecksum(HexBytes("E8 03 00 00 00 00 03 00 00 00 01 00 01"
                                                        "FF FF 00 00 00 00  A0 86 01 00  F4 01 00 00  F4 01 00 00")));
    // A0 86 01 00 is 100000 thousandths, a music volume of 100 where 1 is full. Unlike damaged
    // structure this does not reject the file: the load succeeds, the default takes the place of
    // the value and the log tells of it.
    ASSERT_TRUE(Settings()->LoadSettings());
    EXPECT_EQ(Settings()->GetNoPlayerVolumes().mMusic, Volumes_t::kDefaultMusic);
    EXPECT_EQ(GetUserInfo()->mMusicVolume, Volumes_t::kDefaultMusic);
    EXPECT_TRUE(LogMentions("volumes 100, 0.5, 0.5 out of range"));
}

// A name to look up and whether it should count as taken beside the two players the test adds.
struct NameCase {
    const char* name;
    std::string candidate;
    bool used;
};

class UserNameTest : public SettingsTest, public ::testing::WithParamInterface<NameCase> {};

TEST_P(UserNameTest, NamesDifferingOnlyInTheCaseOfAsciiLettersAreTheSame)
{
    Settings()->AddUser("Ann_2");
    // In Latin-1 the small letter is 0xE4, which is 0x20 above 0xC4, the same distance as between
    // ASCII capitals and small letters. Folding must therefore be limited to A to Z; otherwise the
    // case with \xE4 would wrongly match this player.
    Settings()->AddUser("\xC4rger");  // Latin-1 A with diaeresis
    EXPECT_EQ(Settings()->IsUserNameUsed(GetParam().candidate), GetParam().used);
}

INSTANTIATE_TEST_SUITE_P(Cases, UserNameTest,
                         ::testing::Values(NameCase{"same", "Ann_2", true}, NameCase{"upper", "ANN_2", true},
                                           NameCase{"lower", "ann_2", true}, NameCase{"longer", "Ann_22", false},
                                           NameCase{"trailing_blank", "Ann_2 ", false},
                                           NameCase{"other_bytes_exact", "\xC4rger", true},
                                           NameCase{"non_ascii_case_differs", "\xE4rger", false},
                                           NameCase{"ascii_case_beside_non_ascii", "\xC4RGER", true}),
                         [](const auto& info) { return std::string(info.param.name); });

// Locks a departure: reset with the rest, the volumes went back to the defaults in the profile
// (what the options show and the next start plays) while the sound kept playing the player's own.
TEST_F(SettingsTest, NewGameResetsTheProfileButTheVolumesAndSavesIt)
{
    Settings()->AddUser("Ann");
    // Difficulty and score are moved off their defaults, so the reset has something to undo. The
    // reset value of the difficulty is 4.
    GetUserInfo()->mDifficultyMode = 2;
    GetUserInfo()->GetModeProgress(0).mScoreTotal = 500;
    GetUserInfo()->mMusicVolume = 0.2f;
    Settings()->Save();
    Settings()->NewGame();
    EXPECT_EQ(Settings()->GetGameState(), 3);
    EXPECT_EQ(GetUserInfo()->mDifficultyMode, 4);
    EXPECT_FLOAT_EQ(GetUserInfo()->mMusicVolume, 0.2f) << "the volume the player hears stays";

    // A different value in memory only. Reading 4 afterwards proves that it came from the file
    // NewGame saved and not from the object still in memory.
    GetUserInfo()->mDifficultyMode = 1;
    ASSERT_TRUE(Settings()->LoadCurrentUser());
    EXPECT_EQ(GetUserInfo()->mDifficultyMode, 4) << "the reset profile was saved";
    EXPECT_EQ(GetUserInfo()->GetModeProgress(0).mScoreTotal, 0);
    EXPECT_NEAR(GetUserInfo()->mMusicVolume, 0.2f, 0.001f) << "the next start plays the player's volume";
}

TEST_F(SettingsTest, AWriteCutBeforeTheRenameLeavesTheOldFileReadable)
{
    Settings()->AddUser("Ann");
    std::string before = ReadUserFile("settings.dat");
    // What a crash between writing the temporary file and renaming it leaves behind.
    WriteUserFile("settings.dat.tmp", before.substr(0, 9));

    // Loading goes by "settings.dat" alone, so the nine bytes left under the temporary name do no
    // harm.
    TMySettings* again = Restart();
    EXPECT_EQ(again->GetCurrentUserName(), "Ann");
    again->AddUser("Bob");
    EXPECT_EQ(Restart()->GetUserCount(), 2) << "the next save goes through";
    // The next save uses the same temporary name, replaces the leftover and renames it into place.
    EXPECT_FALSE(UserPathExists("settings.dat.tmp"));
}

TEST_F(SettingsTest, AFailedWriteIsReportedAndLeavesTheOldFile)
{
    Settings()->AddUser("Ann");
    std::string before = ReadUserFile("settings.dat");
    SetWriteFaultForTests(0);  // a full disk: not one byte is written

    // RenameCurrentUser saves too, and that write fails as well. The new name then exists in
    // memory but not on disk.
    Settings()->RenameCurrentUser("Anna");
    EXPECT_FALSE(Settings()->SaveSettings());
    EXPECT_EQ(ReadUserFile("settings.dat"), before);
    // Writing works again before the restart, which finds the old name because the old file was
    // left whole.
    SetWriteFaultForTests(-1);
    EXPECT_EQ(Restart()->GetCurrentUserName(), "Ann");
}
