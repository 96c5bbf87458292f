/*
 * Runs a script as a state machine that is stepped once before each frame. Commands, expectations
 * and the act listener sit in tables shared by all runners, and Load checks a script's names
 * against them, so registration has to come first. BeforeFrame then calls the current line's
 * command through Call and lets the result's kind decide whether to go on, let a frame pass or
 * stop. CommandCall steps a single command through the same Call and StartContext, so it behaves
 * as it would in a script.
 */
#include "engine/automation/ScriptRunner.h"

#include "engine/automation/ScriptBlocks.h"
#include "engine/core/Debug.h"
#include "engine/core/Excerpt.h"
#include "engine/core/Time.h"
#include "engine/system/RegularFile.h"

#include <algorithm>
#include <cmath>
#include <sstream>

namespace engine {
namespace {

struct RegisteredCommand {
    ScriptRunner::Command run;
    ScriptRunner::Replay replay = ScriptRunner::Replay::ThroughInput;
};

// The table is built on first use, so a registration made during static initialisation of another
// source file still finds it ready.
std::map<std::string, RegisteredCommand>& Commands() {
    static std::map<std::string, RegisteredCommand> commands;
    return commands;
}

ScriptRunner::ActListener& Acts() {
    static ScriptRunner::ActListener listener;
    return listener;
}

// Runs one call of a line's command and tells the act listener when a re-run command acted.
CommandResult Call(const RegisteredCommand& command, const std::vector<std::string>& words, CommandContext& context) {
    CommandResult result = command.run(context);
    // Again means the act is still to come, and Fail, Error and Quit are not counted as acts, so
    // the listener hears of a waiting command once, at the call that finishes it.
    const bool acted = result.kind == CommandResult::Kind::Next || result.kind == CommandResult::Kind::NextFrame;
    if (acted && command.replay == ScriptRunner::Replay::RunAgain && Acts()) Acts()(words);
    return result;
}

std::map<std::string, ScriptRunner::Command>& Expectations() {
    static std::map<std::string, ScriptRunner::Command> expectations;
    return expectations;
}

// A line's context at its first call: the times its waits and timeouts count from.
CommandContext StartContext(const ScriptLine& line) {
    CommandContext context;
    // The context points at the line without owning it, so the line must stay in place until its
    // last call. There must also be a first word, as the arguments are copied from the second on.
    context.line = &line;
    context.args.assign(line.words.begin() + 1, line.words.end());
    context.startTime = Time::time;
    context.startUnscaledTime = Time::unscaledTime;
    context.startFrame = Time::frameCount;
    return context;
}

std::string Describe(const ScriptLine& line, const std::string& message) {
    return WhereIs(line) + ": " + Excerpt(line.text) + "\n  " + message;
}

}  // namespace

void ScriptRunner::RegisterCommand(const std::string& name, Command command, Replay replay) {
    Commands()[name] = RegisteredCommand{std::move(command), replay};
}

void ScriptRunner::SetActListener(ActListener listener) { Acts() = std::move(listener); }

void ScriptRunner::RegisterExpectation(const std::string& kind, Command command) {
    Expectations()[kind] = std::move(command);
    // Every registration sets the same dispatcher again; it looks the kind up when run, so the
    // order in which kinds are added does not matter. Only `run` is assigned, which leaves the
    // command's replay mode as it was.
    Commands()["expect"].run = [](CommandContext& ctx) {
        if (ctx.args.empty()) return CommandResult::Error("expect needs a kind");
        auto it = Expectations().find(ctx.args.front());
        if (it == Expectations().end()) return CommandResult::Error("unknown expectation: " + ctx.args.front());
        // The expectation gets a copy without the kind: `expect text PATH T` reaches it as PATH
        // and T. Its state is moved back afterwards, so an expectation that answers Again finds it
        // at the next call.
        CommandContext inner = ctx;
        inner.args.erase(inner.args.begin());
        CommandResult result = it->second(inner);
        ctx.state = std::move(inner.state);
        return result;
    };
}

bool ScriptRunner::IsCommand(const std::string& name) { return Commands().count(name) != 0; }

bool ScriptRunner::Load(const std::string& source, std::string& error) { return Load(source, "", error); }

bool ScriptRunner::Load(const std::string& source, const std::string& file, std::string& error) {
    ParsedScript parsed = ParseScript(source);
    if (!parsed.error.empty()) {
        error = parsed.error;
        return false;
    }
    std::vector<ScriptLine> lines;
    if (!ExpandBlocks(parsed.lines, file, lines, error)) return false;
    // All names are checked before anything runs, so a misspelled command on the last line is
    // reported at once and not after minutes of play. Arguments are left to the commands, and a
    // bare `expect` becomes an error when it is reached.
    for (const ScriptLine& line : lines) {
        if (!IsCommand(line.words.front())) {
            error = WhereIs(line) + ": unknown command \"" + Excerpt(line.words.front()) + "\"";
            return false;
        }
        if (line.words.front() == "expect" && line.words.size() > 1 && !Expectations().count(line.words[1])) {
            error = WhereIs(line) + ": unknown expectation \"" + Excerpt(line.words[1]) + "\"";
            return false;
        }
    }
    // The runner changes only from here on: a load that failed above leaves the earlier script and
    // its position as they were.
    lines_ = std::move(lines);
    next_ = 0;
    inLine_ = false;
    outcome_ = Outcome::Running;
    return true;
}

bool ScriptRunner::LoadFile(const std::string& path, std::string& error) {
    std::string source, why;
    if (!ReadRegularFile(path, source, why)) {
        error = "cannot read script " + why;
        return false;
    }
    return Load(source, path, error);
}

ScriptRunner::Outcome ScriptRunner::BeforeFrame() {
    while (outcome_ == Outcome::Running) {
        if (next_ >= lines_.size()) {
            outcome_ = Outcome::Passed;
            break;
        }
        const ScriptLine& line = lines_[next_];
        // A new context is made only when a line begins. While it answers Again, inLine_ stays
        // set, and the line keeps its start times and state from frame to frame.
        if (!inLine_) {
            context_ = StartContext(line);
            inLine_ = true;
        }
        // at() cannot miss here, since Load refused every line whose command was not registered.
        CommandResult result = Call(Commands().at(line.words.front()), line.words, context_);
        context_.firstCall = false;
        switch (result.kind) {
            case CommandResult::Kind::Next:
                inLine_ = false;
                ++next_;
                // This continues the while loop, so further lines run before the same frame. The
                // plain breaks below leave only the switch; the loop then ends because the outcome
                // is no longer Running.
                continue;
            case CommandResult::Kind::NextFrame:
                inLine_ = false;
                ++next_;
                return outcome_;
            case CommandResult::Kind::Again:
                return outcome_;
            case CommandResult::Kind::Fail:
                outcome_ = Outcome::Failed;
                message_ = Describe(line, result.message);
                break;
            case CommandResult::Kind::Error:
                outcome_ = Outcome::ScriptError;
                message_ = Describe(line, result.message);
                break;
            case CommandResult::Kind::Quit:
                outcome_ = Outcome::Passed;
                break;
        }
    }
    return outcome_;
}

ScriptRunner::Outcome ScriptRunner::RunEnded() {
    // One last step, with no frame to follow: trailing expectations can still pass, while a line
    // that asks for another frame leaves the outcome Running and is turned into a failure below. A
    // line that answers NextFrame has done its part, so the line after it is the one named.
    BeforeFrame();
    if (outcome_ == Outcome::Running) {
        outcome_ = Outcome::Failed;
        // next_ is a valid index here: had it passed the last line, BeforeFrame would have
        // returned Passed, except when the last line itself just asked for a frame.
        message_ = Describe(lines_[next_], "the run ended before this line was done; it and the lines after it never ran");
    }
    return outcome_;
}

int ScriptRunner::ExitCode() const {
    switch (outcome_) {
        case Outcome::Passed: return 0;
        case Outcome::Failed: return 1;
        case Outcome::ScriptError: return 2;
        case Outcome::Running: return 0;
    }
    return 0;
}

CommandCall::CommandCall(std::vector<std::string> words) {
    // Quotes are put back only for the message; the words arrive already split and run as given.
    // They are moved after the loop because it still reads them.
    for (const std::string& word : words)
        line_.text += (line_.text.empty() ? "" : " ") + (word.find(' ') == std::string::npos ? word : '"' + word + '"');
    line_.words = std::move(words);
}

CommandResult CommandCall::Step() {
    if (line_.words.empty()) return CommandResult::Error("no command");
    auto it = Commands().find(line_.words.front());
    if (it == Commands().end()) return CommandResult::Error("unknown command \"" + line_.words.front() + "\"");
    // firstCall marks a call not yet begun. The clock therefore starts at the first Step, not at
    // construction, and the command still sees firstCall as true during that step.
    if (context_.firstCall) context_ = StartContext(line_);
    CommandResult result = Call(it->second, line_.words, context_);
    context_.firstCall = false;
    return result;
}

bool TimedOut(const CommandContext& ctx, double timeout) {
    // The larger of the two waits counts: with a timeout of 30, game time stopped after 2 s and 30
    // s gone on the unscaled clock, max(2, 30) ends the wait.
    return std::max(Time::time - ctx.startTime, Time::unscaledTime - ctx.startUnscaledTime) >= timeout;
}

std::string SecondsText(double seconds) {
    std::ostringstream text;
    text << seconds << " s";
    return text.str();
}

bool ParseNumber(const std::string& text, double& out) {
    if (text.empty()) return false;
    std::istringstream in(text);
    in >> out;
    // The whole text must be one finite number: "1.5" passes, while "1.5x" and "1.5 " leave
    // characters unread. `out` may have been overwritten even when this returns false.
    return !in.fail() && in.eof() && std::isfinite(out);
}

}  // namespace engine
