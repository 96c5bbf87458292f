// CommandLine: the options a player or a test passes to the game.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "engine/system/WindowSize.h"

struct CommandLine {
    bool headless = false;
    bool offscreen = false;
    std::string dataDir;
    std::string musicDir;
    std::string settingsFile;
    std::string scriptFile;
    std::optional<int> autoplayLevels;
    int64_t frames = -1;
    double seconds = -1;
    std::string dumpState;
    std::string scene;
    std::optional<int> level;
    std::optional<engine::WindowSize> window;
    bool fullscreen = false;
    std::string recordFile;
    std::string replayFile;
    bool gles = false;  // OpenGL ES 3.0 whatever render.api says
    std::string logFile;
    bool verbose = false;
};

// Parses argv. Returns an exit code to stop with (0 after --help or --version, 2 for bad usage),
// or nothing to go on.
std::optional<int> ParseCommandLine(int argc, char** argv, CommandLine& out);
