/*
 * Reads a file into a string by opening it without blocking, checking the type of what was opened
 * and reading in blocks until end of file.
 */
#include "engine/system/RegularFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

namespace engine {

bool ReadRegularFile(const std::filesystem::path& file, std::string& text, std::string& error) {
    // Opened without waiting (a FIFO with no writer would hold open() itself), then looked at.
    const int fd = open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        error = file.string() + ": " + std::system_category().message(errno);
        return false;
    }
    struct stat info {};
    // The check is made on the open descriptor, not the path, so the file examined is the file
    // read.
    bool ok = fstat(fd, &info) == 0 && S_ISREG(info.st_mode);
    if (!ok) error = file.string() + ": not a regular file";
    text.clear();
    char buffer[65536];
    while (ok) {
        const ssize_t got = read(fd, buffer, sizeof buffer);
        if (got == 0) break;
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) {
            error = file.string() + ": " + std::system_category().message(errno);
            ok = false;
        } else {
            // A read may return fewer bytes than asked for, so only the count it reports is
            // appended.
            text.append(buffer, static_cast<std::size_t>(got));
        }
    }
    close(fd);
    return ok;
}

}  // namespace engine
