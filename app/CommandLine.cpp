#include "app/CommandLine.h"

#include <CLI/CLI.hpp>

#include <iostream>
#include <regex>

std::optional<int> ParseCommandLine(int argc, char** argv, CommandLine& out) {
    CLI::App cli{"Trevanto: a 3D fitness game. Train a trainee through ten levels at the gym and around town."};
    cli.set_version_flag("--version", std::string("trevanto ") + TREVANTO_VERSION);

    auto* headless = cli.add_flag("--headless", out.headless, "run without window, picture or sound (tests, bots)");
    cli.add_flag("--offscreen", out.offscreen, "draw real pictures without a window (screenshots)")->excludes(headless);
    cli.add_option("--data-dir", out.dataDir, "where progress and selfies are kept");
    cli.add_option("--music-dir", out.musicDir, "where the music player looks for mp3 files");
    cli.add_option("--settings", out.settingsFile, "a settings file (TOML) read over the others")->check(CLI::ExistingFile);
    auto* script = cli.add_option("--script", out.scriptFile, "run an automation script")->check(CLI::ExistingFile);
    auto* autoplay = cli.add_option("--autoplay", out.autoplayLevels, "let the bot play levels 1..LEVELS (default 10)")
                         ->expected(0, 1)
                         ->default_str("10")
                         ->check(CLI::Range(1, 10));
    cli.add_option("--frames", out.frames, "stop after N frames")->check(CLI::NonNegativeNumber);
    cli.add_option("--seconds", out.seconds, "stop after S seconds of game time")->check(CLI::NonNegativeNumber);
    cli.add_option("--dump-state", out.dumpState, "write the game's state as JSON when the run ends");
    auto* scene = cli.add_option("--scene", out.scene, "start in this scene (development)");
    auto* level = cli.add_option("--level", out.level, "with --scene: the level number to start")->needs(scene);
    auto* record = cli.add_option("--record", out.recordFile, "write the run's whole input to FILE, to replay it");
    // A replay brings its own start and input: anything else that starts or drives the run would part from it.
    cli.add_option("--replay", out.replayFile, "play a recorded run's input back (from its start)")
        ->check(CLI::ExistingFile)
        ->excludes(record, script, autoplay, scene, level);
    cli.add_option("--window", out.window, "window size WxH (default 1280x720)");
    cli.add_flag("--fullscreen", out.fullscreen, "start in fullscreen (F11 toggles)");
    cli.add_option("--log", out.logFile, "also write the log to this file");
    cli.add_flag("--verbose", out.verbose, "print every log line");

    try {
        cli.parse(argc, argv);
    } catch (const CLI::CallForHelp& e) {
        return cli.exit(e);
    } catch (const CLI::CallForVersion& e) {
        return cli.exit(e);
    } catch (const CLI::ParseError& e) {
        std::cerr << "trevanto: " << e.what() << "\n" << "Run 'trevanto --help' for the options.\n";
        return 2;
    }
    // --autoplay with no value means all ten levels.
    if (cli.get_option("--autoplay")->count() > 0 && !out.autoplayLevels) out.autoplayLevels = 10;
    if (!out.window.empty() && !std::regex_match(out.window, std::regex(R"(\d{2,5}x\d{2,5})"))) {
        std::cerr << "trevanto: --window takes WIDTHxHEIGHT, like 1280x720\n";
        return 2;
    }
    return std::nullopt;
}
