// A healthy store in a place that lets the game down (permissions, a full disk, a drive that is not
// mounted, a folder where SQLite keeps its journal): the store is never moved aside or replaced,
// the game shows what it can read of it, plays on from memory and says so once.
#include "PrefsTestSupport.h"
#include "tests/support/FileSizeLimit.h"

#include <sys/fsuid.h>

#include <functional>
#include <map>

namespace prefs_test {
namespace {

using engine::PlayerPrefs;
using support::FileSizeLimit;

constexpr uid_t kNobody = 65534;

// Permissions stop root only once it gives up its file-system rights: while this lives, the test
// thread (which is also the thread SQLite runs on) touches files as "nobody". Other users are
// stopped by the permissions as they are.
class WithoutRootRights {
public:
    WithoutRootRights() {
        if (geteuid() == 0) {
            setfsuid(kNobody);
            active_ = true;
        }
    }
    ~WithoutRootRights() {
        if (active_) setfsuid(0);
    }
    WithoutRootRights(const WithoutRootRights&) = delete;
    WithoutRootRights& operator=(const WithoutRootRights&) = delete;

private:
    bool active_ = false;
};

// Whether a folder refuses new files to whoever runs the test now.
bool TakesNoFiles(const fs::path& folder) {
    const fs::path probe = folder / "probe";
    const bool created = std::ofstream(probe).good();
    std::error_code ignored;
    fs::remove(probe, ignored);
    return !created;
}

fs::path WithSuffix(const fs::path& file, const char* suffix) { return fs::path(file.native() + suffix); }

// Everything in the data folder: names, and the bytes of each file (or the target of each link).
std::map<std::string, std::string> FolderContents(const fs::path& dir) {
    std::map<std::string, std::string> contents;
    for (const fs::directory_entry& entry : fs::directory_iterator(dir)) {
        const std::string name = entry.path().filename().string();
        if (entry.is_symlink())
            contents[name] = "-> " + fs::read_symlink(entry.path()).string();
        else if (entry.is_regular_file())
            contents[name] = ReadBytes(entry.path());
        else
            contents[name] = "(folder)";
    }
    return contents;
}

struct PlaceCase {
    const char* name;
    // Puts the saved store (cash 1000) into a bad place; true when the store's keys are still
    // readable there.
    std::function<bool(const fs::path& dataDir)> spoil;
};

const PlaceCase kPlaceCases[] = {
    {"FolderInPlaceOfTheWriteAheadLog",
     [](const fs::path& dir) {
         fs::create_directories(dir / "prefs.sqlite3-wal");
         return true;
     }},
    {"FolderInPlaceOfTheSharedMemoryFile",
     [](const fs::path& dir) {
         fs::create_directories(dir / "prefs.sqlite3-shm");
         return true;
     }},
    {"FolderInPlaceOfTheRollbackJournal",
     [](const fs::path& dir) {
         // A store kept with a rollback journal, where the file system could not keep a log.
         OutsideView(dir / "prefs.sqlite3").Execute("PRAGMA journal_mode = DELETE");
         fs::create_directories(dir / "prefs.sqlite3-journal");
         return true;
     }},
    {"StoreOnADriveThatIsNotMounted",
     [](const fs::path& dir) {
         // The store lives on another drive through a link; the drive is not there this time.
         fs::remove(dir / "prefs.sqlite3");
         fs::create_symlink(dir / "drive" / "prefs.sqlite3", dir / "prefs.sqlite3");
         return false;
     }},
};

void PrintTo(const PlaceCase& place, std::ostream* out) { *out << place.name; }

class PlayerPrefsEnvironmentTest : public PrefsTest {
protected:
    // A store the game saved and closed, as a player's last run leaves it.
    void SaveProgress() {
        PlayerPrefs::Open(dataDir_);
        PlayerPrefs::SetInt("cash", 1000);
        PlayerPrefs::SetString("PlayerName", "Ana");
        PlayerPrefs::Close();
        PlayerPrefs::DeleteAll();
        engine::Debug::ClearLines();
    }

