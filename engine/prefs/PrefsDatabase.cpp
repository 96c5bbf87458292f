#include "engine/prefs/PrefsDatabase.h"

#include <sqlite3.h>

#include <limits>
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

// Codes that say nothing can be written here now (lock, disk, permissions), not that the file is
// damaged: such a store must never be moved aside.
bool IsUnwritableError(int code) {
    switch (code & 0xff) {
        case SQLITE_READONLY:
        case SQLITE_BUSY:
        case SQLITE_LOCKED:
        case SQLITE_NOMEM:
        case SQLITE_FULL:
        case SQLITE_PERM:
        case SQLITE_AUTH:
            return true;
        default:
            return false;
    }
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

    sqlite3* raw = nullptr;
    int code = sqlite3_open_v2(file.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    std::unique_ptr<PrefsDatabase> database(new PrefsDatabase(raw));
    auto fail = [&](int failure) {
        result.status = existed && !IsUnwritableError(failure) ? Status::Broken : Status::Unwritable;
        result.reason = ErrorText(raw, failure);
        return std::move(result);
    };
    if (code != SQLITE_OK) return fail(code);
    // Closing the last connection folds the write-ahead log into the file; a store that turns out
    // broken must be moved aside exactly as it was found, log beside it.
    sqlite3_db_config(raw, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);

    // A damaged page may sit where loading never looks; the store is small, so check it whole.
    std::string verdict;
    if ((code = RunForText(raw, "PRAGMA quick_check", &verdict)) != SQLITE_OK) return fail(code);
    if (verdict != "ok") {
        result.status = Status::Broken;
        result.reason = "damaged: " + verdict;
        return result;
    }

    std::string tables;
    code = RunForText(raw, "SELECT count(*) FROM sqlite_schema WHERE type = 'table' AND name = 'prefs'", &tables);
    if (code != SQLITE_OK) return fail(code);
    if (tables == "1") {
        sqlite3_stmt* rawSelect = nullptr;
        code = sqlite3_prepare_v2(raw, "SELECT key, type, value FROM prefs", -1, &rawSelect, nullptr);
        Statement select(rawSelect);
        if (code != SQLITE_OK) return fail(code);
        std::vector<PrefEntry> entries;
        while ((code = sqlite3_step(rawSelect)) == SQLITE_ROW) {
            PrefValue value;
            if (ReadValue(rawSelect, value))
                entries.push_back({ColumnText(rawSelect, 0), std::move(value)});
            else
                ++result.unreadableRows;
        }
        if (code != SQLITE_DONE) return fail(code);
        result.entries = std::move(entries);
    }

    // Write-ahead log with synchronous=NORMAL: a commit appends the frame's changes to the log and
    // needs no disk sync, so the end of a frame stays cheap, yet a game killed at any instant leaves
    // the last committed frame or the one before it, never half of one (the log is replayed or
    // ignored as whole transactions). Only a power cut can lose the last frames, never damage the
    // store; Save() closes that gap with a synced checkpoint. Where the file system cannot keep a
    // write-ahead log SQLite stays with its rollback journal, which is just as safe for a crash.
    if ((code = RunForText(raw, "PRAGMA journal_mode = WAL")) != SQLITE_OK) return fail(code);
    if ((code = RunForText(raw, "PRAGMA synchronous = NORMAL")) != SQLITE_OK) return fail(code);
    if ((code = RunForText(raw, kCreateTable)) != SQLITE_OK) return fail(code);
    if (sqlite3_db_readonly(raw, "main") == 1) {
        result.status = Status::Unwritable;
        result.reason = "the file is read-only";
        return result;
    }
    if (!database->Prepare(result.reason)) {
        result.status = Status::Unwritable;
        return result;
    }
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
