/*
 * Answers script lines with small functions that take a CommandContext and return a CommandResult.
 * The waiting commands return Again until their condition holds and measure from the start time or
 * frame in the context, so they keep no state of their own. The expectations look once: Next on a
 * match, Fail with what was seen instead, and Error when the line itself cannot be used. Scripts
 * reach these functions by name once RegisterBasicCommands has handed them to ScriptRunner.
 */
#include "engine/automation/BasicCommands.h"

#include "engine/automation/ScriptRunner.h"
#include "engine/automation/StateDump.h"
#include "engine/core/Debug.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/system/Application.h"
#include "engine/prefs/PlayerPrefs.h"

#include <filesystem>
#include <fnmatch.h>
#include <sstream>

namespace engine {
namespace {

namespace fs = std::filesystem;

CommandResult Wait(CommandContext& ctx) {
    double seconds = 0;
    if (ctx.args.size() != 1 || !ParseNumber(ctx.args[0], seconds) || seconds < 0)
        return CommandResult::Error("usage: wait SECONDS");
    // The 1e-9 absorbs rounding in the clock: ten steps of 0.1 add up to 0.9999999999999999, and
    // wait 1 still ends there instead of a frame later.
    if (Time::time - ctx.startTime + 1e-9 >= seconds) return CommandResult::Next();
    return CommandResult::Again();
}

CommandResult Frames(CommandContext& ctx) {
    double n = 0;
    // The cast drops a fraction, so 2.5 turns into 2, differs from n and is refused, while 2.0
    // passes.
    if (ctx.args.size() != 1 || !ParseNumber(ctx.args[0], n) || n < 0 || n != static_cast<int64_t>(n))
        return CommandResult::Error("usage: frames N");
    if (Time::frameCount - ctx.startFrame >= static_cast<int64_t>(n)) return CommandResult::Next();
    return CommandResult::Again();
}

CommandResult WaitScene(CommandContext& ctx) {
    double timeout = 30;
    // The second word is parsed only when there is one; otherwise the timeout stays at 30.
    if (ctx.args.empty() || ctx.args.size() > 2 || (ctx.args.size() == 2 && !ParseNumber(ctx.args[1], timeout)))
        return CommandResult::Error("usage: waitscene NAME [TIMEOUT]");
    // A misspelt name could never become the active scene, so it is refused at once rather than
    // after the whole timeout.
    if (!SceneManager::IsRegistered(ctx.args[0])) return CommandResult::Error("no scene named " + ctx.args[0]);
    // Done once the scene has run a frame, so its components have started.
    const Scene& scene = SceneManager::GetActiveScene();
    // A scene loaded at frame 100 passes from frame 102 on; frame 101 is still too early.
    if (scene.name == ctx.args[0] && Time::frameCount > scene.loadedAtFrame + 1) return CommandResult::Next();
    if (TimedOut(ctx, timeout))
        return CommandResult::Fail("scene is \"" + SceneManager::GetActiveScene().name + "\" after " + SecondsText(timeout));
    return CommandResult::Again();
}

// Int and string are tried first, which leaves float for the final std::get; that call would throw
// for another type. The stream prints six significant digits, so 0.1f reads 0.1.
std::string PrefAsText(const PrefValue& v) {
    if (auto* i = std::get_if<int>(&v)) return std::to_string(*i);
    if (auto* s = std::get_if<std::string>(&v)) return *s;
    std::ostringstream text;
    text << std::get<float>(v);
    return text.str();
}

CommandResult ExpectPref(CommandContext& ctx) {
    if (ctx.args.size() != 2) return CommandResult::Error("usage: expect pref KEY VALUE");
    for (const PrefEntry& e : PlayerPrefs::Keys()) {
        if (e.key != ctx.args[0]) continue;
        const std::string seen = PrefAsText(e.value);
        if (seen == ctx.args[1]) return CommandResult::Next();
        double a = 0, b = 0;
        // A float may also match by value, since its text is only one spelling of it: a saved 0.5
        // reads "0.5" and still matches 0.50. Ints and strings must match as text, so an int 1
        // does not match 1.0.
        if (std::holds_alternative<float>(e.value) && ParseNumber(ctx.args[1], b) && ParseNumber(seen, a) &&
            std::abs(a - b) < 1e-4)
            return CommandResult::Next();
        return CommandResult::Fail("pref " + e.key + " is \"" + seen + "\"");
    }
    return CommandResult::Fail("pref " + ctx.args[0] + " is not saved");
}

CommandResult ExpectFlag(CommandContext& ctx) {
    if (ctx.args.size() != 2) return CommandResult::Error("usage: expect flag NAME VALUE");
    for (const auto& [name, value] : StateDump::ReadFlags()) {
        if (name != ctx.args[0]) continue;
        if (value == ctx.args[1]) return CommandResult::Next();
        return CommandResult::Fail("flag " + name + " is " + value);
    }
    // An unknown flag is an Error, unlike an unsaved pref, which is a Fail.
    return CommandResult::Error("no flag named " + ctx.args[0]);
}

CommandResult ExpectScene(CommandContext& ctx) {
    if (ctx.args.size() != 1) return CommandResult::Error("usage: expect scene NAME");
    const std::string& seen = SceneManager::GetActiveScene().name;
    if (seen == ctx.args[0]) return CommandResult::Next();
    return CommandResult::Fail("scene is \"" + seen + "\"");
}

CommandResult ExpectLog(CommandContext& ctx) {
    if (ctx.args.size() != 1) return CommandResult::Error("usage: expect log \"SUBSTRING\"");
    if (Debug::Contains(ctx.args[0])) return CommandResult::Next();
    return CommandResult::Fail("no logged line contains \"" + ctx.args[0] + "\"");
}

CommandResult ExpectFile(CommandContext& ctx) {
    double count = -1;
    if (ctx.args.empty() || ctx.args.size() > 2 || (ctx.args.size() == 2 && !ParseNumber(ctx.args[1], count)))
        return CommandResult::Error("usage: expect file GLOB [COUNT]");
    const fs::path root = Application::persistentDataPath();
    std::vector<std::string> found;
    std::error_code ec;
    // The error_code forms report trouble through ec instead of throwing. If the root cannot be
    // opened, the loop does not run and the count stays 0.
    for (fs::recursive_directory_iterator it(root, fs::directory_options::skip_permission_denied, ec), end;
         !ec && it != end; it.increment(ec)) {
        if (!it->is_regular_file(ec)) continue;
        const std::string relative = fs::relative(it->path(), root, ec).generic_string();
        if (fnmatch(ctx.args[0].c_str(), relative.c_str(), FNM_PATHNAME) == 0) found.push_back(relative);
    }
    // Without COUNT the value stays -1 and one match is enough. A COUNT of 0 passes only when
    // nothing was found.
    const bool holds = count < 0 ? !found.empty() : found.size() == static_cast<size_t>(count);
    if (holds) return CommandResult::Next();
    std::string seen = std::to_string(found.size()) + " files match";
    for (const std::string& f : found) seen += "\n    " + f;
    return CommandResult::Fail(seen);
}

CommandResult Dump(CommandContext& ctx) {
    if (ctx.args.size() != 1) return CommandResult::Error("usage: dump FILE.json");
    std::string error;
    if (!StateDump::Write(ctx.args[0], error)) return CommandResult::Error(error);
    return CommandResult::Next();
}

CommandResult Quit(CommandContext& ctx) {
    if (!ctx.args.empty()) return CommandResult::Error("usage: quit");
    return {CommandResult::Kind::Quit, {}};
}

}  // namespace

// An expectation is registered under the word that follows expect, so "pref" serves expect pref
// KEY VALUE. Scripts use these exact spellings, and renaming one breaks them.
void RegisterBasicCommands() {
    ScriptRunner::RegisterCommand("wait", Wait);
    ScriptRunner::RegisterCommand("frames", Frames);
    ScriptRunner::RegisterCommand("waitscene", WaitScene);
    ScriptRunner::RegisterCommand("dump", Dump);
    ScriptRunner::RegisterCommand("quit", Quit);
    ScriptRunner::RegisterExpectation("pref", ExpectPref);
    ScriptRunner::RegisterExpectation("flag", ExpectFlag);
    ScriptRunner::RegisterExpectation("scene", ExpectScene);
    ScriptRunner::RegisterExpectation("log", ExpectLog);
    ScriptRunner::RegisterExpectation("file", ExpectFile);
}

}  // namespace engine
