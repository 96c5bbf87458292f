// BrokenStore: moves a store that cannot be read out of the way, whole, so nothing the player had is
// destroyed and someone can still look at it: prefs.sqlite3 becomes
// prefs.sqlite3.broken-YYYYMMDD-HHMMSS (local time, "-2", "-3", ... added when that name is taken).
#pragma once

#include <ctime>
#include <filesystem>
#include <optional>
#include <system_error>

namespace engine {

// The first free name for a store found broken at `when`.
std::filesystem::path BrokenStoreName(const std::filesystem::path& file, std::time_t when);

// Renames the store and its journal files; the new name of the store, or nothing with `error` set.
std::optional<std::filesystem::path> MoveBrokenStoreAside(const std::filesystem::path& file,
                                                          std::error_code& error);

}  // namespace engine
