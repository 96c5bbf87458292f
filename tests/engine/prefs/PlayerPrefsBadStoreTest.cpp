// Stores that cannot be read, places where nothing can be saved and writes that fail: the game goes
// on, keeps what it can, and says so once.
#include "PrefsTestSupport.h"

#include <ctime>
#include <functional>
#include <random>

#include "engine/prefs/BrokenStore.h"

namespace prefs_test {
namespace {

using engine::PlayerPrefs;
using engine::PrefEntry;

// A real store of several pages, written and closed by the game itself.
std::string WriteRealStore(const fs::path& dataDir) {
    PlayerPrefs::Open(dataDir);
    // 300 values of 100 characters make at least 30000 bytes, so the file is long enough for the
    // cases that cut it or overwrite a block in its middle.
    for (int key = 0; key < 300; ++key) PlayerPrefs::SetString(Numbered("key", key), std::string(100, 'x'));
    PlayerPrefs::Close();
    // Read after Close, when the values have been written out to the store file.
    return ReadBytes(dataDir / PlayerPrefs::kFileName);
}

std::string RandomBytes(size_t count) {
    // The fixed seed gives the same bytes on every run, so a failure can be repeated. A shorter
    // result is the beginning of a longer one.
    std::mt19937 random(1234);
    std::string bytes(count, '\0');
    for (char& byte : bytes) byte = static_cast<char>(random());
    return bytes;
}

// The stores moved aside in a folder (their journal companions left out), each named
// prefs.sqlite3.broken-YYYYMMDD-HHMMSS with maybe a "-N" after it.
std::vector<std::string> BrokenStores(const fs::path& dir) {
    const std::string prefix = "prefs.sqlite3.broken-";
    std::vector<std::string> stores;
    for (const std::string& candidate : NamesStartingWith(dir, prefix)) {
        // What is left after the prefix, for example "20240131-235958", "20240131-235958-2" or
        // "20240131-235958-wal".
        const std::string stamp = candidate.substr(prefix.size());
        const bool journal = stamp.ends_with("-wal") || stamp.ends_with("-shm") || stamp.ends_with("-journal");
        // The date and time take 15 characters with the dash at index 8. An odd name is reported
        // as a failure but the loop goes on, so it still turns up in the result.
        EXPECT_TRUE(journal || (stamp.size() >= 15 && stamp[8] == '-' &&
                                stamp.find_first_not_of("0123456789-") == std::string::npos))
            << candidate;
        if (!journal) stores.push_back(candidate);
    }
    return stores;
}

struct BrokenCase {
    const char* name;
    // Expects the folder to exist and must leave something unusable at prefs.sqlite3 inside it;
    // the test reads that path straight afterwards.
    std::function<void(const fs::path& dataDir)> breakStore;
};

const BrokenCase kBrokenCases[] = {
    {"RandomBytes", [](const fs::path& dir) { WriteBytes(dir / "prefs.sqlite3", RandomBytes(4096)); }},
    {"TextFile", [](const fs::path& dir) { WriteBytes(dir / "prefs.sqlite3", "cash=1000\n"); }},
    {"TruncatedToHalf",
     [](const fs::path& dir) {
         const std::string store = WriteRealStore(dir);
         fs::resize_file(dir / "prefs.sqlite3", store.size() / 2);
     }},
    {"TruncatedInsideTheHeader",
     [](const fs::path& dir) {
         WriteRealStore(dir);
         // An SQLite file starts with a 100-byte header, so 60 bytes cut it off partway.
         fs::resize_file(dir / "prefs.sqlite3", 60);
     }},
    {"DamagedPage",
     [](const fs::path& dir) {
         std::string store = WriteRealStore(dir);
         // Overwrites bytes 12288 to 16383 and leaves the length and the header as they were, so
         // the damage does not show at the start of the file.
         store.replace(3 * 4096, 4096, RandomBytes(4096));
         WriteBytes(dir / "prefs.sqlite3", store);
     }},
    {"DamagedBesideItsWriteAheadLog",
     [](const fs::path& dir) {
         // The log of a game killed before it closed its store, next to a store file gone bad.
         WriteRealStore(dir / "running");
         PlayerPrefs::Open(dir / "running");
         PlayerPrefs::SetString("key7", "changed");
         PlayerPrefs::EndFrame();
         // Copied while the store is still open: SQLite normally folds the log into the store and
         // deletes it when the last connection closes.
         fs::copy_file(dir / "running" / "prefs.sqlite3-wal", dir / "prefs.sqlite3-wal");
         PlayerPrefs::Close();
         PlayerPrefs::DeleteAll();
         // Written last, so the copied log ends up beside a store file it does not belong to.
         WriteBytes(dir / "prefs.sqlite3", RandomBytes(8192));
     }},
    {"TableOfAnotherLayout",
     [](const fs::path& dir) {
         // A sound SQLite file whose prefs table has two columns, where the game's own rows have
         // three. The trouble lies in the layout, not in the bytes.
         OutsideView(dir / "prefs.sqlite3")
             .Execute("CREATE TABLE prefs(name, number); INSERT INTO prefs VALUES('a', 1)");
     }},
    {"DirectoryInsteadOfAFile",
     [](const fs::path& dir) {
         fs::create_directories(dir / "prefs.sqlite3");
         // The file inside lets the test see that the directory was moved with its contents.
         WriteBytes(dir / "prefs.sqlite3" / "inside", "kept");
     }},
};

// GoogleTest finds this by argument lookup, so it has to stay in the namespace of BrokenCase.
// Without it a failure would print the raw bytes of the struct.
void PrintTo(const BrokenCase& broken, std::ostream* out) { *out << broken.name; }

// PrefsTest is already a full fixture, so only the parameter interface is added; TestWithParam
// would bring in a second ::testing::Test base.
class PlayerPrefsBrokenStoreTest : public PrefsTest, public ::testing::WithParamInterface<BrokenCase> {};

TEST_P(PlayerPrefsBrokenStoreTest, IsMovedAsideWholeAndAFreshStoreTakesOver) {
    fs::create_directories(dataDir_);
    GetParam().breakStore(dataDir_);
    // The kind and contents are noted before Open, which moves the store away and puts a new file
    // at the same path.
    const bool brokenIsFile = fs::is_regular_file(StoreFile());
    const std::string brokenBytes = brokenIsFile ? ReadBytes(StoreFile()) : std::string();
    const std::string brokenWal = ReadBytes(StoreFile().native() + "-wal");
    // Some cases run the game's own store code while they set up, and lines from that must not
    // count towards the one warning expected below.
    engine::Debug::ClearLines();

    PlayerPrefs::Open(dataDir_);

    EXPECT_TRUE(PlayerPrefs::IsOpen());
    EXPECT_TRUE(PlayerPrefs::Keys().empty());
    EXPECT_EQ(WarningCount(), 1);
    EXPECT_NE(LastWarning().find("could not be read"), std::string::npos) << LastWarning();
    EXPECT_NE(LastWarning().find("started a fresh store"), std::string::npos) << LastWarning();
    const std::vector<std::string> moved = BrokenStores(dataDir_);
    // Asserted, because moved[0] is used from here on.
    ASSERT_EQ(moved.size(), 1u);
    EXPECT_NE(LastWarning().find(moved[0]), std::string::npos) << "the line names where the store went";
    if (!brokenWal.empty()) {
        // Compared inside EXPECT_TRUE so that a mismatch does not print kilobytes of binary data.
        EXPECT_TRUE(ReadBytes(dataDir_ / (moved[0] + "-wal")) == brokenWal) << "the log goes along with its store";
    }
    if (brokenIsFile) {
        EXPECT_TRUE(ReadBytes(dataDir_ / moved[0]) == brokenBytes) << "the broken store is kept byte for byte";
    } else {
        EXPECT_EQ(ReadBytes(dataDir_ / moved[0] / "inside"), "kept");
    }

    PlayerPrefs::SetInt("cash", 1000);
    // The value has to come back from the new file, which shows that the fresh store really saves
    // and is not just held in memory.
    Restart();
    EXPECT_EQ(PlayerPrefs::GetInt("cash"), 1000);
    EXPECT_EQ(WarningCount(), 1) << "the fresh store opens quietly";
}

INSTANTIATE_TEST_SUITE_P(Stores, PlayerPrefsBrokenStoreTest, ::testing::ValuesIn(kBrokenCases),
                         [](const auto& info) { return std::string(info.param.name); });

using PlayerPrefsBadStoreTest = PrefsTest;

TEST_F(PlayerPrefsBadStoreTest, StoresBrokenOneAfterTheOtherAreBothKept) {
    fs::create_directories(dataDir_);
    WriteBytes(StoreFile(), "first broken store");
    PlayerPrefs::Open(dataDir_);
    PlayerPrefs::Close();
    // Takes the place of the fresh store that the first Open created, so the second Open has a
    // broken store to move again, possibly within the same second as the first.
    WriteBytes(StoreFile(), "second broken store");
    PlayerPrefs::Open(dataDir_);

    const std::vector<std::string> moved = BrokenStores(dataDir_);
    ASSERT_EQ(moved.size(), 2u);
    std::vector<std::string> contents = {ReadBytes(dataDir_ / moved[0]), ReadBytes(dataDir_ / moved[1])};
    // Sorted so that the check does not depend on which of the two moved names is listed first.
    std::sort(contents.begin(), contents.end());
    EXPECT_EQ(contents, (std::vector<std::string>{"first broken store", "second broken store"}));
}

TEST_F(PlayerPrefsBadStoreTest, BrokenStoreNamesCarryTheTimeAndNeverRepeat) {
    fs::create_directories(dataDir_);
    std::tm local{};
    // tm counts years from 1900 and months from 0, so this is 31 January 2024, 23:59:58.
    local.tm_year = 2024 - 1900;
    local.tm_mon = 0;
    local.tm_mday = 31;
    local.tm_hour = 23;
    local.tm_min = 59;
    local.tm_sec = 58;
    // A negative value lets mktime work out whether daylight saving applies. As the fields are
    // local time, the expected name holds in any time zone as long as the name is built from local
    // time too.
    local.tm_isdst = -1;
    const std::time_t when = std::mktime(&local);
    const fs::path store = StoreFile();

    EXPECT_EQ(engine::BrokenStoreName(store, when).filename(), "prefs.sqlite3.broken-20240131-235958");
    WriteBytes(dataDir_ / "prefs.sqlite3.broken-20240131-235958", "");
    WriteBytes(dataDir_ / "prefs.sqlite3.broken-20240131-235958-2", "");
    // The plain name and "-2" are both taken by now, so the count moves on to 3. The files are
    // empty: their existence is what matters.
    EXPECT_EQ(engine::BrokenStoreName(store, when).filename(), "prefs.sqlite3.broken-20240131-235958-3");
}

TEST_F(PlayerPrefsBadStoreTest, GarbledWriteAheadLogIsIgnoredAndTheStoreKept) {
    PlayerPrefs::Open(dataDir_);
    PlayerPrefs::SetInt("cash", 1000);
    PlayerPrefs::Close();
    // The store was closed properly and holds the value on its own. SQLite disregards a log
    // without a valid header, so this must not count as a broken store.
    WriteBytes(fs::path(StoreFile().native() + "-wal"), RandomBytes(10000));

    PlayerPrefs::Open(dataDir_);
    EXPECT_TRUE(PlayerPrefs::IsOpen());
    EXPECT_EQ(PlayerPrefs::GetInt("cash"), 1000);
    EXPECT_EQ(WarningCount(), 0);
}

TEST_F(PlayerPrefsBadStoreTest, EntriesOfUnknownKindsAreReportedAndLeftUntouched) {
    PlayerPrefs::Open(dataDir_);
    // Opening and closing once creates the prefs table that the outside INSERT needs.
    PlayerPrefs::Close();
    // Four ways for a row not to fit: 5000000000 is above the 32-bit maximum 2147483647, a blob
    // stands where a string should be, "rgb" is not a known kind, and an int is stored as text.
    OutsideView(StoreFile())
        .Execute("INSERT INTO prefs VALUES('big', 'int', 5000000000), ('bytes', 'string', x'00ff'),"
                 "('colour', 'rgb', 'red'), ('number', 'int', '12')");

    PlayerPrefs::Open(dataDir_);
    EXPECT_TRUE(PlayerPrefs::Keys().empty());
    // One line covers all four rows and gives their number.
    EXPECT_EQ(WarningCount(), 1);
    EXPECT_NE(LastWarning().find("4 entries"), std::string::npos) << LastWarning();

    PlayerPrefs::SetInt("cash", 1);
    PlayerPrefs::Close();
    // The four odd rows plus cash: saving must not rewrite the table from the keys the game knows,
    // or those rows would be lost.
    EXPECT_EQ(OutsideView(StoreFile()).Value("SELECT count(*) FROM prefs"), "5");
}

struct UnwritableCase {
    const char* name;
    // Prepares the obstacle inside scratch where one is needed and returns the folder to open,
    // which need not exist.
    std::function<fs::path(const fs::path& scratch)> dataDir;
};

const UnwritableCase kUnwritableCases[] = {
    {"FolderIsAFile",
     [](const fs::path& scratch) {
         WriteBytes(scratch / "data", "a file where the data folder should be");
         return scratch / "data";
     }},
    {"FolderBelowAFile",
     [](const fs::path& scratch) {
         WriteBytes(scratch / "data", "a file where the data folder should be");
         // The parent of this folder is a regular file, so creating the folder has to fail.
         return scratch / "data" / "trevanto";
     }},
    // A folder that exists but takes no new files, whoever asks (root included).
    {"FolderTakesNoFiles", [](const fs::path&) { return fs::path("/proc/self"); }},
};

// Gives failures the case name in place of the bytes of a struct that holds a std::function.
void PrintTo(const UnwritableCase& unwritable, std::ostream* out) { *out << unwritable.name; }

class PlayerPrefsUnwritableFolderTest : public PrefsTest, public ::testing::WithParamInterface<UnwritableCase> {};

TEST_P(PlayerPrefsUnwritableFolderTest, LeavesTheGameOnAnInMemoryStoreWithOneWarning) {
    fs::create_directories(dataDir_);
    const fs::path folder = GetParam().dataDir(dataDir_);
    if (folder == "/proc/self" && !fs::is_directory(folder)) GTEST_SKIP() << "no /proc here";
    // Stays empty when no file stands in the way, as with /proc/self, and the check at the end is
    // then skipped.
    const std::string before = fs::is_regular_file(dataDir_ / "data") ? ReadBytes(dataDir_ / "data") : "";

    PlayerPrefs::Open(folder);
    PlayerPrefs::SetInt("cash", 1000);
    PlayerPrefs::SetString("PlayerName", "Ana");
    PlayerPrefs::EndFrame();
    PlayerPrefs::Save();
    // Two frame ends and a Save each have values they cannot store, which gives a repeated warning
    // several chances to appear.
    PlayerPrefs::EndFrame();

    // IsOpen tells whether a store file is in use; the getters below work from memory all the
    // same.
    EXPECT_FALSE(PlayerPrefs::IsOpen());
    EXPECT_EQ(PlayerPrefs::GetInt("cash"), 1000);
    EXPECT_EQ(PlayerPrefs::GetString("PlayerName"), "Ana");
    EXPECT_EQ(WarningCount(), 1);
    EXPECT_NE(LastWarning().find("in memory only"), std::string::npos) << LastWarning();
    if (!before.empty()) {
        EXPECT_EQ(ReadBytes(dataDir_ / "data"), before) << "the file in the way is left alone";
    }

    PlayerPrefs::Close();
    EXPECT_EQ(PlayerPrefs::GetInt("cash"), 1000) << "values that could not be saved are not dropped";
    // Closing with unsaved values adds no second warning.
    EXPECT_EQ(WarningCount(), 1);
}

INSTANTIATE_TEST_SUITE_P(Folders, PlayerPrefsUnwritableFolderTest, ::testing::ValuesIn(kUnwritableCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PlayerPrefsBadStoreTest, ValuesThatCouldNotBeSavedAreSavedByTheNextStore) {
    fs::create_directories(dataDir_);
    WriteBytes(dataDir_ / "data", "in the way");
    PlayerPrefs::Open(dataDir_ / "data");
    PlayerPrefs::SetInt("cash", 1000);

    // Opened without a Close in between: the pending value has to be carried into the new store
    // and not be replaced by its empty contents.
    PlayerPrefs::Open(dataDir_ / "good");
    EXPECT_EQ(PlayerPrefs::GetInt("cash"), 1000);
    PlayerPrefs::Close();
    // Read from the file by a separate connection, so a value that lives only in the game's memory
    // would not pass.
    EXPECT_EQ(OutsideView(dataDir_ / "good" / "prefs.sqlite3").Stored("cash"), "1000");
}

TEST_F(PlayerPrefsBadStoreTest, WriteThatFailsWarnsOnceKeepsTheValuesAndRetries) {
    PlayerPrefs::Open(dataDir_);
    PlayerPrefs::SetInt("cash", 1);
    // The first write goes through, so the store exists and works before the lock is taken.
    PlayerPrefs::EndFrame();

    // Another program holding the store's write lock makes every write of the game fail.
    OutsideView other(StoreFile());
    // With a timeout of 0 this connection reports a busy database at once and does not wait.
    sqlite3_busy_timeout(other.handle(), 0);
    // BEGIN IMMEDIATE takes the write lock right away, before anything is written; a plain BEGIN
    // would leave it free until the first write.
    ASSERT_EQ(other.Execute("BEGIN IMMEDIATE"), SQLITE_OK);
    // Four frames in a row change the value and fail to write it. Memory moves on to 5 while the
    // file still holds 1.
    for (int frame = 2; frame <= 5; ++frame) {
        PlayerPrefs::SetInt("cash", frame);
        PlayerPrefs::EndFrame();
    }
    PlayerPrefs::SetString("PlayerName", "Ana");
    // An explicit Save meets the same lock and must not add a warning of its own.
    PlayerPrefs::Save();

    EXPECT_EQ(WarningCount(), 1);
    EXPECT_NE(LastWarning().find("could not write"), std::string::npos) << LastWarning();
    EXPECT_EQ(PlayerPrefs::GetInt("cash"), 5);
    EXPECT_EQ(PlayerPrefs::GetString("PlayerName"), "Ana");
    EXPECT_TRUE(PlayerPrefs::IsOpen());

    ASSERT_EQ(other.Execute("COMMIT"), SQLITE_OK);
    // Nothing was set since the failed writes, so this frame end has to retry what is still
    // pending, including the name set after the last failed frame.
    PlayerPrefs::EndFrame();
    EXPECT_EQ(other.Stored("cash"), "5");
    EXPECT_EQ(other.Stored("PlayerName"), "Ana");
    EXPECT_TRUE(engine::Debug::Contains("is written again"));
    // The recovery is logged as an ordinary line, so the count of warnings stays at 1.
    EXPECT_EQ(WarningCount(), 1);
}

}  // namespace
}  // namespace prefs_test
