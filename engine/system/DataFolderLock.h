// DataFolderLock: one running game per data folder. Two games on one folder would each write the
// progress they hold and one player's reward would be lost, so the game takes an exclusive lock on
// the folder itself for its whole run. The lock is on the folder (no lock file is left behind, and
// a read-only folder can be locked too), is not passed to programs the game starts, and the system
// drops it when the game ends, however it ends.
#pragma once

#include <filesystem>
#include <string>

namespace engine {

class DataFolderLock {
public:
    enum class State {
        Held,          // this game holds the folder
        HeldByAnother, // another running game holds it
        NotLockable,   // the folder could not be opened or locked (it does not exist, say)
    };

    explicit DataFolderLock(const std::filesystem::path& folder);
    ~DataFolderLock();
    DataFolderLock(const DataFolderLock&) = delete;
    DataFolderLock& operator=(const DataFolderLock&) = delete;

    State state() const { return state_; }
    // Why the folder is not held, for a message.
    const std::string& reason() const { return reason_; }

private:
    int fd_ = -1;
    State state_ = State::NotLockable;
    std::string reason_;
};

}  // namespace engine
