#include "engine/prefs/PrefsDatabase.h"

#include <sqlite3.h>
#include <fcntl.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <limits>
#include <optional>
#include <system_error>
#include <type_traits>
#include <utility>
#include <variant>

namespace engine {
namespace {

// One row per key. The kind is kept beside the value because SQLite turns a NaN into NULL and
// because a key must read back as the kind it was saved with, whatever SQLite made of the value.
constexpr const char* kCreateTable =
    "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY NOT NULL, type TEXT NOT NULL, value) "
    "WITHOUT ROWID";

constexpr const char* kIntType = "int";
constexpr const char* kFloatType = "float";
constexpr const char* kStringType = "string";

// Only these say that the file itself is not a store. Every other failure (permissions, a full
// disk, an I/O error, a drive not mounted behind a link, a folder where SQLite keeps its journal)
// is the place the store is in, and such a store must be left exactly as it is.
bool IsDamage(int code) {
    const int primary = code & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

// The system's own words help most when the file could not be opened or read at all.
std::string ErrorText(sqlite3* connection, int code) {
    if (!connection) return "out of memory";
    std::string text = sqlite3_errmsg(connection);
    const int primary = code & 0xff;
    if (primary == SQLITE_CANTOPEN || primary == SQLITE_IOERR)
        if (int system = sqlite3_system_errno(connection); system != 0)
            text += " (" + std::system_category().message(system) + ")";
    return text;
}

struct StatementDeleter {
    void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};
using Statement = std::unique_ptr<sqlite3_stmt, StatementDeleter>;

// Runs one statement that yields at most one interesting value; SQLITE_OK on success.
int RunForText(sqlite3* connection, const char* sql, std::string* firstColumn = nullptr) {
    sqlite3_stmt* raw = nullptr;
    int code = sqlite3_prepare_v2(connection, sql, -1, &raw, nullptr);
    Statement statement(raw);
    if (code != SQLITE_OK) return code;
    code = sqlite3_step(raw);
    if (code == SQLITE_ROW && firstColumn) {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(raw, 0));
        *firstColumn = text ? text : "";
    }
    while (code == SQLITE_ROW) code = sqlite3_step(raw);
    return code == SQLITE_DONE ? SQLITE_OK : code;
}

std::string ColumnText(sqlite3_stmt* row, int column) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(row, column));
    return text ? std::string(text, static_cast<size_t>(sqlite3_column_bytes(row, column))) : std::string();
}

// False for a row of a kind this game never writes (or an integer beyond 32 bits).
bool ReadValue(sqlite3_stmt* row, PrefValue& value) {
    const std::string type = ColumnText(row, 1);
    const int storage = sqlite3_column_type(row, 2);
    if (type == kIntType && storage == SQLITE_INTEGER) {
        const sqlite3_int64 stored = sqlite3_column_int64(row, 2);
        if (stored < std::numeric_limits<int>::min() || stored > std::numeric_limits<int>::max()) return false;
        value = static_cast<int>(stored);
        return true;
    }
    if (type == kFloatType && storage == SQLITE_NULL) {
        value = std::numeric_limits<float>::quiet_NaN();
        return true;
    }
    if (type == kFloatType && (storage == SQLITE_FLOAT || storage == SQLITE_INTEGER)) {
        value = static_cast<float>(sqlite3_column_double(row, 2));
        return true;
    }
    if (type == kStringType && storage == SQLITE_TEXT) {
        value = ColumnText(row, 2);
        return true;
    }
    return false;
}

// What one connection found in a store file.
struct Reading {
    int code = SQLITE_OK;  // the first failure, SQLITE_OK when everything was read
    bool damaged = false;  // readable, but not a store of this game's layout
    std::string reason;
    std::vector<PrefEntry> entries;
    int unreadableRows = 0;
};

Reading ReadStore(sqlite3* connection) {
    Reading reading;
    auto fail = [&](int code) {
        reading.code = code;
        reading.reason = ErrorText(connection, code);
        return std::move(reading);
    };
    // A damaged page may sit where loading never looks; the store is small, so check it whole.
    std::string verdict;
    if (int code = RunForText(connection, "PRAGMA quick_check", &verdict); code != SQLITE_OK) return fail(code);
    if (verdict != "ok") {
        reading.damaged = true;
        reading.reason = "damaged: " + verdict;
        return reading;
    }
    std::string tables;
    if (int code = RunForText(connection, "SELECT count(*) FROM sqlite_schema WHERE type = 'table' AND name = 'prefs'",
                              &tables);
        code != SQLITE_OK)
        return fail(code);
    if (tables != "1") return reading;
    std::string columns;
    if (int code = RunForText(connection,
                              "SELECT count(*) FROM pragma_table_info('prefs') WHERE name IN ('key', 'type', 'value')",
                              &columns);
        code != SQLITE_OK)
        return fail(code);
    if (columns != "3") {
        reading.damaged = true;
        reading.reason = "its prefs table has another layout";
        return reading;
    }
    sqlite3_stmt* rawSelect = nullptr;
    int code = sqlite3_prepare_v2(connection, "SELECT key, type, value FROM prefs", -1, &rawSelect, nullptr);
    Statement select(rawSelect);
    if (code != SQLITE_OK) return fail(code);
    while ((code = sqlite3_step(rawSelect)) == SQLITE_ROW) {
        PrefValue value;
        if (ReadValue(rawSelect, value))
            reading.entries.push_back({ColumnText(rawSelect, 0), std::move(value)});
        else
            ++reading.unreadableRows;
    }
    if (code != SQLITE_DONE) return fail(code);
    return reading;
}

