// GameLoop: runs frames on one of the three backends until the game quits, a frame or time limit
// is reached, or the automation script ends. Headless and offscreen runs advance time in fixed
// frames so every run of a script is the same run; windowed runs follow the clock.
#pragma once

#include "engine/render/Screen.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace engine {

class RunRecorder;
class RunReplay;

struct LoopOptions {
    enum class Backend { Headless, Offscreen, Windowed };
    Backend backend = Backend::Headless;
    int width = 1280;
    int height = 720;
    bool fullscreen = false;
    bool gles = false;            // OpenGL ES 3.0 instead of OpenGL 3.3 (windowed and offscreen)
    int samples = 0;              // multisampling; 0 for what suits the driver
    SafeAreaInsets safeArea;      // the screen's cut-outs the UI keeps clear of (Screen.h)
    std::string scriptPath;       // automation script; empty for none
    int64_t maxFrames = -1;       // stop after this many frames (-1: no limit)
    double maxSeconds = -1;       // stop after this much game time (-1: no limit)
    std::string dumpStatePath;    // state dump written when the run ends
    double fixedFrameSeconds = 1.0 / 60.0;
    std::string firstScene;       // empty: the first registered scene
    // Called before every frame, after the script (the autoplay bot); an exit code ends the run.
    std::function<std::optional<int>()> beforeFrame;
    // Writes the run's input, frame by frame (--record); null for none.
    RunRecorder* recorder = nullptr;
    // Plays a recorded run's input and frame lengths in place of the player's (--replay); the run
    // ends after its last frame. Null for none.
    RunReplay* replay = nullptr;
};

// The frame's systems are the caller's to install first (the app installs the game's one list).
// Returns the process exit code: 0 fine, 1 a script expectation failed, 2 a script error,
// 3 the game could not start.
int RunGameLoop(const LoopOptions& options);

}  // namespace engine
