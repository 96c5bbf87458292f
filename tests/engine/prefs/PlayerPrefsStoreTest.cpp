// The store file: what survives a restart, when changes reach the disk, and that a frame's changes
// land as one transaction.
#include "PrefsTestSupport.h"

#include <atomic>
#include <climits>
#include <cmath>
#include <cstdint>
#include <limits>
#include <thread>

namespace prefs_test {
namespace {

using engine::PlayerPrefs;
using engine::PrefEntry;
using engine::PrefValue;

using PlayerPrefsStoreTest = PrefsTest;

// Transactions committed to a write-ahead log file, read from its documented layout: a 32-byte
// header, then frames of a 24-byte header and one page; a frame that ends a transaction carries the
// database size, and frames whose salt differs from the header's are leftovers of an earlier cycle.
int CommittedTransactions(const fs::path& wal) {
    const std::string bytes = ReadBytes(wal);
    // Reads a big-endian 32-bit number. The step through uint8_t matters where char is signed: a
    // byte of 0x80 or more would otherwise spread its sign over the higher bits. It does no bounds
    // check, so callers make sure four bytes are there.
    auto word = [&](size_t at) {
        return static_cast<uint32_t>(static_cast<uint8_t>(bytes[at])) << 24 |
               static_cast<uint32_t>(static_cast<uint8_t>(bytes[at + 1])) << 16 |
               static_cast<uint32_t>(static_cast<uint8_t>(bytes[at + 2])) << 8 |
               static_cast<uint32_t>(static_cast<uint8_t>(bytes[at + 3]));
    };
    // ReadBytes gives an empty string for a file it cannot open, so a missing log also counts as
    // no transactions.
    if (bytes.size() < 32) return 0;
    const uint32_t pageSize = word(8) == 1 ? 65536 : word(8);
    int commits = 0;
    // With 4096-byte pages a frame takes 4120 bytes, so frames start at 32, 4152 and so on. A
    // frame cut short at the end of the file is not counted.
    for (size_t at = 32; at + 24 + pageSize <= bytes.size(); at += 24 + pageSize) {
        // SQLite reuses the log from its beginning, so the first frame with a foreign salt ends
        // the current cycle and all that follows is old.
        if (word(at + 8) != word(16) || word(at + 12) != word(20)) break;
        // A transaction that touches three pages writes three frames, and only the last has a size
        // other than zero, so it counts once.
        if (word(at + 4) != 0) ++commits;
    }
    return commits;
}

fs::path WalFile(const fs::path& store) { return fs::path(store.native() + "-wal"); }

TEST_F(PlayerPrefsStoreTest, OpeningCreatesTheFolderAndTheStore) {
    PlayerPrefs::Open(dataDir_ / "nested" / "data");

    EXPECT_TRUE(PlayerPrefs::IsOpen());
    EXPECT_TRUE(fs::is_regular_file(dataDir_ / "nested" / "data" / "prefs.sqlite3"));
    EXPECT_EQ(WarningCount(), 0);
}

TEST_F(PlayerPrefsStoreTest, EveryKindOfKeyAndValueSurvivesARestart) {
    // Entries stand in the byte order in which Keys() returns them, because the whole lists are
    // compared below; put a new one in its sorted place. Strings with a zero byte inside need
    // their explicit length (4 + 1 + 3 = 8), or they would end at "with". The "\xBC" literal is
    // split before "bung" because b would be read as one more hex digit.
    const std::vector<PrefEntry> entries = {
        {"", std::string("empty key")},
        {"'; DROP TABLE prefs; --", 1},
        {"PlayerName", std::string("Dear gym member ")},
        {"blank", std::string()},
        {"car4", 1},
        {"cash", 1000},
        {"high", INT_MAX},
        {"infinite", std::numeric_limits<float>::infinity()},
        {"long", std::string(200000, 'x')},
        {"low", INT_MIN},
        {"quote\"and'apostrophe", std::string("it's \"quoted\"")},
        {"tiny", std::numeric_limits<float>::denorm_min()},
        {"volume", 0.1f},
        {std::string("with\0nul", 8), std::string("value\0inside", 12)},
        {"\xC3\xBC" "bung", std::string("\xE2\x9C\x93")},
    };
    PlayerPrefs::Open(dataDir_);
    for (const PrefEntry& entry : entries)
        std::visit(
            [&](const auto& value) {
                using T = std::decay_t<decltype(value)>;
                // The branches must be if constexpr: the lambda is compiled once per kind, and a
                // plain if would also have to compile SetInt with a string.
                if constexpr (std::is_same_v<T, int>) PlayerPrefs::SetInt(entry.key, value);
                if constexpr (std::is_same_v<T, float>) PlayerPrefs::SetFloat(entry.key, value);
                if constexpr (std::is_same_v<T, std::string>) PlayerPrefs::SetString(entry.key, value);
            },
            entry.value);
    PlayerPrefs::EndFrame();

    Restart();

    EXPECT_EQ(PlayerPrefs::Keys(), entries);
    EXPECT_EQ(OutsideView(StoreFile()).Value("SELECT count(*) FROM sqlite_schema WHERE name = 'prefs'"), "1")
        << "a key that reads like SQL stays a key";
    EXPECT_EQ(WarningCount(), 0);
}

// NaN is unequal even to itself, so it would fail the list comparison above even when restored
// correctly. SQLite also turns a bound NaN into NULL, which makes it a case of its own. The
// default of 1.0f makes a lost key fail.
TEST_F(PlayerPrefsStoreTest, NotANumberSurvivesARestart) {
    PlayerPrefs::Open(dataDir_);
    PlayerPrefs::SetFloat("speed", std::numeric_limits<float>::quiet_NaN());
    Restart();

    EXPECT_TRUE(std::isnan(PlayerPrefs::GetFloat("speed", 1.0f)));
}

TEST_F(PlayerPrefsStoreTest, ChangesReachTheFileAtTheEndOfTheirFrame) {
    PlayerPrefs::Open(dataDir_);
    OutsideView outside(StoreFile());

    PlayerPrefs::SetInt("cash", 1500);
    PlayerPrefs::SetString("PlayerName", "Ana");
    EXPECT_EQ(outside.Stored("cash"), std::nullopt) << "written behind, not at every call";

    PlayerPrefs::EndFrame();
    EXPECT_EQ(outside.Stored("cash"), "1500");
    EXPECT_EQ(outside.Stored("PlayerName"), "Ana");
}

TEST_F(PlayerPrefsStoreTest, EachFrameThatChangedSomethingIsOneTransaction) {
    PlayerPrefs::Open(dataDir_);
    PlayerPrefs::SetInt("cash", 1);
    PlayerPrefs::EndFrame();
    // Counted after a first frame, so transactions made while opening are left out of the
    // difference.
    const int before = CommittedTransactions(WalFile(StoreFile()));

    for (int frame = 0; frame < 3; ++frame) {
        // Each frame changes six keys, with new values each time (10, 11, 12), yet the three
        // frames may add only 3 commits, not 18.
        for (int key = 0; key < 5; ++key) PlayerPrefs::SetInt(Numbered("car", key), frame + 10);
        PlayerPrefs::SetString("steeringmode", Numbered("wheel", frame));
        PlayerPrefs::EndFrame();
        // Nothing changed since the previous call, so this one must not commit; otherwise the
        // count would be 6.
        PlayerPrefs::EndFrame();
    }
    EXPECT_EQ(CommittedTransactions(WalFile(StoreFile())) - before, 3);

    // Both values are already stored: cash is 1 from the first frame, and the last pass of the
    // loop left "wheel2".
    PlayerPrefs::SetInt("cash", 1);
    PlayerPrefs::SetString("steeringmode", "wheel2");
    PlayerPrefs::EndFrame();
    EXPECT_EQ(CommittedTransactions(WalFile(StoreFile())) - before, 3)
        << "writing the value a key already holds changes nothing";
}

TEST_F(PlayerPrefsStoreTest, AnotherConnectionNeverSeesHalfAFrame) {
    constexpr int kKeys = 12;
    constexpr int kFrames = 400;
    PlayerPrefs::Open(dataDir_);
    // All twelve keys are in the file before the reader starts, so a correct read always counts
    // 12.
    for (int key = 0; key < kKeys; ++key) PlayerPrefs::SetInt(Numbered("k", key), 0);
    PlayerPrefs::EndFrame();

    // Only this flag is shared while both threads run. The reader alone touches tornReads and
    // lastRead until join, after which the test may read them without a lock.
    std::atomic<bool> done = false;
    std::vector<std::string> tornReads;
    std::string lastRead;
    std::thread reader([&] {
        OutsideView outside(StoreFile());
        const std::string query =
            "SELECT count(*), min(value), max(value) FROM prefs WHERE key LIKE 'k%'";
        auto readOnce = [&] {
            const std::vector<std::string> row = outside.Rows(query)[0];
            lastRead = row[0] + " " + row[1] + " " + row[2];
            // Every frame gives all keys the same number, so a half-written frame 7 would show as
            // a minimum of 6 and a maximum of 7.
            if (row[0] != std::to_string(kKeys) || row[1] != row[2]) tornReads.push_back(lastRead);
        };
        while (!done) readOnce();
        // The loop may have made its last read before the last frame landed. The flag is set after
        // that frame, so this extra read must see "12 400 400".
        readOnce();
    });
    for (int frame = 1; frame <= kFrames; ++frame) {
        for (int key = 0; key < kKeys; ++key) PlayerPrefs::SetInt(Numbered("k", key), frame);
        PlayerPrefs::EndFrame();
    }
    done = true;
    reader.join();

    EXPECT_TRUE(tornReads.empty()) << tornReads.size() << " reads saw half a frame, first: "
                                    << (tornReads.empty() ? "" : tornReads[0]);
    EXPECT_EQ(lastRead, std::to_string(kKeys) + " " + std::to_string(kFrames) + " " + std::to_string(kFrames));
}

TEST_F(PlayerPrefsStoreTest, SaveWritesAtOnceIntoTheStoreFileItself) {
    PlayerPrefs::Open(dataDir_);
    PlayerPrefs::SetInt("unlocklevel", 4);
    // With a write-ahead log a commit lands in the "-wal" file first; Save must also bring it into
    // the main file while the store stays open.
    PlayerPrefs::Save();

    // The store file alone, without its write-ahead log, already holds the change.
    const fs::path copy = dataDir_ / "copy";
    fs::create_directories(copy);
    fs::copy_file(StoreFile(), copy / "prefs.sqlite3");
    EXPECT_EQ(OutsideView(copy / "prefs.sqlite3").Stored("unlocklevel"), "4");
}

TEST_F(PlayerPrefsStoreTest, ChangesMadeBeforeOpeningAreKeptAndSaved) {
    PlayerPrefs::Open(dataDir_);
    PlayerPrefs::SetInt("cash", 5);
    PlayerPrefs::SetInt("xplevel", 500);
    PlayerPrefs::Close();
    // The store is closed by now, so this clears memory only and the file keeps cash 5 and xplevel
    // 500.
    PlayerPrefs::DeleteAll();

    // The key is now in both places with different values. On opening, the 1 set in memory wins
    // over the 5 in the file, and untouched keys are filled in from the file.
    PlayerPrefs::SetInt("cash", 1);
    PlayerPrefs::Open(dataDir_);
    EXPECT_EQ(PlayerPrefs::GetInt("cash"), 1);
    EXPECT_EQ(PlayerPrefs::GetInt("xplevel"), 500);

    // Shows that the winning value was also written, not just held in memory.
    Restart();
    EXPECT_EQ(PlayerPrefs::GetInt("cash"), 1);
}

TEST_F(PlayerPrefsStoreTest, ClosingWritesWhatIsPendingAndEmptiesTheStore) {
    PlayerPrefs::Open(dataDir_);
    PlayerPrefs::SetInt("cash", 7);
    // No EndFrame came before, so Close itself has to write the change. Memory is empty
    // afterwards, which is why the value is checked through a second connection.
    PlayerPrefs::Close();

    EXPECT_FALSE(PlayerPrefs::IsOpen());
    EXPECT_TRUE(PlayerPrefs::Keys().empty());
    EXPECT_EQ(OutsideView(StoreFile()).Stored("cash"), "7");
}

TEST_F(PlayerPrefsStoreTest, DeleteAllEmptiesTheFileWithTheNextFrame) {
    PlayerPrefs::Open(dataDir_);
    PlayerPrefs::SetInt("cash", 1000);
    PlayerPrefs::EndFrame();
    // The file is open this time, so the deletion reaches it too. It shares a frame with the write
    // that follows and must take effect first, or initialvalue would be lost as well.
    PlayerPrefs::DeleteAll();
    PlayerPrefs::SetInt("initialvalue", 1);
    PlayerPrefs::EndFrame();

    Restart();
    EXPECT_EQ(PlayerPrefs::Keys(), (std::vector<PrefEntry>{{"initialvalue", 1}}));
}

TEST_F(PlayerPrefsStoreTest, OpeningAnotherFolderClosesTheFirstStore) {
    PlayerPrefs::Open(dataDir_ / "first");
    PlayerPrefs::SetInt("cash", 3);
    // cash is still unwritten here. It must go to the first folder and not be carried into the
    // second, unlike values set while no store is open.
    PlayerPrefs::Open(dataDir_ / "second");

    EXPECT_EQ(PlayerPrefs::GetInt("cash", -1), -1);
    EXPECT_EQ(OutsideView(dataDir_ / "first" / "prefs.sqlite3").Stored("cash"), "3");
}

}  // namespace
}  // namespace prefs_test
