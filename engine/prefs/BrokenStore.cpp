/*
 * Picks an unused, time-stamped name beside the store, renames the store to it and then brings its
 * journal files along under the same new name.
 */
#include "engine/prefs/BrokenStore.h"

#include <string>

namespace engine {
namespace {

// SQLite's companions of a store. They belong to the broken file: a write-ahead log left beside a
// fresh store would be replayed into it.
constexpr const char* kJournalSuffixes[] = {"-wal", "-shm", "-journal"};

// symlink_status does not follow links, so a link whose target is gone still counts as taken.
bool Taken(const std::filesystem::path& name) {
    std::error_code ignored;
    return std::filesystem::exists(std::filesystem::symlink_status(name, ignored));
}

std::filesystem::path WithSuffix(const std::filesystem::path& file, const std::string& suffix) {
    return std::filesystem::path(file.native() + suffix);
}

}  // namespace

std::filesystem::path BrokenStoreName(const std::filesystem::path& file, std::time_t when) {
    std::tm local{};
    localtime_r(&when, &local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
    const std::string base = file.native() + ".broken-" + stamp;
    std::filesystem::path name(base);
    // Two stores set aside in the same second share a stamp; the second gets "-2". Without the
    // search, rename would silently replace the earlier one.
    for (int copy = 2; Taken(name); ++copy) name = base + "-" + std::to_string(copy);
    return name;
}

std::optional<std::filesystem::path> MoveBrokenStoreAside(const std::filesystem::path& file,
                                                          std::error_code& error) {
    const std::filesystem::path name = BrokenStoreName(file, std::time(nullptr));
    // The store goes first: if this fails, nothing has moved and the journals still lie beside it.
    std::filesystem::rename(file, name, error);
    if (error) return std::nullopt;
    for (const char* suffix : kJournalSuffixes) {
        const std::filesystem::path journal = WithSuffix(file, suffix);
        if (!Taken(journal)) continue;
        std::error_code journalError;
        // The suffix goes after the whole new name, so the set-aside store X keeps its log as
        // X-wal, where SQLite looks for it. A journal that cannot be renamed is deleted instead,
        // and the move still counts as done.
        std::filesystem::rename(journal, WithSuffix(name, suffix), journalError);
        if (journalError) std::filesystem::remove(journal, journalError);
    }
    return name;
}

}  // namespace engine
