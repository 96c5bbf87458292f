/*
 * Answers reads from one in-memory Store and sends changes to the database in batches. A setter
 * records a change in both `values` and `pending`; Flush, reached from EndFrame, Save and Close,
 * writes `pending` in one go and empties it only on success. Without a database the same calls
 * work and changes gather in `pending`, where a later Open finds them.
 */
#include "engine/prefs/PlayerPrefs.h"

#include "engine/core/Debug.h"
#include "engine/prefs/BrokenStore.h"
#include "engine/prefs/PrefsDatabase.h"

#include <memory>
#include <system_error>

namespace engine {
namespace {

// Each key in `pending` is also in `values` with the same value. `clearPending` is set only while
// a database is open and goes when that database is closed.
struct Store {
    PrefsDatabase::Changes values;   // every key
    PrefsDatabase::Changes pending;  // changed since the last successful write
    bool clearPending = false;       // DeleteAll() still has to reach the file
    std::unique_ptr<PrefsDatabase> database;
    std::filesystem::path file;
    bool writeFailureReported = false;
    bool openAsked = false;        // Open() was called: changes are meant to reach a file
    std::string cannotSaveReason;  // why the last attempt to save failed
};

Store& State() {
    static Store store;
    return store;
}

std::string Quoted(const std::filesystem::path& path) {
    std::string quoted(1, '"');
    quoted += path.string();
    quoted += '"';
    return quoted;
}

// The reason is kept as well as logged, because UnsavedReason() hands it out later.
void WarnMemoryOnly(const std::string& why) {
    State().cannotSaveReason = why;
    Debug::LogWarning("PlayerPrefs: " + why + "; preferences are kept in memory only for this run");
}

// Changes not yet written win over the file: with "cash" set to 5 before opening a file that holds
// 3, reads give 5 and the next Flush writes 5. An unwritable store arrives without a database, so
// its entries can be read while IsOpen() stays false.
void Adopt(PrefsDatabase::OpenResult& opened, const std::filesystem::path& file) {
    Store& s = State();
    for (PrefEntry& entry : opened.entries)
        if (!s.pending.contains(entry.key)) s.values.insert_or_assign(std::move(entry.key), std::move(entry.value));
    s.database = std::move(opened.database);
    s.file = file;
    if (opened.unreadableRows > 0)
        Debug::LogWarning("PlayerPrefs: " + Quoted(file) + " has " + std::to_string(opened.unreadableRows) +
                          " entries of a kind this game does not save; they are left untouched");
}

void Flush() {
    Store& s = State();
    // An empty `pending` alone is not enough to stop here: after DeleteAll() the clearing itself
    // must still be written.
    if (!s.database || (s.pending.empty() && !s.clearPending)) return;
    std::string reason;
    if (!s.database->Write(s.clearPending, s.pending, reason)) {
        s.cannotSaveReason = "could not write " + Quoted(s.file) + " (" + reason + ")";
        if (!s.writeFailureReported)
            Debug::LogWarning("PlayerPrefs: could not write " + Quoted(s.file) + " (" + reason +
                              "); changes are kept in memory and written when possible");
        // `pending` and `clearPending` stay as they are, so the next frame tries the same batch
        // again. The flag keeps those retries from logging a warning every frame.
        s.writeFailureReported = true;
        return;
    }
    if (s.writeFailureReported) Debug::Log("PlayerPrefs: " + Quoted(s.file) + " is written again");
    s.writeFailureReported = false;
    s.pending.clear();
    s.clearPending = false;
}

// The kind must match exactly: a key saved as int 3 and read as a float gives the default, not
// 3.0.
template <typename T>
T Get(std::string_view key, T defaultValue) {
    const Store& s = State();
    const auto found = s.values.find(key);
    if (found == s.values.end()) return defaultValue;
    const T* value = std::get_if<T>(&found->second);
    return value ? *value : std::move(defaultValue);
}

// Values of different kinds are unequal, so int 1 over float 1.0 counts as a change. A NaN is
// unequal even to itself, so setting one again queues another write.
void Set(std::string_view key, PrefValue value) {
    Store& s = State();
    if (const auto found = s.values.find(key); found == s.values.end()) {
        s.values.emplace(key, value);
    } else if (found->second == value) {
        return;  // nothing changed, so the frame has nothing to write
    } else {
        found->second = value;
    }
    // Several changes to a key before a write collapse into the last one.
    s.pending.insert_or_assign(std::string(key), std::move(value));
}

}  // namespace

void PlayerPrefs::Open(const std::filesystem::path& dataDir) {
    // Flushes to the old store first and leaves in memory only what could not be written, so the
    // old file's keys do not mix with the new one's.
    Close();
    State().openAsked = true;
    std::error_code error;
    std::filesystem::create_directories(dataDir, error);
    if (error) {
        WarnMemoryOnly("cannot create the data folder " + Quoted(dataDir) + " (" + error.message() + ")");
        return;
    }

    const std::filesystem::path file = dataDir / kFileName;
    PrefsDatabase::OpenResult opened = PrefsDatabase::Open(file);
    if (opened.status == PrefsDatabase::Status::Unwritable) {
        const bool shown = !opened.entries.empty();
        // No database comes with this status, but the entries that could be read are still taken
        // in.
        Adopt(opened, file);
        WarnMemoryOnly("cannot save to " + Quoted(file) + " (" + opened.reason + ")" +
                       (shown ? "; the saved progress is shown, but changes will not be kept" : ""));
        return;
    }
    if (opened.status == PrefsDatabase::Status::Broken) {
        // Built before `opened` is overwritten below, so the later messages still give the first
        // failure's reason.
        const std::string why = Quoted(file) + " could not be read (" + opened.reason + ")";
        const std::optional<std::filesystem::path> movedTo = MoveBrokenStoreAside(file, error);
        if (!movedTo) {
            WarnMemoryOnly(why + " nor moved aside (" + error.message() + ")");
            return;
        }
        // The old file is out of the way now, so this call creates a new one. If that fails too,
        // nothing is adopted and changes wait in `pending`.
        opened = PrefsDatabase::Open(file);
        if (opened.status != PrefsDatabase::Status::Ok) {
            WarnMemoryOnly(why + "; moved it to " + Quoted(*movedTo) + " but a fresh store could not be started (" +
                           opened.reason + ")");
            return;
        }
        Debug::LogWarning("PlayerPrefs: " + why + "; moved it to " + Quoted(*movedTo) + " and started a fresh store");
    }
    Adopt(opened, file);
}

// Flush has to run while the database is still there. Afterwards `values` shrinks to `pending`:
// empty if the write succeeded, otherwise just the unsaved changes.
void PlayerPrefs::Close() {
    Store& s = State();
    Flush();
    s.database.reset();
    s.file.clear();
    s.clearPending = false;
    s.writeFailureReported = false;
    s.values = s.pending;
}

bool PlayerPrefs::IsOpen() { return State().database != nullptr; }

int PlayerPrefs::GetInt(std::string_view key, int defaultValue) { return Get(key, defaultValue); }

float PlayerPrefs::GetFloat(std::string_view key, float defaultValue) { return Get(key, defaultValue); }

std::string PlayerPrefs::GetString(std::string_view key, std::string_view defaultValue) {
    return Get(key, std::string(defaultValue));
}

void PlayerPrefs::SetInt(std::string_view key, int value) { Set(key, value); }

void PlayerPrefs::SetFloat(std::string_view key, float value) { Set(key, value); }

void PlayerPrefs::SetString(std::string_view key, std::string_view value) { Set(key, std::string(value)); }

void PlayerPrefs::Save() {
    Store& s = State();
    Flush();
    // Anything still pending means the write just failed, so there is no point in syncing.
    if (!s.database || !s.pending.empty() || s.clearPending) return;
    std::string reason;
    // Shares the flag with Flush, so a sync failure right after a reported write failure adds no
    // second warning; the next successful write clears it.
    if (!s.database->Sync(reason) && !s.writeFailureReported) {
        Debug::LogWarning("PlayerPrefs: could not sync " + Quoted(s.file) + " to the disk (" + reason + ")");
        s.writeFailureReported = true;
    }
}

void PlayerPrefs::EndFrame() { Flush(); }

std::string PlayerPrefs::UnsavedReason() {
    const Store& s = State();
    if (!s.openAsked || (s.pending.empty() && !s.clearPending)) return {};
    // The fallback covers changes made after Close() when no save had failed before.
    return s.cannotSaveReason.empty() ? "no store is open" : s.cannotSaveReason;
}

std::vector<PrefEntry> PlayerPrefs::Keys() {
    std::vector<PrefEntry> entries;
    for (const auto& [key, value] : State().values) entries.push_back({key, value});
    return entries;
}

// Queued changes are dropped since the clearing would remove them anyway. Keys set afterwards
// survive: DeleteAll() and then SetInt("cash", 0) reach the file in one transaction, the deletion
// first.
void PlayerPrefs::DeleteAll() {
    Store& s = State();
    s.values.clear();
    s.pending.clear();
    s.clearPending = s.database != nullptr;
}

}  // namespace engine
