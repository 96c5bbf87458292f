/*
 * Finds each folder by walking its sources in order and taking the first that is not empty, so a
 * variable set to an empty text counts as unset.
 */
#include "app/DataFolders.h"

#include <cstdlib>

namespace {

std::filesystem::path Home() {
    const char* home = std::getenv("HOME");
    // Without HOME the fallback is relative to the working directory: ./.local/share/trevanto for
    // the data.
    return home && *home ? std::filesystem::path(home) : std::filesystem::path(".");
}

std::string Env(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

}  // namespace

std::filesystem::path ResolveDataFolder(const std::string& option) {
    if (!option.empty()) return option;
    if (std::string xdg = Env("XDG_DATA_HOME"); !xdg.empty()) return std::filesystem::path(xdg) / "trevanto";
    return Home() / ".local" / "share" / "trevanto";
}

std::filesystem::path ResolveMusicFolder(const std::string& option, const std::string& setting) {
    if (!option.empty()) return option;
    if (!setting.empty()) return setting;
    if (std::string xdg = Env("XDG_MUSIC_DIR"); !xdg.empty()) return xdg;
    return Home() / "Music";
}