// A file name as an SQLite URI path: every byte outside the plain ones percent-encoded.
std::string UriPath(const std::filesystem::path& file) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string uri = "file:";
    for (const unsigned char c : file.native()) {
        if (std::isalnum(c) || c == '/' || c == '-' || c == '_' || c == '.' || c == '~') {
            uri += static_cast<char>(c);
        } else {
            uri += '%';
            uri += kHex[c >> 4];
            uri += kHex[c & 0xf];
        }
    }
    return uri;
}

// The saved keys of a store that cannot be opened for writing (a read-only folder cannot hold the
// write-ahead log's side files), read without writing anything: first as an ordinary reader, then
// as an unchanging file, which ignores a log left by a game that was killed.
std::optional<Reading> ReadOnly(const std::filesystem::path& file) {
    for (const char* mode : {"?mode=ro", "?immutable=1"}) {
        sqlite3* raw = nullptr;
        const std::string uri = UriPath(file) + mode;
        const int code = sqlite3_open_v2(uri.c_str(), &raw, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
        Reading reading;
        if (code == SQLITE_OK)
            reading = ReadStore(raw);
        else
            reading.code = code;
        sqlite3_close(raw);
        if (reading.code == SQLITE_OK || reading.damaged || IsDamage(reading.code)) return reading;
    }
    return std::nullopt;
}

// Why a store that does not exist yet could not be made: a folder that takes no new files says so
// better than SQLite's "unable to open database file".
std::string CannotCreate(const std::filesystem::path& file, sqlite3* connection, int code) {
    const std::filesystem::path folder = file.has_parent_path() ? file.parent_path() : ".";
    // Asked as the game's effective file-system identity, the one that would create the file.
    if (faccessat(AT_FDCWD, folder.c_str(), W_OK, AT_EACCESS) != 0)
        return "the data folder takes no new files (" + std::system_category().message(errno) + ")";
    return ErrorText(connection, code);
}

}  // namespace

namespace {

// A store that could not be opened or read because of where it is: never moved aside. What it
// holds is still shown where a read-only look at it succeeds.
PrefsDatabase::OpenResult CannotUse(const std::filesystem::path& file, bool existed, sqlite3* connection, int code) {
    PrefsDatabase::OpenResult result;
    result.status = PrefsDatabase::Status::Unwritable;
    result.reason = existed ? ErrorText(connection, code) : CannotCreate(file, connection, code);
    if (!existed) return result;
    if (std::optional<Reading> reading = ReadOnly(file)) {
        if (reading->damaged || IsDamage(reading->code)) {
            result.status = PrefsDatabase::Status::Broken;
            result.reason = reading->reason;
            return result;
        }
        result.entries = std::move(reading->entries);
        result.unreadableRows = reading->unreadableRows;
    }
    return result;
}

}  // namespace

PrefsDatabase::PrefsDatabase(sqlite3* connection) : connection_(connection) {}

PrefsDatabase::~PrefsDatabase() {
    for (sqlite3_stmt* statement : {begin_, commit_, rollback_, deleteAll_, store_}) sqlite3_finalize(statement);
    sqlite3_close(connection_);
}

