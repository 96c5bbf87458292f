// Trevanto's entry point: reads the command line and the settings, picks the backend, hands the
// scenes to the game loop.
#include "app/CommandLine.h"
#include "app/DataFolders.h"
#include "app/DisplaySettings.h"
#include "engine/automation/RunRecording.h"
#include "engine/core/Debug.h"
#include "engine/platform/GameLoop.h"
#include "engine/platform/RenderSettings.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/system/Application.h"
#include "engine/system/DataFolderLock.h"
#include "engine/system/Settings.h"
#include "scenes/FrameSystems.h"
#include "scenes/Game.h"
#include "scenes/autoplay/AutoplayBot.h"

#include <csignal>
#include <filesystem>
#include <iostream>

namespace {

namespace fs = std::filesystem;

// Builds the settings in layers, each laid over the one before: the defaults, settings.toml in the
// data folder, then the --settings file. Returns false only when that last one cannot be merged.
bool LoadSettings(const fs::path& dataFolder, const std::string& extraFile) {
    engine::Settings::ResetToDefaults();
    std::string error;
    const fs::path own = dataFolder / "settings.toml";
    if (fs::exists(own) && !engine::Settings::MergeFile(own, error)) {
        // A broken settings file of the player's must not stop the game: defaults it is.
        engine::Debug::LogWarning("settings ignored: " + error);
    }
    if (!extraFile.empty() && !engine::Settings::MergeFile(extraFile, error)) {
        std::cerr << "trevanto: bad settings file: " << error << "\n";
        return false;
    }
    return true;
}

// A replay starts where its recording started.
void StartAsRecorded(const engine::RunStart& recorded, CommandLine& cmd) {
    // Nothing typed is lost here, as ParseCommandLine refuses --scene and --level beside --replay.
    // --music-dir still wins over the recorded folder, while --window gives way to the recorded
    // size.
    cmd.scene = recorded.scene;
    cmd.level = recorded.level;
    if (cmd.musicDir.empty()) cmd.musicDir = recorded.musicFolder;
    cmd.window = engine::WindowSize{recorded.screenWidth, recorded.screenHeight};
}

void SetPref(const engine::PrefEntry& entry) {
    // The type held picks the setter, so a value goes back as the type it was recorded with. The
    // last branch takes the entry for a string: std::get throws on any other type.
    if (const int* i = std::get_if<int>(&entry.value)) engine::PlayerPrefs::SetInt(entry.key, *i);
    else if (const float* f = std::get_if<float>(&entry.value)) engine::PlayerPrefs::SetFloat(entry.key, *f);
    else engine::PlayerPrefs::SetString(entry.key, std::get<std::string>(entry.value));
}

// The window size the settings ask for, when it is one the game can open.
engine::WindowSize SettingsWindowSize() {
    const engine::WindowSize asked{engine::Settings::GetInt("window.width", 1280),
                                   engine::Settings::GetInt("window.height", 720)};
    // One side out of range drops both: the fallback is the whole 1280x720, not a mix.
    if (engine::IsWindowSize(asked)) return asked;
    engine::Debug::LogWarning("settings: window.width and window.height must each be from " +
                              std::to_string(engine::kMinWindowSide) + " to " + std::to_string(engine::kMaxWindowSide) +
                              "; the window opens at 1280x720");
    return {1280, 720};
}

}  // namespace

