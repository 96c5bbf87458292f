// Settings: compiled-in defaults, overridden by settings.toml in the data folder, overridden by a
// file named on the command line. Keys are "table.key" paths ("ads.appKey", "window.width").
#pragma once

#include <filesystem>
#include <map>
#include <string>

namespace engine {

class Settings {
public:
    // Restores the compiled-in defaults.
    static void ResetToDefaults();
    // Merges a TOML file over what is set. A file that cannot be taken (not a regular file, nested
    // too deep, not TOML) returns false with `error` set and changes nothing. A value the game must
    // not use (a store address that is not http or https) is skipped with one warning and the
    // setting keeps its value.
    static bool MergeFile(const std::filesystem::path& file, std::string& error);

    static std::string GetString(const std::string& key, const std::string& fallback = "");
    static int GetInt(const std::string& key, int fallback = 0);
    static double GetDouble(const std::string& key, double fallback = 0.0);
    static bool GetBool(const std::string& key, bool fallback = false);
    static void Set(const std::string& key, const std::string& value);
    static const std::map<std::string, std::string>& All();
};

}  // namespace engine
