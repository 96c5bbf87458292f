// FileWalker: lists the files below a folder, one per call, so a scan of a large music folder can
// spread over many frames.
//
// Each folder is read when the walk reaches it: its files come first, in name order, then its
// subfolders, each walked in turn. Links to folders are followed, but a folder already walked (a link
// loop, or the same folder reached twice) is skipped; folders that cannot be read are skipped with one
// log line each; only regular files (or links to them) are yielded.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <set>
#include <utility>
#include <vector>

namespace engine {

class FileWalker {
public:
    using Predicate = std::function<bool(const std::filesystem::path&)>;

    FileWalker(std::filesystem::path root, Predicate predicate);

    // The next file the predicate accepts, or nothing once the walk is over.
    std::optional<std::filesystem::path> Next();
    // The same, reading at most `maxFolders` folders in this call: nothing then means either the end
    // (done()) or that the budget ran out first, so a walk through thousands of folders without a
    // match can be spread over frames too.
    std::optional<std::filesystem::path> Next(int maxFolders);
    bool done() const { return files_.empty() && folders_.empty(); }

private:
    void ReadFolder(const std::filesystem::path& folder);

    Predicate predicate_;
    std::vector<std::filesystem::path> files_;    // of the folder being walked, reversed
    std::vector<std::filesystem::path> folders_;  // still to walk, the next at the back
    std::set<std::pair<uintmax_t, uintmax_t>> seen_;  // (device, inode) of folders walked
};

// Walks `root` and everything below it, yielding the files `predicate` accepts.
FileWalker ListFilesRecursive(std::filesystem::path root, FileWalker::Predicate predicate);

}  // namespace engine