// Exit codes set here: 2 for a bad command line, file or game start, 3 for a data folder in use, 1
// for lost progress in an unattended run; otherwise the game loop's own. The steps build on each
// other: command line, log, replay, folder lock, settings and progress, loop options, scenes,
// recorder, loop.
int main(int argc, char** argv) {
    CommandLine cmd;
    // Tests whether there is a code, not its value: the 0 of --help stops the run too.
    if (auto exit = ParseCommandLine(argc, argv, cmd)) return *exit;
    // Past a file size limit a write then fails, which the game handles, instead of ending the run.
    std::signal(SIGXFSZ, SIG_IGN);

    // Set up before the lock and the settings, so that their warnings already go by these choices.
    engine::Debug::SetVerbose(cmd.verbose);
    if (!cmd.logFile.empty() && !engine::Debug::SetLogFile(cmd.logFile)) {
        std::cerr << "trevanto: cannot write the log file " << cmd.logFile << "\n";
        return 2;
    }

    // Null for an ordinary run. The loop gets a bare pointer to it, so main keeps it to the end.
    std::unique_ptr<engine::RunReplay> replay;
    if (!cmd.replayFile.empty()) {
        replay = std::make_unique<engine::RunReplay>();
        std::string error;
        if (!replay->Load(cmd.replayFile, TREVANTO_VERSION, error)) {
            std::cerr << "trevanto: " << error << "\n";
            return 2;
        }
        StartAsRecorded(replay->start(), cmd);
    }

    const fs::path dataFolder = ResolveDataFolder(cmd.dataDir);
    std::error_code ec;
    fs::create_directories(dataFolder, ec);
    // Taken before any settings or progress are read, and alive until main returns, so it outlasts
    // PlayerPrefs::Close.
    const engine::DataFolderLock lock(dataFolder);
    if (lock.state() == engine::DataFolderLock::State::HeldByAnother) {
        std::cerr << "trevanto: the data folder " << dataFolder << " is in use: another game is running on it\n";
        return 3;
    }
    if (lock.state() == engine::DataFolderLock::State::NotLockable)
        engine::Debug::LogWarning("the data folder " + dataFolder.string() + " could not be locked (" + lock.reason() +
                                  "); a second game on it would not be stopped");
    engine::Application::SetPersistentDataPath(dataFolder);
    if (replay) {
        // The recorded run's own settings and progress, in memory: a replay never touches the
        // progress saved in the data folder.
        engine::Settings::ResetToDefaults();
        // Laid over the defaults, so a setting the recording lacks takes its default; neither
        // settings.toml nor --settings is read in a replay.
        for (const auto& [key, value] : replay->start().settings) engine::Settings::Set(key, value);
        for (const engine::PrefEntry& entry : replay->start().prefs) SetPref(entry);
    } else {
        if (!LoadSettings(dataFolder, cmd.settingsFile)) return 2;
        engine::PlayerPrefs::Open(dataFolder);
    }

    engine::LoopOptions loop;
    loop.backend = cmd.headless    ? engine::LoopOptions::Backend::Headless
                   : cmd.offscreen ? engine::LoopOptions::Backend::Offscreen
                                   : engine::LoopOptions::Backend::Windowed;
    // A replay has put the recorded size in cmd.window by now, so the settings, and their warning,
    // count only when neither it nor --window gave one.
    const engine::WindowSize window = cmd.window ? *cmd.window : SettingsWindowSize();
    loop.width = window.width;
    loop.height = window.height;
    loop.fullscreen = cmd.fullscreen || engine::Settings::GetBool("window.fullscreen");
    engine::ReadRenderSettings(loop);
    // Follows ReadRenderSettings, so that --gles has the last word; like --fullscreen it can
    // switch on what the settings leave off, but not the reverse.
    loop.gles = loop.gles || cmd.gles;
    loop.safeArea = SafeAreaSetting();
    loop.scriptPath = cmd.scriptFile;
    loop.maxFrames = cmd.frames;
    loop.maxSeconds = cmd.seconds;
    loop.dumpStatePath = cmd.dumpState;
    engine::Application::SetOpenUrlLaunches(loop.backend == engine::LoopOptions::Backend::Windowed);

    scenes::GameStart start;
    start.scene = cmd.scene;
    start.level = cmd.level;
    start.autoplayLevels = cmd.autoplayLevels;
    start.musicFolder = ResolveMusicFolder(cmd.musicDir, engine::Settings::GetString("music.folder"));
    std::string error;
    if (!scenes::InstallGame(start, loop.firstScene, error)) {
        std::cerr << "trevanto: " << error << "\n";
        return 2;
    }
    if (start.autoplayLevels) loop.beforeFrame = scenes::autoplay::AutoplayBot::Hook(*start.autoplayLevels);

    // Declared outside the if because the loop holds its address while it runs.
    engine::RunRecorder recorder;
    if (!cmd.recordFile.empty()) {
        engine::RunStart recorded;
        recorded.gameVersion = TREVANTO_VERSION;
        recorded.screenWidth = loop.width;
        recorded.screenHeight = loop.height;
        recorded.scene = cmd.scene;
        recorded.level = cmd.level;
        recorded.musicFolder = start.musicFolder.string();
        // Settings and progress as they stand before the loop runs; a replay puts them back
        // through Settings::Set and SetPref.
        recorded.settings = engine::Settings::All();
        recorded.prefs = engine::PlayerPrefs::Keys();
        if (!recorder.Open(cmd.recordFile, recorded, error)) {
            std::cerr << "trevanto: " << error << "\n";
            return 2;
        }
        loop.recorder = &recorder;
    }
    loop.replay = replay.get();

    scenes::InstallFrameSystems();
    int code = engine::RunGameLoop(loop);
    // Closed before the question below, so that trouble on closing can be reported as well.
    engine::PlayerPrefs::Close();
    if (const std::string unsaved = engine::PlayerPrefs::UnsavedReason(); !unsaved.empty()) {
        std::cerr << "trevanto: progress not saved: " << unsaved << "\n";
        // A script or a bot must not pass on a run whose progress is gone; a player was told above.
        const bool scripted = !cmd.scriptFile.empty() || cmd.autoplayLevels || !cmd.replayFile.empty() ||
                              loop.backend != engine::LoopOptions::Backend::Windowed;
        // Only a 0 becomes 1: a failure code from the loop is kept.
        if (scripted && code == 0) code = 1;
    }
    return code;
}
