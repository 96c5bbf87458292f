/*
 * Opens the folder and takes a non-blocking exclusive flock on it; the open descriptor carries the
 * lock until the destructor closes it.
 */
#include "engine/system/DataFolderLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

namespace engine {

DataFolderLock::DataFolderLock(const std::filesystem::path& folder) {
    fd_ = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd_ < 0) {
        reason_ = std::system_category().message(errno);
        return;
    }
    if (flock(fd_, LOCK_EX | LOCK_NB) == 0) {
        state_ = State::Held;
        return;
    }
    // errno is saved at once because later calls may overwrite it before reason_ is built.
    const int error = errno;
    state_ = error == EWOULDBLOCK ? State::HeldByAnother : State::NotLockable;
    reason_ = error == EWOULDBLOCK ? "another game is running on it" : std::system_category().message(error);
    close(fd_);
    // Tells the destructor that nothing is left to close.
    fd_ = -1;
}

DataFolderLock::~DataFolderLock() {
    if (fd_ >= 0) close(fd_);
}

}  // namespace engine