PrefsDatabase::OpenResult PrefsDatabase::Open(const std::filesystem::path& file) {
    OpenResult result;
    std::error_code ignored;
    const bool existed = std::filesystem::exists(std::filesystem::symlink_status(file, ignored));
    if (std::filesystem::is_directory(std::filesystem::symlink_status(file, ignored))) {
        result.status = Status::Broken;
        result.reason = "a folder stands where the store should be";
        return result;
    }

    sqlite3* raw = nullptr;
    int code = sqlite3_open_v2(file.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    std::unique_ptr<PrefsDatabase> database(new PrefsDatabase(raw));
    if (code != SQLITE_OK) return CannotUse(file, existed, raw, code);
    // Closing the last connection folds the write-ahead log into the file; a store that turns out
    // broken must be moved aside exactly as it was found, log beside it.
    sqlite3_db_config(raw, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);

    Reading reading = ReadStore(raw);
    if (reading.damaged || IsDamage(reading.code)) {
        result.status = Status::Broken;
        result.reason = reading.reason;
        return result;
    }
    if (reading.code != SQLITE_OK) return CannotUse(file, existed, raw, reading.code);
    result.entries = std::move(reading.entries);
    result.unreadableRows = reading.unreadableRows;

    // From here on the saved keys are known; whatever fails leaves the store unwritable, never broken.
    // Write-ahead log with synchronous=NORMAL: a commit appends the frame's changes to the log and
    // needs no disk sync, so the end of a frame stays cheap, yet a game killed at any instant leaves
    // the last committed frame or the one before it, never half of one (the log is replayed or
    // ignored as whole transactions). Only a power cut can lose the last frames, never damage the
    // store; Save() closes that gap with a synced checkpoint. Where the file system cannot keep a
    // write-ahead log SQLite stays with its rollback journal, which is just as safe for a crash.
    result.status = Status::Unwritable;
    // The empty transaction proves that a write can start here (it needs the log's side files).
    for (const char* sql : {"PRAGMA journal_mode = WAL", "PRAGMA synchronous = NORMAL", kCreateTable,
                            "BEGIN IMMEDIATE", "ROLLBACK"}) {
        if ((code = RunForText(raw, sql)) != SQLITE_OK) {
            result.reason = ErrorText(raw, code);
            return result;
        }
    }
    if (sqlite3_db_readonly(raw, "main") == 1) {
        result.reason = "the file is read-only";
        return result;
    }
    if (!database->Prepare(result.reason)) return result;
    sqlite3_db_config(raw, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
    result.status = Status::Ok;
    result.database = std::move(database);
    return result;
}

bool PrefsDatabase::Prepare(std::string& reason) {
    const std::pair<sqlite3_stmt**, const char*> statements[] = {
        {&begin_, "BEGIN IMMEDIATE"},
        {&commit_, "COMMIT"},
        {&rollback_, "ROLLBACK"},
        {&deleteAll_, "DELETE FROM prefs"},
        {&store_, "INSERT OR REPLACE INTO prefs(key, type, value) VALUES(?1, ?2, ?3)"},
    };
    for (const auto& [statement, sql] : statements) {
        const int code = sqlite3_prepare_v3(connection_, sql, -1, SQLITE_PREPARE_PERSISTENT, statement, nullptr);
        if (code != SQLITE_OK) {
            reason = ErrorText(connection_, code);
            return false;
        }
    }
    return true;
}

bool PrefsDatabase::Execute(sqlite3_stmt* statement, std::string& reason) {
    const int code = sqlite3_step(statement);
    const bool ok = code == SQLITE_DONE || code == SQLITE_ROW;
    if (!ok) reason = ErrorText(connection_, code);
    sqlite3_reset(statement);
    return ok;
}

bool PrefsDatabase::Write(bool clearFirst, const Changes& changes, std::string& reason) {
    if (!Execute(begin_, reason)) return false;
    bool ok = !clearFirst || Execute(deleteAll_, reason);
    for (auto change = changes.begin(); ok && change != changes.end(); ++change) {
        const std::string& key = change->first;
        sqlite3_bind_text(store_, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
        std::visit(
            [this](const auto& value) {
                using T = std::decay_t<decltype(value)>;
                if constexpr (std::is_same_v<T, int>) {
                    sqlite3_bind_text(store_, 2, kIntType, -1, SQLITE_STATIC);
                    sqlite3_bind_int(store_, 3, value);
                } else if constexpr (std::is_same_v<T, float>) {
                    sqlite3_bind_text(store_, 2, kFloatType, -1, SQLITE_STATIC);
                    sqlite3_bind_double(store_, 3, value);
                } else {
                    sqlite3_bind_text(store_, 2, kStringType, -1, SQLITE_STATIC);
                    sqlite3_bind_text(store_, 3, value.data(), static_cast<int>(value.size()), SQLITE_STATIC);
                }
            },
            change->second);
        ok = Execute(store_, reason);
        sqlite3_clear_bindings(store_);
    }
    if (ok) ok = Execute(commit_, reason);
    if (!ok && sqlite3_get_autocommit(connection_) == 0) {
        std::string ignored;
        Execute(rollback_, ignored);
    }
    return ok;
}

bool PrefsDatabase::Sync(std::string& reason) {
    const int code = sqlite3_wal_checkpoint_v2(connection_, "main", SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
    if (code == SQLITE_OK) return true;
    reason = ErrorText(connection_, code);
    return false;
}

}  // namespace engine
