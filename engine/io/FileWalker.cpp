/*
 * The walk is a lazy depth-first search over two stacks. Next hands out files from one, and when
 * it is empty pops a folder from the other and lets ReadFolder refill both.
 */
#include "engine/io/FileWalker.h"

#include "engine/core/Debug.h"

#include <sys/stat.h>

#include <algorithm>
#include <limits>

namespace engine {

FileWalker::FileWalker(std::filesystem::path root, Predicate predicate) : predicate_(std::move(predicate)) {
    folders_.push_back(std::move(root));
}

std::optional<std::filesystem::path> FileWalker::Next() { return Next(std::numeric_limits<int>::max()); }

std::optional<std::filesystem::path> FileWalker::Next(int maxFolders) {
    for (int read = 0;; ++read) {
        while (!files_.empty()) {
            std::filesystem::path file = std::move(files_.back());
            files_.pop_back();
            if (!predicate_ || predicate_(file)) return file;
        }
        // The budget is checked only once the files have run out, so Next(0) still yields files
        // already listed but reads no folder.
        if (folders_.empty() || read >= maxFolders) return std::nullopt;
        std::filesystem::path folder = std::move(folders_.back());
        folders_.pop_back();
        ReadFolder(folder);
    }
}

void FileWalker::ReadFolder(const std::filesystem::path& folder) {
    struct stat info{};
    if (::stat(folder.c_str(), &info) != 0 || !S_ISDIR(info.st_mode)) return;
    // Marked before reading, so a link back to this folder from anywhere below it ends here.
    if (!seen_.insert({static_cast<uintmax_t>(info.st_dev), static_cast<uintmax_t>(info.st_ino)}).second) return;

    std::error_code ec;
    std::filesystem::directory_iterator it(folder, ec);
    if (ec) {
        Debug::Log("skipping the folder " + folder.string() + ": " + ec.message());
        return;
    }
    std::vector<std::filesystem::path> files;
    std::vector<std::filesystem::path> folders;
    for (const std::filesystem::directory_iterator end; it != end; it.increment(ec)) {
        const std::filesystem::file_status status = it->status(ec);  // follows links
        if (ec) {
            // Skips just this entry. An error still set after the loop therefore comes from
            // increment, which ends the iteration when it fails.
            ec.clear();
            continue;
        }
        if (std::filesystem::is_directory(status)) folders.push_back(it->path());
        else if (std::filesystem::is_regular_file(status)) files.push_back(it->path());
    }
    if (ec) Debug::Log("the folder " + folder.string() + " was read only in part: " + ec.message());
    // Stacks: the first name goes last, so it is taken first.
    std::sort(files.begin(), files.end(), std::greater<>());
    std::sort(folders.begin(), folders.end(), std::greater<>());
    // Replacing is fine because Next calls this only when files_ is empty.
    files_ = std::move(files);
    // Appended on top of the waiting folders: with "b" waiting under "a", the subfolders of "a"
    // are walked before "b".
    folders_.insert(folders_.end(), folders.begin(), folders.end());
}

FileWalker ListFilesRecursive(std::filesystem::path root, FileWalker::Predicate predicate) {
    return FileWalker(std::move(root), std::move(predicate));
}

}  // namespace engine
