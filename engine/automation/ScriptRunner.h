// ScriptRunner: a player's hands and eyes for scripts. It runs one script line after another
// between frames; a line that acts or waits lets frames pass. Commands live in a registry so each
// layer adds its own (the UI's clicks, the gameplay's walkto, the ads' `ad close`).
#pragma once

#include "engine/automation/ScriptParser.h"

#include <any>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace engine {

// What a command says after one call.
struct CommandResult {
    enum class Kind {
        Next,        // done; the next line runs in the same frame
        NextFrame,   // done; one frame runs before the next line (acting commands)
        Again,       // not done; call again after the next frame
        Fail,        // an expectation did not hold (exit 1)
        Error,       // the line is wrong (exit 2)
        Quit,        // end the run successfully now
    };
    Kind kind = Kind::Next;
    std::string message;

    static CommandResult Next() { return {Kind::Next, {}}; }
    static CommandResult AfterFrame() { return {Kind::NextFrame, {}}; }
    static CommandResult Again() { return {Kind::Again, {}}; }
    static CommandResult Fail(std::string m) { return {Kind::Fail, std::move(m)}; }
    static CommandResult Error(std::string m) { return {Kind::Error, std::move(m)}; }
};

// The line being run and what the command keeps between its calls.
struct CommandContext {
    const ScriptLine* line = nullptr;
    std::vector<std::string> args;  // words after the command
    bool firstCall = true;
    double startTime = 0;           // game time at the first call
    double startUnscaledTime = 0;
    int64_t startFrame = 0;
    std::any state;                 // the command's own
};

class ScriptRunner {
public:
    using Command = std::function<CommandResult(CommandContext&)>;
    using ActListener = std::function<void(const std::vector<std::string>& words)>;
    enum class Outcome { Running, Passed, Failed, ScriptError };
    // How a recorded run brings a command's act back: most commands act through Input (clicks,
    // keys, held axes), which the recording holds already; the few that set a control or an SDK
    // directly (type, slider, toggle, ad close) are run again, word for word.
    enum class Replay { ThroughInput, RunAgain };

    // Commands are shared by every runner; registering a name again replaces it.
    static void RegisterCommand(const std::string& name, Command command, Replay replay = Replay::ThroughInput);
    // Told of every line of a RunAgain command that did its act (the run's recorder); null stops it.
    static void SetActListener(ActListener listener);
    // Kinds of `expect KIND ...`, registered the same way.
    static void RegisterExpectation(const std::string& kind, Command command);
    static bool IsCommand(const std::string& name);

    // Parses the script, unrolls its repeat blocks and includes (ScriptBlocks.h) and checks every
    // line's command name; false with `error` (line number included). A script given as text
    // includes from the current folder, a file from its own.
    bool Load(const std::string& source, std::string& error);
    bool LoadFile(const std::string& path, std::string& error);

    // Runs lines until one needs a frame to pass. Call before every frame.
    Outcome BeforeFrame();
    // The run is over (a frame or time limit, the game quit): lines that need no frame still run,
    // and a script with a line left that could not run has failed, naming that line.
    Outcome RunEnded();
    Outcome outcome() const { return outcome_; }
    int ExitCode() const;
    // The failing line and what was seen, when Failed or ScriptError.
    const std::string& message() const { return message_; }

private:
    bool Load(const std::string& source, const std::string& file, std::string& error);

    std::vector<ScriptLine> lines_;
    size_t next_ = 0;
    CommandContext context_;
    bool inLine_ = false;
    Outcome outcome_ = Outcome::Running;
    std::string message_;
};

// One command run on its own, outside a script, over as many frames as it needs, exactly as a
// script line runs it: the autoplay bot acts through the same commands as the scripts.
//   CommandCall walk({"walkto", "squat1"});
//   before each frame: if (walk.Step().kind != CommandResult::Kind::Again) ... it is over
class CommandCall {
public:
    explicit CommandCall(std::vector<std::string> words);
    CommandCall(const CommandCall&) = delete;
    CommandCall& operator=(const CommandCall&) = delete;

    // Call before a frame. Again: call again before the next frame; any other kind ends the call
    // (an unregistered command is an Error).
    CommandResult Step();
    // The call as a script line would read, for messages.
    const std::string& text() const { return line_.text; }

private:
    ScriptLine line_;
    CommandContext context_;
};

// Splits and checks common argument forms.
bool ParseNumber(const std::string& text, double& out);
// A length of time for a message, as a script writes it: "0.5 s", "30 s".
std::string SecondsText(double seconds);

// Whether a waiting command has waited `timeout` seconds: game time where it runs, else real time,
// so a paused game never hangs a script.
bool TimedOut(const CommandContext& ctx, double timeout);

}  // namespace engine
