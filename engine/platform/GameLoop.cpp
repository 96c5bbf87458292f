/*
 * Sets up one run, steps it frame by frame and tears it down. Each turn of the loop asks the
 * script, then the caller's hook, then the quit flag and limits, then the replay and the host, and
 * whichever stops first ends the loop. A frame runs only after all of them let it through. Every
 * way out of the loop passes through the same shutdown below it, while a failure during setup
 * returns at once with 2 or 3 and skips that shutdown.
 */
#include "engine/platform/GameLoop.h"

#include "engine/audio/AudioSystem.h"
#include "engine/automation/BasicCommands.h"
#include "engine/automation/LayoutExpectation.h"
#include "engine/automation/PlaceExpectations.h"
#include "engine/automation/RunRecording.h"
#include "engine/automation/ScriptRunner.h"
#include "engine/automation/StateDump.h"
#include "engine/automation/UiCommands.h"
#include "engine/core/Debug.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/platform/FrameHost.h"
#include "engine/platform/ScreenshotCommand.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/system/Application.h"

#include <memory>

namespace engine {
namespace {

// A negative limit is off, and a limit of 0 is met before the first frame. The 1e-9 absorbs
// rounding: sixty steps of 1/60 can add up to a hair under 1.0, and with maxSeconds at 1 the run
// would otherwise take a 61st frame.
bool LimitReached(const LoopOptions& o) {
    if (o.maxFrames >= 0 && Time::frameCount >= o.maxFrames) return true;
    if (o.maxSeconds >= 0 && Time::time + 1e-9 >= o.maxSeconds) return true;
    return false;
}

// The finished script's exit code, its outcome logged once.
int ScriptExitCode(const ScriptRunner& script) {
    const int code = script.ExitCode();
    if (code != 0) Debug::LogError("script failed at " + script.message());
    else Debug::Log("script passed");
    return code;
}

}  // namespace

int RunGameLoop(const LoopOptions& options) {
    Screen::safeArea = options.safeArea;
    std::string hostError;
    std::unique_ptr<FrameHost> host = CreateFrameHost(options, hostError);
    if (!host) {
        Debug::LogError(hostError);
        return 3;
    }
    // Only a player at a window hears the game; headless and offscreen runs keep silent play heads.
    if (options.backend == LoopOptions::Backend::Windowed) AudioSystem::OpenDevice();
    RegisterBasicCommands();
    RegisterUiCommands();
    RegisterPlaceExpectations();
    RegisterLayoutExpectation();
    RegisterScreenshotCommand(options.backend != LoopOptions::Backend::Headless);

    std::unique_ptr<ScriptRunner> script;
    if (!options.scriptPath.empty()) {
        script = std::make_unique<ScriptRunner>();
        std::string error;
        if (!script->LoadFile(options.scriptPath, error)) {
            Debug::LogError("script error: " + error);
            return 2;
        }
    }

    // With no name given and no scene registered, the empty name goes on to LoadScene, so front()
    // is not called on an empty list.
    const std::string first = options.firstScene.empty() && !SceneManager::RegisteredNames().empty()
                                  ? SceneManager::RegisteredNames().front()
                                  : options.firstScene;
    if (!SceneManager::LoadScene(first)) return 3;

    int exitCode = 0;
    while (true) {
        if (script) {
            // The script is asked between frames, so it sees what the previous frame left. Once it
            // ends here its outcome is no longer Running, which keeps the block after the loop
            // from logging it again.
            ScriptRunner::Outcome outcome = script->BeforeFrame();
            if (outcome != ScriptRunner::Outcome::Running) {
                exitCode = ScriptExitCode(*script);
                break;
            }
        }
        if (options.beforeFrame) {
            if (std::optional<int> code = options.beforeFrame()) {
                exitCode = *code;
                break;
            }
        }
        // Tested before input is fed or recorded: a quit asked for during a frame still lets that
        // frame be presented, and no partial frame reaches the recorder.
        if (Application::quitRequested() || LimitReached(options)) break;
        double deltaSeconds = 0;
        if (options.replay && !options.replay->FeedNextFrame(deltaSeconds)) break;
        double hostSeconds = 0;
        if (!host->BeginFrame(hostSeconds)) break;
        // A replay's recorded length replaces the host's, but BeginFrame has still run, so closing
        // the window ends a replay too. The recorder gets the length the frame really uses.
        if (!options.replay) deltaSeconds = hostSeconds;
        if (options.recorder) options.recorder->FrameStarts(deltaSeconds);
        Runtime::Frame(deltaSeconds);
        host->EndFrame();
    }

    // Sent before PlayerPrefs::Save(), so preferences set in answer to the quit are still saved.
    Runtime::SendApplicationQuit();
    // The loop ended for another reason while the script was unfinished. The script's code then
    // replaces one given by beforeFrame.
    if (script && script->outcome() == ScriptRunner::Outcome::Running) {
        script->RunEnded();
        exitCode = ScriptExitCode(*script);
    }
    PlayerPrefs::Save();
    AudioSystem::CloseDevice();
    if (!options.dumpStatePath.empty()) {
        std::string error;
        if (!StateDump::Write(options.dumpStatePath, error)) {
            Debug::LogError(error);
            // A failed dump shows only in a run that was fine so far; a script's 1 stays 1.
            if (exitCode == 0) exitCode = 3;
        }
    }
    // End every object and routine while the services they use still stand.
    Runtime::Reset();
    return exitCode;
}

}  // namespace engine
