/*
 * Gives scripts the commands to work and check the user interface. Pointer, touch, key and axis
 * commands feed Input and let a frame pass so that the game can react; type, slider and toggle
 * find the control and set it directly. The expect functions only look and answer at once, while
 * waitactive asks again frame after frame. RegisterUiCommands puts them all in ScriptRunner's
 * tables and lends StateDump the text reader that ExpectText uses too.
 */
#include "engine/automation/UiCommands.h"

#include "engine/automation/ObjectLookup.h"
#include "engine/automation/ScriptRunner.h"
#include "engine/automation/StateDump.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GamepadNavigation.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

#include <optional>

namespace engine {
namespace {

// The centre of a control a player can reach, or a failure saying why not.
bool ControlCentre(const std::string& path, glm::vec2& centre, CommandResult& failure) {
    // Exactly one of the two outputs is filled: `centre` on true, `failure` on false. Callers
    // return the failure as it is, so an object that cannot be found fails the script (exit 1) and
    // does not count as a script error (exit 2).
    std::string why;
    GameObject* target = LookupObject(path, LookupRule::ActiveOnly, why);
    if (!target) {
        failure = CommandResult::Fail(why);
        return false;
    }
    auto at = EventSystem::ScreenCenterOf(target);
    if (!at) {
        failure = CommandResult::Fail(path + " is not on an active canvas");
        return false;
    }
    centre = *at;
    return true;
}

// Shared by click, press and release, which differ only in the flags. A click feeds down and up
// before the same frame. The path is looked up at each call, so a press on one control and a
// release on another feed two different positions.
CommandResult Pointer(CommandContext& ctx, bool down, bool up, const char* usage) {
    if (ctx.args.size() != 1) return CommandResult::Error(usage);
    glm::vec2 centre;
    CommandResult failure;
    if (!ControlCentre(ctx.args[0], centre, failure)) return failure;
    if (down) Input::FeedPointer(centre, true);
    if (up) Input::FeedPointer(centre, false);
    return CommandResult::AfterFrame();
}

CommandResult Click(CommandContext& ctx) { return Pointer(ctx, true, true, "usage: click PATH"); }
CommandResult Press(CommandContext& ctx) { return Pointer(ctx, true, false, "usage: press PATH"); }
CommandResult Release(CommandContext& ctx) { return Pointer(ctx, false, true, "usage: release PATH"); }

// Where finger `finger` rests now, if it is down.
std::optional<glm::vec2> FingerDown(int finger) {
    for (int i = 0; i < Input::touchCount(); ++i) {
        const Touch touch = Input::GetTouch(i);
        // A lifted finger can still be listed with the phase Ended; it must not count as down, or
        // a new `touch down` would be refused.
        if (touch.fingerId == finger && touch.phase != TouchPhase::Ended) return touch.position;
    }
    return std::nullopt;
}

// Fingers beside the mouse, each down from its touch until it lifts, so a script holds two
// controls at once: touch down|move N PATH [DX DY], touch up N.
CommandResult TouchCommand(CommandContext& ctx) {
    constexpr const char* kUsage = "usage: touch down|move FINGER PATH [DX DY] | touch up FINGER (FINGER 1..9)";
    const std::vector<std::string>& a = ctx.args;
    double finger = 0;
    // The length is tested first because a[1] is read next. Comparing with the truncated value
    // refuses fractions: 2.5 is not 2.
    if (a.size() < 2 || !ParseNumber(a[1], finger) || finger != static_cast<int>(finger) || finger < 1 || finger > 9)
        return CommandResult::Error(kUsage);
    const int id = static_cast<int>(finger);
    const std::string name = "finger " + std::to_string(id);
    // Read once, before anything is fed: it decides below whether the action fits the finger's
    // state, and tells `up` where to lift.
    const std::optional<glm::vec2> resting = FingerDown(id);
    if (a[0] == "up") {
        if (a.size() != 2) return CommandResult::Error(kUsage);
        if (!resting) return CommandResult::Fail(name + " is not down");
        // Lifting takes no path; the finger goes up where it rests, so the lift itself brings no
        // movement.
        Input::FeedPointer(*resting, false, id);
        return CommandResult::AfterFrame();
    }
    // Kept in double because ParseNumber writes doubles. The offset comes whole or not at all: 3
    // or 5 arguments pass, 4 gives the usage message.
    glm::dvec2 offset{0};
    if ((a[0] != "down" && a[0] != "move") || (a.size() != 3 && a.size() != 5) ||
        (a.size() == 5 && (!ParseNumber(a[3], offset.x) || !ParseNumber(a[4], offset.y))))
        return CommandResult::Error(kUsage);
    // Down and move feed the same thing in the end, a pointer that is down at a position; these
    // two checks are what tells them apart.
    if (a[0] == "down" && resting) return CommandResult::Fail(name + " is already down");
    if (a[0] == "move" && !resting) return CommandResult::Fail(name + " is not down");
    glm::vec2 centre;
    CommandResult failure;
    if (!ControlCentre(a[2], centre, failure)) return failure;
    // The offset counts from the control's centre: a centre of (100, 50) with `20 -10` touches
    // (120, 40).
    Input::FeedPointer(centre + glm::vec2(offset), true, id);
    return CommandResult::AfterFrame();
}

CommandResult Key(CommandContext& ctx) {
    if (ctx.args.size() != 2) return CommandResult::Error("usage: key down|up|tap KEY");
    const std::string& action = ctx.args[0];
    const std::string& key = ctx.args[1];
    // An unknown name is a mistake in the script, so it is an Error and not a Fail.
    if (!Input::IsKeyName(key)) return CommandResult::Error("unknown key " + key);
    if (action == "down") Input::FeedKey(key, true);
    else if (action == "up") Input::FeedKey(key, false);
    else if (action == "tap") {
        // Both changes are fed before one frame. A plain `down` has no such partner: the script
        // has to send the `up` itself.
        Input::FeedKey(key, true);
        Input::FeedKey(key, false);
    } else {
        return CommandResult::Error("usage: key down|up|tap KEY");
    }
    return CommandResult::AfterFrame();
}

CommandResult Axis(CommandContext& ctx) {
    double value = 0;
    // Both ends of the range are allowed. ParseNumber has already refused infinities and NaN,
    // which a range check alone would not do for NaN.
    if (ctx.args.size() != 2 || !ParseNumber(ctx.args[1], value) || value < -1 || value > 1)
        return CommandResult::Error("usage: axis AXIS VALUE (VALUE from -1 to 1)");
    if (!Input::IsAxisName(ctx.args[0])) return CommandResult::Error("unknown axis " + ctx.args[0]);
    Input::FeedAxis(ctx.args[0], static_cast<float>(value));
    return CommandResult::AfterFrame();
}

// Finds an active object and its component of type T. A null result means `failure` is filled in,
// either because the object was not found or because it has no such component; `kind` is worded to
// end the sentence "PATH is not ...".
template <class T>
T* ControlOf(const std::string& path, const char* kind, CommandResult& failure) {
    std::string why;
    GameObject* target = LookupObject(path, LookupRule::ActiveOnly, why);
    if (!target) {
        failure = CommandResult::Fail(why);
        return nullptr;
    }
    T* control = target->GetComponent<T>();
    if (!control) failure = CommandResult::Fail(path + " is not " + kind);
    return control;
}

CommandResult Type(CommandContext& ctx) {
    if (ctx.args.size() != 2) return CommandResult::Error("usage: type PATH \"TEXT\"");
    CommandResult failure;
    auto* field = ControlOf<InputField>(ctx.args[0], "an input field", failure);
    if (!field) return failure;
    // The field itself decides whether it takes the text; a refusal is reported as not
    // interactable.
    if (!field->SetTextFromAutomation(ctx.args[1])) return CommandResult::Fail(ctx.args[0] + " is not interactable");
    return CommandResult::AfterFrame();
}

CommandResult SliderCommand(CommandContext& ctx) {
    double value = 0;
    if (ctx.args.size() != 2 || !ParseNumber(ctx.args[1], value)) return CommandResult::Error("usage: slider PATH VALUE");
    CommandResult failure;
    auto* slider = ControlOf<Slider>(ctx.args[0], "a slider", failure);
    if (!slider) return failure;
    // Asked here because the value is set directly and not by a click: without this check a script
    // could move a slider that a player cannot.
    if (!slider->IsInteractable()) return CommandResult::Fail(ctx.args[0] + " is not interactable");
    slider->SetValue(static_cast<float>(value));
    return CommandResult::AfterFrame();
}

CommandResult ToggleCommand(CommandContext& ctx) {
    if (ctx.args.size() != 2 || (ctx.args[1] != "on" && ctx.args[1] != "off"))
        return CommandResult::Error("usage: toggle PATH on|off");
    CommandResult failure;
    auto* toggle = ControlOf<Toggle>(ctx.args[0], "a toggle", failure);
    if (!toggle) return failure;
    if (!toggle->IsInteractable()) return CommandResult::Fail(ctx.args[0] + " is not interactable");
    // The argument is the state wanted, not a flip, so `toggle PATH on` twice in a row asks for on
    // both times.
    toggle->SetIsOn(ctx.args[1] == "on");
    return CommandResult::AfterFrame();
}

CommandResult WaitActive(CommandContext& ctx) {
    // Stays 30 seconds unless a second argument replaces it. As this runs anew on every call, the
    // argument is read again each time, while the start of the wait is kept in the context.
    double timeout = 30;
    if (ctx.args.empty() || ctx.args.size() > 2 || (ctx.args.size() == 2 && !ParseNumber(ctx.args[1], timeout)))
        return CommandResult::Error("usage: waitactive PATH [TIMEOUT]");
    std::string why;
    // The lookup also finds inactive objects, hence the extra test. Success is tested before the
    // timeout, so an object that turns active just as time runs out still passes, and a timeout of
    // 0 makes this a single check.
    if (GameObject* g = LookupObject(ctx.args[0], LookupRule::AnyPreferActive, why); g && g->activeInHierarchy())
        return CommandResult::Next();
    if (TimedOut(ctx, timeout))
        return CommandResult::Fail(ctx.args[0] + " not active after " + SecondsText(timeout) +
                                   (why.empty() ? "" : ": " + why));
    return CommandResult::Again();
}

// Callers check the argument count first, since args[0] is read here. Inactive objects are found
// as well; `expect inactive` could not work otherwise.
GameObject* ExpectTarget(CommandContext& ctx, CommandResult& failure) {
    std::string why;
    GameObject* g = LookupObject(ctx.args[0], LookupRule::AnyPreferActive, why);
    if (!g) failure = CommandResult::Fail(why);
    return g;
}

// Decides at the first call and never answers Again; a script that must wait puts `waitactive`
// before it. An object that does not exist fails both forms, so `inactive` does not mean missing.
CommandResult ExpectActive(CommandContext& ctx, bool wanted) {
    if (ctx.args.size() != 1) return CommandResult::Error("usage: expect active|inactive PATH");
    CommandResult failure;
    GameObject* g = ExpectTarget(ctx, failure);
    if (!g) return failure;
    if (g->activeInHierarchy() == wanted) return CommandResult::Next();
    return CommandResult::Fail(g->Path() + (wanted ? " is inactive" : " is active"));
}

CommandResult ExpectText(CommandContext& ctx) {
    if (ctx.args.size() != 2) return CommandResult::Error("usage: expect text PATH \"TEXT\"");
    CommandResult failure;
    GameObject* g = ExpectTarget(ctx, failure);
    if (!g) return failure;
    auto seen = StateDump::ReadText(*g);
    // No text at all is a different failure from the wrong text: an empty label can match "", an
    // object without text cannot.
    if (!seen) return CommandResult::Fail(g->Path() + " shows no text");
    if (*seen == ctx.args[1]) return CommandResult::Next();
    return CommandResult::Fail(g->Path() + " shows \"" + *seen + "\"");
}

CommandResult ExpectInteractable(CommandContext& ctx, bool wanted) {
    if (ctx.args.size() != 1) return CommandResult::Error("usage: expect interactable|notinteractable PATH");
    CommandResult failure;
    GameObject* g = ExpectTarget(ctx, failure);
    if (!g) return failure;
    auto* control = g->GetComponent<Selectable>();
    if (!control) return CommandResult::Fail(g->Path() + " is not a control");
    // This compares the control's own `interactable` field, whereas slider and toggle ask
    // IsInteractable().
    if (control->interactable == wanted) return CommandResult::Next();
    return CommandResult::Fail(g->Path() + (wanted ? " is not interactable" : " is interactable"));
}

CommandResult ExpectFocused(CommandContext& ctx) {
    if (ctx.args.size() != 1) return CommandResult::Error("usage: expect focused PATH");
    CommandResult failure;
    GameObject* g = ExpectTarget(ctx, failure);
    if (!g) return failure;
    const Selectable* focused = GamepadNavigation::focused();
    // Objects are compared by identity, not by path, so another object with an equal path does not
    // pass. On failure the message names what holds the focus instead, if anything does.
    if (focused && focused->gameObject() == g) return CommandResult::Next();
    return CommandResult::Fail(focused ? g->Path() + " is not focused: " + focused->gameObject()->Path() + " is"
                                       : g->Path() + " is not focused: nothing is");
}

std::optional<std::string> ShownText(const GameObject& g) {
    // The input field is asked first, so an object that has both components reports what was typed
    // into it.
    if (auto* field = g.GetComponent<InputField>()) return field->text();
    if (auto* text = g.GetComponent<Text>()) return text->text;
    return std::nullopt;
}

}  // namespace

// Call this before loading a script that uses these names, as Load refuses unknown ones. Calling
// it again just replaces the entries with the same functions.
void RegisterUiCommands() {
    ScriptRunner::RegisterCommand("click", Click);
    ScriptRunner::RegisterCommand("press", Press);
    ScriptRunner::RegisterCommand("release", Release);
    ScriptRunner::RegisterCommand("touch", TouchCommand);
    ScriptRunner::RegisterCommand("key", Key);
    ScriptRunner::RegisterCommand("axis", Axis);
    ScriptRunner::RegisterCommand("type", Type, ScriptRunner::Replay::RunAgain);
    ScriptRunner::RegisterCommand("slider", SliderCommand, ScriptRunner::Replay::RunAgain);
    ScriptRunner::RegisterCommand("toggle", ToggleCommand, ScriptRunner::Replay::RunAgain);
    ScriptRunner::RegisterCommand("waitactive", WaitActive);
    // One function serves each pair of opposites; the small lambdas fix the `wanted` value, since
    // the table stores functions that take only the context.
    ScriptRunner::RegisterExpectation("active", [](CommandContext& c) { return ExpectActive(c, true); });
    ScriptRunner::RegisterExpectation("inactive", [](CommandContext& c) { return ExpectActive(c, false); });
    ScriptRunner::RegisterExpectation("text", ExpectText);
    ScriptRunner::RegisterExpectation("focused", ExpectFocused);
    ScriptRunner::RegisterExpectation("interactable", [](CommandContext& c) { return ExpectInteractable(c, true); });
    ScriptRunner::RegisterExpectation("notinteractable", [](CommandContext& c) { return ExpectInteractable(c, false); });
    // Without this reader, `expect text` would fail on every object and dumps would carry no
    // "text" keys.
    StateDump::SetTextReader(ShownText);
}

}  // namespace engine
