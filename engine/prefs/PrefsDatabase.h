// PrefsDatabase: the SQLite file behind PlayerPrefs. Depends on SQLite 3.
// It opens and checks one store file, reads every saved key, and writes a batch of changes as one
// transaction. Deciding what to do when a store is broken or unwritable is PlayerPrefs' business:
// this class only says which of the two happened and why.
#pragma once

#include "engine/prefs/PrefValue.h"

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

class PrefsDatabase {
public:
    enum class Status {
        Ok,
        Broken,      // the file is not a store (not a database, damaged, another layout): move it aside
        Unwritable,  // nothing can be saved here (permissions, disk, I/O, lock, a missing mount);
                     // the file is not at fault and stays as it is, its keys read where they can be
    };

    struct OpenResult {
        Status status = Status::Unwritable;
        std::string reason;                      // for the log line when status is not Ok
        std::unique_ptr<PrefsDatabase> database;  // set when status is Ok
        std::vector<PrefEntry> entries;          // the saved keys (also when readable but unwritable)
        int unreadableRows = 0;                  // rows of a kind this game never writes, left untouched
    };

    using Changes = std::map<std::string, PrefValue, std::less<>>;

    static OpenResult Open(const std::filesystem::path& file);

    ~PrefsDatabase();
    PrefsDatabase(const PrefsDatabase&) = delete;
    PrefsDatabase& operator=(const PrefsDatabase&) = delete;

    // One transaction: every key is removed first when clearFirst is set, then each change is stored.
    // On failure nothing of the batch is kept on disk and the reason is returned.
    bool Write(bool clearFirst, const Changes& changes, std::string& reason);

    // Copies the write-ahead log into the store file with a disk sync, so what was written so far
    // also survives a power cut, not only a crash of the game.
    bool Sync(std::string& reason);

private:
    explicit PrefsDatabase(sqlite3* connection);
    bool Prepare(std::string& reason);
    bool Execute(sqlite3_stmt* statement, std::string& reason);

    sqlite3* connection_;
    sqlite3_stmt* begin_ = nullptr;
    sqlite3_stmt* commit_ = nullptr;
    sqlite3_stmt* rollback_ = nullptr;
    sqlite3_stmt* deleteAll_ = nullptr;
    sqlite3_stmt* store_ = nullptr;
};

}  // namespace engine
