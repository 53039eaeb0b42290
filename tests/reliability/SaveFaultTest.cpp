// Saves that fail: a full disk that stops a write after some bytes, a process killed between the
// write of "name.tmp" and its rename, and a temporary name taken by a folder or a planted link; and saved files that
// are damaged, unreadable or replaced by a folder. The settings, a profile and a picture's progress must each keep
// their last good data readable, keep a damaged file aside, and let the next good save go through.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "PaintTest.h"
#include "app/File.h"
#include "app/StringHelpers.h"
#include "app/TMySettings.h"
#include "app/TUserInfo.h"

namespace fs = std::filesystem;

namespace {
// One kind of saved file, through the game's own saver and loader.
class SavedKind {
public:
    virtual ~SavedKind() = default;
    virtual std::string File() const = 0;  // under the user folder
    virtual void SaveFirst() = 0;          // the good file every case starts from
    virtual void Change() = 0;             // what the next save would record
    virtual bool Save() = 0;               // false when the saver reports a failure (the settings)
    virtual std::string Reload() = 0;      // what a fresh load finds, as text
};

class SettingsKind : public SavedKind {
public:
    std::string File() const override { return "settings.dat"; }
    void SaveFirst() override { mSettings.AddUser("Ann"); }
    void Change() override { mSettings.SetCustomCursor(false); }
    bool Save() override { return mSettings.SaveSettings(); }
    std::string Reload() override
    {
        TMySettings loaded;
        loaded.LoadSettings();
        std::string text = FormatString("cursor=%d current=%d", loaded.IsCustomCursor(), loaded.GetCurrentUserIndex());
        for (const UserEntry_t& user : loaded.GetUsers()) text += FormatString(" %d:%s", user.mId, user.mName.c_str());
        return text;
    }

private:
    TMySettings mSettings;
};

class ProfileKind : public SavedKind {
public:
    std::string File() const override { return "user1"; }
    void SaveFirst() override
    {
        mUser.mMusicVolume = 0.2f;
        mUser.AddProperty("tip", "fill");
        ASSERT_TRUE(mUser.Save("user:user1"));
    }
    void Change() override
    {
        mUser.mMusicVolume = 0.9f;
        mUser.AddProperty("tip", "zoom");
    }
    bool Save() override { return mUser.Save("user:user1"); }
    std::string Reload() override
    {
        TUserInfo loaded;
        const bool whole = loaded.Load("user:user1");
        return FormatString("whole=%d music=%.3f properties=%zu", whole, loaded.mMusicVolume,
                            loaded.GetProperties().size());
    }

private:
    TUserInfo mUser;
};

// The progress of a 3 x 2 picture; the game saves it after every stroke.
class ProgressKind : public SavedKind {
public:
    explicit ProgressKind(PaintTest* test) : mTest(test) {}
    std::string File() const override { return "1/flag.dat"; }
    void SaveFirst() override
    {
        mModel = Load();
        ASSERT_TRUE(mModel->IsLoaded());
        Paint(0, 0, 0);
        Save();
    }
    void Change() override { Paint(1, 0, 1); }
    bool Save() override
    {
        mModel->SaveProgress(mModel->GetProgressFile());
        return true;  // the model keeps going whatever the disk says
    }
    std::string Reload() override
    {
        std::unique_ptr<TPaintByNumber> loaded = Load();
        std::string text = FormatString("mistakes=%d", loaded->mMistakes);
        for (int row = 0; row < loaded->GetRows(); ++row)
            for (int column = 0; column < loaded->GetColumns(); ++column)
                text += FormatString(" %d", loaded->GetCell(column, row)->mPaintedColor);
        return text;
    }

private:
    std::unique_ptr<TPaintByNumber> Load() const;
    void Paint(int column, int row, int color)
    {
        mModel->GetCell(column, row)->mPaintedColor = color;
        mModel->mMistakes = color + 1;
    }

