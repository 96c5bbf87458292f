/*
 * Declares the options on a CLI11 parser, each bound to the CommandLine field it fills, and runs
 * the parse. During the parse the validators below are called with the typed text; they answer
 * with an empty text to accept it or with the message to show. An option not given leaves its
 * field as the caller made it, so the defaults stand for "not given". The window size goes through
 * a local text and becomes numbers only after the parse.
 */
#include "app/CommandLine.h"

#include "engine/core/Excerpt.h"

#include <CLI/CLI.hpp>
#include <fcntl.h>
#include <unistd.h>

#include <charconv>
#include <cmath>
#include <filesystem>
#include <iostream>

namespace {

namespace fs = std::filesystem;

// `text` whole as a number of type T, nothing else before or after it.
template <typename T>
std::optional<T> WholeText(std::string_view text) {
    // from_chars skips no blanks and takes no plus sign, so " 5" and "+5" fail at once. "12abc"
    // parses as 12 with end left on the a, which the second test refuses; an empty text and a
    // number too large for T come back as errors.
    T value{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

std::string Quoted(const std::string& value) { return "\"" + engine::Excerpt(value) + "\""; }

// Checks in a player's words, each naming what it was given (cut to a sane length).
CLI::Validator Count() {
    return {[](std::string& text) -> std::string {
                const std::optional<int64_t> count = WholeText<int64_t>(text);
                // Refusing -1 keeps the default of CommandLine::frames out of a player's reach, so
                // it can only mean that no count was given; 0 is accepted.
                return count && *count >= 0 ? "" : "takes a whole number, 0 or more, not " + Quoted(text);
            },
            "N"};
}

CLI::Validator Seconds() {
    return {[](std::string& text) -> std::string {
                const std::optional<double> seconds = WholeText<double>(text);
                // from_chars also reads "inf" and "nan" as doubles; inf would pass the test
                // against 0, so isfinite has to turn it away.
                return seconds && std::isfinite(*seconds) && *seconds >= 0
                           ? ""
                           : "takes a number of seconds, 0 or more, not " + Quoted(text);
            },
            "S"};
}

CLI::Validator Named() {
    // An empty text is how the fields say that an option was not given, so accepting one here
    // would silently drop what the player asked for.
    return {[](std::string& text) -> std::string { return text.empty() ? "needs a name, not an empty text" : ""; },
            ""};
}

CLI::Validator Window() {
    return {[](std::string& text) -> std::string {
                return engine::ParseWindowSize(text) ? "" : "takes " + engine::WindowSizeForm() + ", not " + Quoted(text);
            },
            "WxH"};
}

// A file the game writes when the run ends: its folder must be there before the run starts, so a
// long run is not lost to a typing error.
CLI::Validator FileToWrite() {
    return {[](std::string& text) -> std::string {
                if (text.empty()) return "needs a file name, not an empty text";
                const fs::path file(text);
                // A bare name such as state.json has no parent path; the folder to check is then
                // the working directory.
                const fs::path folder = file.has_parent_path() ? file.parent_path() : fs::path(".");
                std::error_code error;
                // The error_code form answers false instead of throwing, so a folder that cannot
                // be examined is refused here as well.
                if (!fs::is_directory(folder, error)) return "the folder " + Quoted(folder.string()) + " does not exist";
                if (fs::is_directory(file, error)) return Quoted(text) + " is a folder";
                // AT_EACCESS asks with the effective user and group, the ones a later open is
                // judged by; plain access would use the real ones.
                if (faccessat(AT_FDCWD, folder.c_str(), W_OK, AT_EACCESS) != 0)
                    return "the folder " + Quoted(folder.string()) + " takes no new files";
                return "";
            },
            "FILE"};
}

}  // namespace

std::optional<int> ParseCommandLine(int argc, char** argv, CommandLine& out) {
    CLI::App cli{"Trevanto: a 3D fitness game. Train a trainee through ten levels at the gym and around town."};
    cli.set_version_flag("--version", std::string("trevanto ") + TREVANTO_VERSION);

    auto* headless = cli.add_flag("--headless", out.headless, "run without window, picture or sound (tests, bots)");
    cli.add_flag("--offscreen", out.offscreen, "draw real pictures without a window (screenshots)")->excludes(headless);
    cli.add_option("--data-dir", out.dataDir, "where progress and selfies are kept")->check(Named());
    cli.add_option("--music-dir", out.musicDir, "where the music player looks for mp3 files")->check(Named());
    cli.add_option("--settings", out.settingsFile, "a settings file (TOML) read over the others")
        ->check(Named() & CLI::ExistingFile);
    auto* script = cli.add_option("--script", out.scriptFile, "run an automation script")
                       ->check(Named() & CLI::ExistingFile);
    // The value may be left out. --autoplay 3 stores 3, 0 and 11 are refused, and the bare option
    // is settled after the parse.
    auto* autoplay = cli.add_option("--autoplay", out.autoplayLevels, "let the bot play levels 1..LEVELS (default 10)")
                         ->expected(0, 1)
                         ->default_str("10")
                         ->check(CLI::Range(1, 10));
    cli.add_option("--frames", out.frames, "stop after N frames")->check(Count());
    cli.add_option("--seconds", out.seconds, "stop after S seconds of game time")->check(Seconds());
    cli.add_option("--dump-state", out.dumpState, "write the game's state as JSON when the run ends")
        ->check(FileToWrite());
    auto* scene = cli.add_option("--scene", out.scene, "start in this scene (development)");
    auto* level = cli.add_option("--level", out.level, "with --scene: the level number to start")->needs(scene);
    auto* record = cli.add_option("--record", out.recordFile, "write the run's whole input to FILE, to replay it")
                       ->check(FileToWrite());
    // A replay brings its own start and input: anything else that starts or drives the run would part from it.
    cli.add_option("--replay", out.replayFile, "play a recorded run's input back (from its start)")
        ->check(Named() & CLI::ExistingFile)
        ->excludes(record, script, autoplay, scene, level);
    std::string window;
    cli.add_option("--window", window, "window size WxH (default 1280x720)")->check(Window());
    cli.add_flag("--fullscreen", out.fullscreen, "start in fullscreen (F11 toggles)");
    cli.add_flag("--gles", out.gles, "draw with OpenGL ES 3.0, as on phones (render.api = \"gles3\")");
    cli.add_option("--log", out.logFile, "also write the log to this file")->check(Named());
    cli.add_flag("--verbose", out.verbose, "print every log line");

    try {
        // Help and version arrive as exceptions too, and both types derive from ParseError: their
        // handlers must come first, or --help would end as bad usage with 2.
        cli.parse(argc, argv);
    } catch (const CLI::CallForHelp& e) {
        return cli.exit(e);
    } catch (const CLI::CallForVersion& e) {
        return cli.exit(e);
    } catch (const CLI::ParseError& e) {
        std::cerr << "trevanto: " << engine::Excerpt(e.what(), 400) << "\n"
                  << "Run 'trevanto --help' for the options.\n";
        return 2;
    }
    // --autoplay with no value means all ten levels.
    if (cli.get_option("--autoplay")->count() > 0 && !out.autoplayLevels) out.autoplayLevels = 10;
    if (!window.empty()) out.window = engine::ParseWindowSize(window);
    return std::nullopt;
}