    // Everything that was in the data folder is still there, unchanged. (SQLite may have added an
    // empty side file of its own.)
    void ExpectKeptAsItWas(const std::map<std::string, std::string>& before) {
        const std::map<std::string, std::string> after = FolderContents(dataDir_);
        for (const auto& [name, content] : before) {
            ASSERT_TRUE(after.contains(name)) << name << " was moved";
            EXPECT_TRUE(after.at(name) == content) << name << " was changed";
        }
        for (const auto& [name, content] : after)
            EXPECT_TRUE(before.contains(name) || content.empty()) << name << " was added";
        EXPECT_FALSE(engine::Debug::Contains("fresh store"));
        EXPECT_EQ(WarningCount(), 1);
        EXPECT_NE(LastWarning().find("in memory only"), std::string::npos) << LastWarning();
    }
};

class PlayerPrefsBadPlaceTest : public PlayerPrefsEnvironmentTest,
                                public ::testing::WithParamInterface<PlaceCase> {};

TEST_P(PlayerPrefsBadPlaceTest, NeverMovesTheStoreAsideAndShowsWhatItCanRead) {
    SaveProgress();
    const bool readable = GetParam().spoil(dataDir_);
    const std::map<std::string, std::string> before = FolderContents(dataDir_);

    PlayerPrefs::Open(dataDir_);
    EXPECT_FALSE(PlayerPrefs::IsOpen());
    EXPECT_EQ(PlayerPrefs::GetInt("cash"), readable ? 1000 : 0);
    EXPECT_EQ(PlayerPrefs::GetString("PlayerName"), readable ? "Ana" : "");
    PlayerPrefs::SetInt("cash", 1500);
    PlayerPrefs::EndFrame();
    PlayerPrefs::Close();

    ExpectKeptAsItWas(before);
    EXPECT_NE(PlayerPrefs::UnsavedReason(), "");
}

INSTANTIATE_TEST_SUITE_P(Places, PlayerPrefsBadPlaceTest, ::testing::ValuesIn(kPlaceCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PlayerPrefsEnvironmentTest, AFullDiskAtStartLeavesTheStoreAsItWasForTheNextStart) {
    SaveProgress();
    const std::map<std::string, std::string> before = FolderContents(dataDir_);
    {
        FileSizeLimit full(0);
        PlayerPrefs::Open(dataDir_);
        EXPECT_EQ(PlayerPrefs::GetInt("cash"), 1000);
        PlayerPrefs::SetInt("cash", 1500);
        PlayerPrefs::Close();
    }
    EXPECT_EQ(ReadBytes(StoreFile()), before.at("prefs.sqlite3"));
    EXPECT_TRUE(NamesStartingWith(dataDir_, "prefs.sqlite3.broken").empty());
    EXPECT_FALSE(engine::Debug::Contains("fresh store"));
    EXPECT_NE(PlayerPrefs::UnsavedReason(), "");

    PlayerPrefs::DeleteAll();
    Restart();
    EXPECT_EQ(PlayerPrefs::GetInt("cash"), 1000) << "the next start has the progress back";
}

TEST_F(PlayerPrefsEnvironmentTest, AStoreThatMayNotBeReadIsLeftAlone) {
    SaveProgress();
    fs::permissions(StoreFile(), fs::perms::none);
    const std::map<std::string, std::string> before = FolderContents(dataDir_);
    {
        WithoutRootRights asPlayer;
        if (std::ifstream(StoreFile()).good()) GTEST_SKIP() << "file permissions do not stop this user here";
        PlayerPrefs::Open(dataDir_);
        PlayerPrefs::Close();
    }
    fs::permissions(StoreFile(), fs::perms::owner_read | fs::perms::owner_write);
    ExpectKeptAsItWas(before);
}

TEST_F(PlayerPrefsEnvironmentTest, AReadOnlyDataFolderShowsTheSavedProgressAndSaysChangesAreNotKept) {
    SaveProgress();
    const std::map<std::string, std::string> before = FolderContents(dataDir_);
    fs::permissions(dataDir_, fs::perms::owner_all, fs::perm_options::remove);
    fs::permissions(dataDir_, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::others_read |
                                  fs::perms::others_exec, fs::perm_options::add);
    {
        WithoutRootRights asPlayer;
        if (!TakesNoFiles(dataDir_)) GTEST_SKIP() << "folder permissions do not stop this user here";
        PlayerPrefs::Open(dataDir_);
        EXPECT_EQ(PlayerPrefs::GetInt("cash"), 1000);
        EXPECT_EQ(PlayerPrefs::GetString("PlayerName"), "Ana");
        EXPECT_NE(LastWarning().find("changes will not be kept"), std::string::npos) << LastWarning();
        PlayerPrefs::SetInt("cash", 1500);
        PlayerPrefs::Close();
    }
    fs::permissions(dataDir_, fs::perms::owner_all, fs::perm_options::add);
    ExpectKeptAsItWas(before);
}

TEST_F(PlayerPrefsEnvironmentTest, AnEmptyReadOnlyDataFolderSaysItTakesNoFiles) {
    fs::create_directories(dataDir_);
    fs::permissions(dataDir_, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::others_read |
                                  fs::perms::others_exec);
    {
        WithoutRootRights asPlayer;
        if (!TakesNoFiles(dataDir_)) GTEST_SKIP() << "folder permissions do not stop this user here";
        PlayerPrefs::Open(dataDir_);
    }
    fs::permissions(dataDir_, fs::perms::owner_all, fs::perm_options::add);
    EXPECT_EQ(WarningCount(), 1);
    EXPECT_NE(LastWarning().find("takes no new files"), std::string::npos) << LastWarning();
    EXPECT_EQ(LastWarning().find("No such file"), std::string::npos) << LastWarning();
}

TEST_F(PlayerPrefsEnvironmentTest, AWriteTheDiskRefusesIsRetriedEveryFrameAndReportedUntilItLands) {
    PlayerPrefs::Open(dataDir_);
    PlayerPrefs::SetInt("cash", 1000);
    PlayerPrefs::EndFrame();
    EXPECT_EQ(PlayerPrefs::UnsavedReason(), "");
    {
        FileSizeLimit full(fs::file_size(WithSuffix(StoreFile(), "-wal")));
        PlayerPrefs::SetInt("cash", 1500);
        for (int frame = 0; frame < 3; ++frame) PlayerPrefs::EndFrame();
        PlayerPrefs::Save();
        EXPECT_NE(PlayerPrefs::UnsavedReason().find("could not write"), std::string::npos)
            << PlayerPrefs::UnsavedReason();
        EXPECT_EQ(WarningCount(), 1);
    }
    PlayerPrefs::EndFrame();
    EXPECT_EQ(PlayerPrefs::UnsavedReason(), "");
    Restart();
    EXPECT_EQ(PlayerPrefs::GetInt("cash"), 1500);
}

}  // namespace
}  // namespace prefs_test