    PaintTest* mTest;
    std::unique_ptr<TPaintByNumber> mModel;
};

enum class Kind { kSettings, kProfile, kProgress };

class SaveFaultTest : public PaintTest {
public:
    std::unique_ptr<TPaintByNumber> LoadFlag() const { return LoadModel("flag", Rect_t{0, 0, 300, 200}); }

protected:
    void SetUp() override
    {
        PaintTest::SetUp();
        SavePicture("flag.png", {kWhite, kRed, kBlue}, {"120", "211"});
    }
    void TearDown() override
    {
        SetWriteFaultForTests(-1);
        ResetSavedFileGuards();
        std::error_code ignored;
        for (auto it = fs::recursive_directory_iterator(mRoot, ignored); it != fs::recursive_directory_iterator();
             it.increment(ignored))
            fs::permissions(it->path(), fs::perms::owner_all, fs::perm_options::add, ignored);
        PaintTest::TearDown();
    }
    std::unique_ptr<SavedKind> Make(Kind kind)
    {
        switch (kind) {
        case Kind::kSettings:
            return std::make_unique<SettingsKind>();
        case Kind::kProfile:
            return std::make_unique<ProfileKind>();
        case Kind::kProgress:
            return std::make_unique<ProgressKind>(this);
        }
        return nullptr;
    }
    bool TempExists(const SavedKind& kind) const { return fs::exists(mUserFolder + "/" + kind.File() + ".tmp"); }
    bool Logged(const std::string& text) const
    {
        for (const std::string& line : ReadLogLines())
            if (line.find(text) != std::string::npos) return true;
        return false;
    }
};

std::unique_ptr<TPaintByNumber> ProgressKind::Load() const
{
    return static_cast<SaveFaultTest*>(mTest)->LoadFlag();
}

const char* KindName(Kind kind)
{
    switch (kind) {
    case Kind::kSettings:
        return "settings";
    case Kind::kProfile:
        return "profile";
    case Kind::kProgress:
        return "progress";
    }
    return "";
}

// Every kind of saved file, for a table of cases.
const auto kEveryKind = ::testing::Values(Kind::kSettings, Kind::kProfile, Kind::kProgress);

// The name of a case of a kind and one more value named in names: "settings_half".
template <size_t N> auto KindAndName(const char* const (&names)[N])
{
    return [&names](const auto& info) {
        return std::string(KindName(std::get<0>(info.param))) + "_" +
               names[static_cast<size_t>(std::get<1>(info.param))];
    };
}

// Where the full disk stops the write, as a share of the new file: nothing, one byte, half, all
// but the last byte.
enum class Cut { kNothing, kOneByte, kHalf, kAllButOne };
const char* const kCutNames[] = {"nothing", "one_byte", "half", "all_but_one"};

class FullDiskTest : public SaveFaultTest, public ::testing::WithParamInterface<std::tuple<Kind, Cut>> {};

TEST_P(FullDiskTest, KeepsTheLastGoodFileAndSavesAgainOnceThereIsRoom)
{
    const auto [which, where] = GetParam();
    std::unique_ptr<SavedKind> kind = Make(which);
    kind->SaveFirst();
    const std::string good = ReadUserFile(kind->File());
    const std::string before = kind->Reload();
    ASSERT_FALSE(good.empty());

    kind->Change();
    const int64_t size = static_cast<int64_t>(good.size());  // the new file is as long or longer
    const int64_t cut[] = {0, 1, size / 2, size - 1};
    SetWriteFaultForTests(cut[static_cast<int>(where)]);
    const bool saved = kind->Save();
    SetWriteFaultForTests(-1);
    // Only the settings answer their save's result; the file and the log tell the others'.
    if (which == Kind::kSettings) {
        EXPECT_FALSE(saved) << "a failed save must say so";
    }
    EXPECT_EQ(ReadUserFile(kind->File()), good) << "the last good file is untouched";
    EXPECT_FALSE(TempExists(*kind)) << "the half-written temporary file is removed";
    EXPECT_TRUE(Logged("No space left on device"));
    EXPECT_EQ(kind->Reload(), before);

    EXPECT_TRUE(kind->Save());
    EXPECT_NE(kind->Reload(), before) << "with room again the change is saved";
    EXPECT_FALSE(TempExists(*kind));
}

INSTANTIATE_TEST_SUITE_P(Cases, FullDiskTest,
                         ::testing::Combine(kEveryKind, ::testing::Values(Cut::kNothing, Cut::kOneByte, Cut::kHalf,
                                                                          Cut::kAllButOne)),
                         KindAndName(kCutNames));

// The process was killed after "name.tmp" was written (whole or in part) and before the rename: the
// next start reads the last file that was renamed into place, and the next save replaces the
// leftover.
enum class Leftover { kWholeNewerFile, kHalfFile, kGarbage, kEmpty };
const char* const kLeftoverNames[] = {"whole_newer_file", "half_file", "garbage", "empty"};

class KilledBeforeRenameTest : public SaveFaultTest,
                               public ::testing::WithParamInterface<std::tuple<Kind, Leftover>> {};

TEST_P(KilledBeforeRenameTest, TheNextStartReadsTheLastRenamedFile)
{
    const auto [which, leftover] = GetParam();
    std::unique_ptr<SavedKind> kind = Make(which);
    kind->SaveFirst();
    const std::string good = ReadUserFile(kind->File());
    const std::string before = kind->Reload();
    kind->Change();
    ASSERT_TRUE(kind->Save());
    const std::string newer = ReadUserFile(kind->File());
    const std::string after = kind->Reload();
    ASSERT_NE(after, before);

    // Back to the moment of the kill: the old file in place, the temporary one beside it.
    WriteUserFile(kind->File(), good);
    const std::string stale[] = {newer, newer.substr(0, newer.size() / 2), std::string(37, '\xA5'), ""};
    WriteUserFile(kind->File() + ".tmp", stale[static_cast<int>(leftover)]);
    EXPECT_EQ(kind->Reload(), before);

    EXPECT_TRUE(kind->Save());
    EXPECT_FALSE(TempExists(*kind)) << "the leftover is replaced and renamed away";
    EXPECT_EQ(kind->Reload(), after);
}

INSTANTIATE_TEST_SUITE_P(Cases, KilledBeforeRenameTest,
                         ::testing::Combine(kEveryKind,
                                            ::testing::Values(Leftover::kWholeNewerFile, Leftover::kHalfFile,
                                                              Leftover::kGarbage, Leftover::kEmpty)),
                         KindAndName(kLeftoverNames));

// A folder stands at the temporary name. An empty one is removed; one with files in it is left as
// it is and the save goes to the next free name; with every temporary name taken by such folders
// the save fails, said, and the file stays as it was.
enum class TempFolder { kEmpty, kWithAFile, kEveryNameTaken };
const char* const kTempFolderNames[] = {"empty", "with_a_file", "every_name_taken"};

class TempNameTakenTest : public SaveFaultTest, public ::testing::WithParamInterface<std::tuple<Kind, TempFolder>> {};

TEST_P(TempNameTakenTest, TheSaveGoesThroughUnlessEveryTemporaryNameIsTaken)
{
    const auto [which, folder] = GetParam();
    std::unique_ptr<SavedKind> kind = Make(which);
    kind->SaveFirst();
    const std::string good = ReadUserFile(kind->File());
    const std::string before = kind->Reload();
    const std::string temp = mUserFolder + "/" + kind->File() + ".tmp";
    const int folders = folder == TempFolder::kEmpty ? 1 : folder == TempFolder::kWithAFile ? 1 : 9;
    for (int n = 1; n <= folders; ++n) {
        const std::string name = n == 1 ? temp : temp + std::to_string(n);
        fs::create_directories(name);
        if (folder != TempFolder::kEmpty) WriteUserFile(name.substr(mUserFolder.size() + 1) + "/keep", "a user's file");
    }
    kind->Change();
    const bool saved = kind->Save();
    if (folder == TempFolder::kEveryNameTaken) {
        if (which == Kind::kSettings) {
            EXPECT_FALSE(saved);
        }
        EXPECT_EQ(ReadUserFile(kind->File()), good);
        EXPECT_EQ(kind->Reload(), before);
        EXPECT_TRUE(Logged("cannot write " + temp));
    } else {
        EXPECT_TRUE(saved);
        EXPECT_NE(kind->Reload(), before) << "the change is saved";
        EXPECT_FALSE(fs::exists(temp + "2")) << "the second name is renamed away after the write";
    }
    EXPECT_EQ(fs::exists(temp + "/keep"), folder != TempFolder::kEmpty) << "what is inside a folder is never removed";
    EXPECT_EQ(fs::exists(temp), folder != TempFolder::kEmpty);
}

INSTANTIATE_TEST_SUITE_P(Cases, TempNameTakenTest,
                         ::testing::Combine(kEveryKind, ::testing::Values(TempFolder::kEmpty, TempFolder::kWithAFile,
                                                                          TempFolder::kEveryNameTaken)),
                         KindAndName(kTempFolderNames));

// A full disk fails every stroke's save alike: the reason is said once for the file, until a save
// there succeeds; a failure after that is said again.
class FailedSaveTest : public SaveFaultTest, public ::testing::WithParamInterface<Kind> {};

TEST_P(FailedSaveTest, SaysEachReasonOnceUntilASaveSucceeds)
{
    std::unique_ptr<SavedKind> kind = Make(GetParam());
    kind->SaveFirst();
    for (int stroke = 0; stroke < 5; ++stroke) {
        kind->Change();
        SetWriteFaultForTests(0);
        kind->Save();
        SetWriteFaultForTests(-1);
    }
    EXPECT_EQ(LogLinesWith("No space left on device"), 1);
    EXPECT_TRUE(kind->Save());
    SetWriteFaultForTests(0);
    kind->Save();
    SetWriteFaultForTests(-1);
    EXPECT_EQ(LogLinesWith("No space left on device"), 2) << "said again after a save that succeeded";
}

INSTANTIATE_TEST_SUITE_P(Cases, FailedSaveTest, kEveryKind,
                         [](const auto& info) { return std::string(KindName(info.param)); });

// A missing, empty or damaged file of each kind: the loader logs it by name and leaves the defaults.
enum class Damage { kMissing, kEmpty, kTruncated, kFlippedByte };
const char* const kDamageNames[] = {"missing", "empty", "truncated", "flipped_byte"};

class DamagedFileTest : public SaveFaultTest, public ::testing::WithParamInterface<std::tuple<Kind, Damage>> {};

TEST_P(DamagedFileTest, LoadsTheDefaultsAndSaysWhichFile)
{
    const auto [which, damage] = GetParam();
    std::unique_ptr<SavedKind> kind = Make(which);
    // What a fresh load finds when nothing was ever saved.
    const std::string defaults = kind->Reload();
    kind->SaveFirst();
    ASSERT_NE(kind->Reload(), defaults);
    std::string bytes = ReadUserFile(kind->File());
    const std::string path = mUserFolder + "/" + kind->File();
    switch (damage) {
    case Damage::kMissing:
        fs::remove(path);
        break;
    case Damage::kEmpty:
        bytes.clear();
        break;
    case Damage::kTruncated:
        bytes.resize(bytes.size() - 3);
        break;
    case Damage::kFlippedByte:
        bytes[bytes.size() / 2] ^= 0x10;
        break;
    }
    if (damage != Damage::kMissing) WriteUserFile(kind->File(), bytes);
    const size_t logLines = ReadLogLines().size();

    const std::string loaded = kind->Reload();
    // A flipped byte in a progress file, which carries no checksum, is a different painted cell;
    // every other damage must give the defaults.
    if (!(which == Kind::kProgress && damage == Damage::kFlippedByte)) {
        EXPECT_EQ(loaded, defaults);
    }
    bool named = false;
    const std::vector<std::string> lines = ReadLogLines();
    for (size_t i = logLines; i < lines.size(); ++i) named |= lines[i].find(kind->File()) != std::string::npos;
    const bool mustLog = !(which == Kind::kProgress && (damage == Damage::kMissing || damage == Damage::kFlippedByte));
    if (mustLog) {
        EXPECT_TRUE(named) << "a log line names " << kind->File();
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, DamagedFileTest,
                         ::testing::Combine(kEveryKind, ::testing::Values(Damage::kMissing, Damage::kEmpty,
                                                                          Damage::kTruncated, Damage::kFlippedByte)),
                         KindAndName(kDamageNames));

// A save file harmed between two runs. The file was saved twice, so its last good copy "name.bak"
// holds the first save: what the next start must find when the newest file is unusable.
enum class Harm { kCut, kFlippedByte, kAppended, kUnreadable, kFolder };
const char* const kHarmNames[] = {"cut", "flipped_byte", "appended", "unreadable", "folder"};

class KeptCopyTest : public SaveFaultTest, public ::testing::WithParamInterface<std::tuple<Kind, Harm>> {
protected:
    // The whole story, its failures as text: it may run in a child process of another user.
    std::string RunStory(Kind which, Harm harm);
};

std::string KeptCopyTest::RunStory(Kind which, Harm harm)
{
    std::string failures;
    auto check = [&](bool ok, const std::string& what) {
        if (!ok) failures += what + "\n";
    };
    std::unique_ptr<SavedKind> kind = Make(which);
    kind->SaveFirst();
    const std::string first = kind->Reload();
    kind->Change();
    check(kind->Save(), "the second save goes through");
    const std::string newest = ReadUserFile(kind->File());
    const std::string newestText = kind->Reload();
    check(newestText != first, "the second save changed the data");
    const std::string path = mUserFolder + "/" + kind->File();

    std::string harmed = newest;
    switch (harm) {
    case Harm::kCut:
        harmed.resize(harmed.size() - 3);
        break;
    case Harm::kFlippedByte:
        harmed[harmed.size() / 2 + 1] ^= 0x10;
        break;
    case Harm::kAppended:
        harmed += std::string("\0\1\2", 3);
        break;
    case Harm::kUnreadable:
        chmod(path.c_str(), 0);
        break;
    case Harm::kFolder:
        fs::remove(path);
        fs::create_directories(path + "/inside");
        break;
    }
    if (harm == Harm::kCut || harm == Harm::kFlippedByte || harm == Harm::kAppended)
        WriteUserFile(kind->File(), harmed);

    check(kind->Reload() == first, "the next start finds the last good data: " + first);
    if (harm == Harm::kUnreadable) {
        check(!fs::exists(path + ".bad"), "an unreadable file is left where it is");
        kind->Save();
        chmod(path.c_str(), 0600);
        check(ReadUserFile(kind->File()) == newest, "nothing is written over an unreadable file");
        check(Logged(kind->File() + " was not saved"), "the log says what was not saved");
        check(Logged("cannot be read (Permission denied)"), "the log says why");
    } else {
        if (harm == Harm::kFolder)
            check(fs::is_directory(path + ".bad/inside"), "the folder is kept as .bad");
        else
            check(ReadUserFile(kind->File() + ".bad") == harmed, "the damaged file is kept as .bad");
        check(kind->Save(), "the play saves again");
        check(kind->Reload() == newestText, "the play's save is read back");
    }
    return failures;
}

TEST_P(KeptCopyTest, TheNextStartFindsTheLastGoodDataAndKeepsTheDamagedFile)
{
    const auto [which, harm] = GetParam();
    if (harm != Harm::kUnreadable || geteuid() != 0) {
        EXPECT_EQ(RunStory(which, harm), "");
        return;
    }
    // Root reads any file, so the story runs in a child that has become "nobody".
    int pipeEnds[2];
    ASSERT_EQ(pipe(pipeEnds), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        close(pipeEnds[0]);
        std::error_code ignored;
        bool ok = chown(mRoot.c_str(), 65534, 65534) == 0;
        for (auto it = fs::recursive_directory_iterator(mRoot, ignored); ok && it != fs::recursive_directory_iterator();
             it.increment(ignored))
            ok = lchown(it->path().c_str(), 65534, 65534) == 0;
        const std::string result = ok && setgid(65534) == 0 && setuid(65534) == 0 ? RunStory(which, harm) : "SKIP";
        ssize_t written = write(pipeEnds[1], result.data(), result.size());
        _exit(written == static_cast<ssize_t>(result.size()) ? 0 : 1);
    }
    close(pipeEnds[1]);
    std::string result;
    char buffer[512];
    for (ssize_t n; (n = read(pipeEnds[0], buffer, sizeof(buffer))) > 0;) result.append(buffer, static_cast<size_t>(n));
    close(pipeEnds[0]);
    int status = 0;
    waitpid(child, &status, 0);
    if (result == "SKIP") GTEST_SKIP() << "cannot become another user to make a file unreadable";
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    EXPECT_EQ(result, "");
}

INSTANTIATE_TEST_SUITE_P(Cases, KeptCopyTest,
                         ::testing::Combine(kEveryKind,
                                            ::testing::Values(Harm::kCut, Harm::kFlippedByte, Harm::kAppended,
                                                              Harm::kUnreadable, Harm::kFolder)),
                         KindAndName(kHarmNames));

// Something stands at "name.bad" already when a damaged file is found. An older damaged copy is
// replaced; a folder there, empty or not, is never removed, and the damaged file goes to the next
// name; with a folder at every name it stays where it is and nothing is saved over it.
enum class AtBad { kOlderCopy, kEmptyFolder, kFolderWithAFile, kFolderAtEveryName };
const char* const kAtBadNames[] = {"older_copy", "empty_folder", "folder_with_a_file", "folder_at_every_name"};

class KeptAsideTest : public SaveFaultTest, public ::testing::WithParamInterface<std::tuple<Kind, AtBad>> {};

TEST_P(KeptAsideTest, ADamagedFileIsKeptWithoutRemovingAFolderAtItsName)
{
    const auto [which, atBad] = GetParam();
    std::unique_ptr<SavedKind> kind = Make(which);
    kind->SaveFirst();
    const std::string first = kind->Reload();
    kind->Change();
    ASSERT_TRUE(kind->Save());  // the first save is its last good copy now
    const std::string bad = mUserFolder + "/" + kind->File() + ".bad";
    const int folders = atBad == AtBad::kFolderAtEveryName ? 9 : atBad == AtBad::kOlderCopy ? 0 : 1;
    for (int n = 1; n <= folders; ++n) {
        const std::string folder = n == 1 ? bad : bad + std::to_string(n);
        fs::create_directories(folder);
        if (atBad != AtBad::kEmptyFolder) WriteUserFile(folder.substr(mUserFolder.size() + 1) + "/keep", "a file");
    }
    if (atBad == AtBad::kOlderCopy) WriteUserFile(kind->File() + ".bad", "an older damaged copy");
    std::string damaged = ReadUserFile(kind->File());
    damaged.resize(damaged.size() - 3);
    WriteUserFile(kind->File(), damaged);

    EXPECT_EQ(kind->Reload(), first) << "the last good copy is read";
    for (int n = 1; n <= folders; ++n) {
        const std::string folder = n == 1 ? bad : bad + std::to_string(n);
        EXPECT_TRUE(fs::is_directory(folder)) << folder;
        if (atBad != AtBad::kEmptyFolder) {
            EXPECT_TRUE(fs::exists(folder + "/keep")) << folder;
        }
    }
    switch (atBad) {
    case AtBad::kOlderCopy:
        EXPECT_EQ(ReadWholeFile(bad), damaged);
        break;
    case AtBad::kEmptyFolder:
    case AtBad::kFolderWithAFile:
        EXPECT_EQ(ReadWholeFile(bad + "2"), damaged);
        EXPECT_FALSE(fs::exists(mUserFolder + "/" + kind->File()));
        break;
    case AtBad::kFolderAtEveryName:
        kind->Save();
        EXPECT_EQ(ReadUserFile(kind->File()), damaged) << "a file that cannot be kept aside is not saved over";
        break;
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, KeptAsideTest,
                         ::testing::Combine(kEveryKind,
                                            ::testing::Values(AtBad::kOlderCopy, AtBad::kEmptyFolder,
                                                              AtBad::kFolderWithAFile, AtBad::kFolderAtEveryName)),
                         KindAndName(kAtBadNames));

// A link planted at "name.tmp" that points outside the user folder: the save neither follows it
// nor fails because of it.
class PlantedLinkTest : public SaveFaultTest, public ::testing::WithParamInterface<Kind> {};

TEST_P(PlantedLinkTest, TheSaveDoesNotWriteThroughALinkAtTheTemporaryName)
{
    std::unique_ptr<SavedKind> kind = Make(GetParam());
    kind->SaveFirst();
    const std::string before = kind->Reload();
    const std::string outside = mRoot + "/outside.txt";
    {
        std::ofstream(outside) << "not the game's";
    }
    fs::create_symlink(outside, mUserFolder + "/" + kind->File() + ".tmp");
    kind->Change();
    EXPECT_TRUE(kind->Save());
    EXPECT_EQ(ReadWholeFile(outside), "not the game's");
    EXPECT_FALSE(fs::is_symlink(mUserFolder + "/" + kind->File()));
    EXPECT_FALSE(fs::exists(fs::symlink_status(mUserFolder + "/" + kind->File() + ".tmp")));
    EXPECT_NE(kind->Reload(), before) << "the change was saved in the user folder";
}

INSTANTIATE_TEST_SUITE_P(Cases, PlantedLinkTest, kEveryKind,
                         [](const auto& info) { return std::string(KindName(info.param)); });
}  // namespace
