// Shared pieces of the preference store tests: a fresh data folder per test, a second SQLite
// connection that looks at the store file from outside, and the log's warning count.
#pragma once

#include "engine/core/Debug.h"
#include "engine/prefs/PlayerPrefs.h"
#include "tests/support/Engine.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

namespace engine {

// Readable failure messages for lists of saved keys.
inline void PrintTo(const PrefEntry& entry, std::ostream* out) {
    *out << ::testing::PrintToString(entry.key) << ": ";
    std::visit([out](const auto& value) { *out << ::testing::PrintToString(value); }, entry.value);
}

}  // namespace engine

namespace prefs_test {

namespace fs = std::filesystem;

// "k" + std::to_string(n) trips a false -Wrestrict of GCC 12 at -O3; this spelling does not.
inline std::string Numbered(std::string prefix, long number) {
    prefix += std::to_string(number);
    return prefix;
}

inline std::string ReadBytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void WriteBytes(const fs::path& file, const std::string& bytes) {
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

inline int WarningCount() {
    const std::vector<std::string> lines = engine::Debug::Lines();
    return static_cast<int>(std::count_if(lines.begin(), lines.end(),
                                          [](const std::string& line) { return line.starts_with("warning: "); }));
}

inline std::string LastWarning() {
    const std::vector<std::string> lines = engine::Debug::Lines();
    const auto found = std::find_if(lines.rbegin(), lines.rend(),
                                    [](const std::string& line) { return line.starts_with("warning: "); });
    return found == lines.rend() ? std::string() : *found;
}

// Names in the folder that start with the given prefix, sorted.
inline std::vector<std::string> NamesStartingWith(const fs::path& dir, const std::string& prefix) {
    std::vector<std::string> names;
    for (const fs::directory_entry& entry : fs::directory_iterator(dir)) {
        const std::string name = entry.path().filename().string();
        if (name.starts_with(prefix)) names.push_back(name);
    }
    std::sort(names.begin(), names.end());
    return names;
}

// A connection of its own to a store file, as another program (or the next run of the game) sees it.
class OutsideView {
public:
    explicit OutsideView(const fs::path& file) {
        if (sqlite3_open_v2(file.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK)
            throw std::runtime_error("cannot open " + file.string());
        sqlite3_busy_timeout(db_, 5000);
    }
    ~OutsideView() { sqlite3_close(db_); }
    OutsideView(const OutsideView&) = delete;
    OutsideView& operator=(const OutsideView&) = delete;

    // Every row of the first statement's result, columns as text (NULL as "NULL").
    std::vector<std::vector<std::string>> Rows(const std::string& sql) {
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_prepare_v2(db_, sql.c_str(), -1, &statement, nullptr) != SQLITE_OK)
            throw std::runtime_error(sqlite3_errmsg(db_));
        std::vector<std::vector<std::string>> rows;
        int code;
        while ((code = sqlite3_step(statement)) == SQLITE_ROW) {
            std::vector<std::string> row;
            for (int column = 0; column < sqlite3_column_count(statement); ++column) {
                const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
                row.push_back(text ? std::string(text, static_cast<size_t>(sqlite3_column_bytes(statement, column)))
                                   : "NULL");
            }
            rows.push_back(std::move(row));
        }
        sqlite3_finalize(statement);
        if (code != SQLITE_DONE) throw std::runtime_error(sqlite3_errmsg(db_));
        return rows;
    }

    std::string Value(const std::string& sql) {
        const auto rows = Rows(sql);
        return rows.empty() || rows[0].empty() ? std::string() : rows[0][0];
    }

    // The stored value of one key, found through a bound parameter like the game's own writes.
    std::optional<std::string> Stored(const std::string& key) {
        sqlite3_stmt* statement = nullptr;
        sqlite3_prepare_v2(db_, "SELECT value FROM prefs WHERE key = ?1", -1, &statement, nullptr);
        sqlite3_bind_text(statement, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
        std::optional<std::string> value;
        if (sqlite3_step(statement) == SQLITE_ROW) {
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
            value = text ? std::string(text, static_cast<size_t>(sqlite3_column_bytes(statement, 0))) : "NULL";
        }
        sqlite3_finalize(statement);
        return value;
    }

    int Execute(const std::string& sql) { return sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, nullptr); }

    sqlite3* handle() { return db_; }

private:
    sqlite3* db_ = nullptr;
};

// Each test gets an empty data folder and a store that starts empty, closed and silent.
class PrefsTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::PlayerPrefs::Close();
        engine::PlayerPrefs::DeleteAll();
        engine::Debug::ClearLines();
        // The game's data folder, not made yet: the store makes it as it opens.
        dataDir_ = support::TempFolder("prefs") / "data";
    }

    void TearDown() override {
        engine::PlayerPrefs::Close();
        engine::PlayerPrefs::DeleteAll();
    }

    fs::path StoreFile() const { return dataDir_ / engine::PlayerPrefs::kFileName; }

    // What the next run of the game would find: the store closed and opened again.
    void Restart() {
        engine::PlayerPrefs::Close();
        engine::PlayerPrefs::Open(dataDir_);
    }

    fs::path dataDir_;
};

}  // namespace prefs_test
