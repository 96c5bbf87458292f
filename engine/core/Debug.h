// Debug: the engine's log. Thread-safe; lines go to stderr (unless silenced) and optionally a file,
// and are kept in memory so tests and automation scripts can ask what was logged.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Debug {
public:
    enum class Level { Info, Warning, Error };

    static void Log(std::string_view message);
    static void LogWarning(std::string_view message);
    static void LogError(std::string_view message);
    static void Write(Level level, std::string_view message);

    // Where the lines go besides memory. An empty path closes the file.
    static bool SetLogFile(const std::string& path);
    static void SetEchoToStderr(bool echo);
    // Info lines reach stderr only when verbose; warnings and errors always do.
    static void SetVerbose(bool verbose);

    // What was logged so far (the newest lines, up to a bound), for tests and `expect log`.
    static std::vector<std::string> Lines();
    static bool Contains(std::string_view substring);
    static void ClearLines();
};

}  // namespace engine
