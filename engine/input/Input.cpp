// Input: fed events queue up between frames; BeginFrame turns them into the frame's state.
#include "engine/input/Input.h"

#include "engine/core/Debug.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <limits>
#include <map>

namespace engine {
namespace {

struct KeyState {
    bool held = false;
    bool down = false;  // pressed in this frame
    bool up = false;    // released in this frame
    // Fixed steps begun before the last press and release: the step after each sees its edge.
    int64_t stepsBeforeDown = -1;
    int64_t stepsBeforeUp = -1;
    bool swallowed = false;  // pressed or held while the clock stood still; unheard until let go
};

// Inside a fixed step an edge holds for the first step after it, whichever frame that step
// comes in; outside, for the frame after it.
bool EdgeNow(bool inFrame, int64_t stepsBefore) {
    return Time::inFixedTimeStep ? Time::fixedStepCount == stepsBefore + 1 : inFrame;
}

// No fixed step comes after this one: an edge marked with it is heard by none.
constexpr int64_t kNoStep = std::numeric_limits<int64_t>::min();

// The phone's back key belongs to the screens (it leaves the pause screen), not to the game.
constexpr std::string_view kBackKey = "escape";

bool Heard(const KeyState* k) { return k && !k->swallowed; }

struct PointerState {
    glm::vec2 position{0};
    glm::vec2 previousPosition{0};  // at the start of this frame
    bool held = false;
    bool down = false;
    bool up = false;
};

// What the feeders last said about a pointer, to tell presses, releases and moves apart.
struct FedPointer {
    glm::vec2 position{0};
    bool down = false;
};

struct State {
    std::map<std::string, KeyState, std::less<>> keys;
    std::vector<std::pair<std::string, bool>> pendingKeys;

    std::map<int, PointerState> pointers;
    std::map<int, FedPointer> fedPointers;
    std::vector<PointerEvent> pendingPointer;
    std::vector<PointerEvent> framePointer;

    std::string pendingText;
    std::string frameText;

    std::optional<glm::vec2> heldAxes;

    std::map<std::string, float, std::less<>> axes;
    std::vector<std::pair<std::string, float>> pendingAxes;
};

// Gamepad buttons that stand for keyboard keys: {button, key}. Kept across Reset: the game binds
// them once when it starts.
std::vector<std::pair<std::string, std::string>>& Bindings() {
    static std::vector<std::pair<std::string, std::string>> bindings;
    return bindings;
}

// The back key, or a button bound to it: it must be heard on the pause screen to resume.
bool IsBackKey(std::string_view name) {
    if (name == kBackKey) return true;
    return std::any_of(Bindings().begin(), Bindings().end(),
                       [&](const auto& binding) { return binding.first == name && binding.second == kBackKey; });
}

InputFeedListener*& Listener() {
    static InputFeedListener* listener = nullptr;
    return listener;
}

State& S() {
    static State state;
    return state;
}

std::string Lower(std::string_view name) {
    std::string out(name);
    std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return std::tolower(c); });
    return out;
}

// Calls `use` with `name` in lower case. The game reads its keys by their lower-case names every
// frame, so those are passed on as they are: reading a key costs no allocation.
template <typename Use>
auto InLowerCase(std::string_view name, Use use) {
    if (std::none_of(name.begin(), name.end(), [](unsigned char c) { return std::isupper(c); })) return use(name);
    const std::string lower = Lower(name);
    return use(std::string_view(lower));
}

const KeyState* FindKey(std::string_view name) {
    const auto& keys = S().keys;
    auto it = keys.find(name);
    return it == keys.end() ? nullptr : &it->second;
}

// Whether `test` holds for the key or for any button bound to it.
template <typename Test>
bool KeyOrBinding(std::string_view name, Test test) {
    return InLowerCase(name, [&](std::string_view key) {
        if (const KeyState* k = FindKey(key); Heard(k) && test(*k)) return true;
        for (const auto& [button, bound] : Bindings())
            if (bound == key)
                if (const KeyState* k = FindKey(button); Heard(k) && test(*k)) return true;
        return false;
    });
}

constexpr std::array kNamedKeys = {
    "escape", "space", "return", "backspace", "tab", "delete", "insert", "home", "end",
    "page up", "page down", "up", "down", "left", "right", "left shift", "right shift",
    "left ctrl", "right ctrl", "left alt", "right alt", "-", "=", "[", "]", "\\", ";", "'", ",",
    ".", "/", "`",
    "gamepad a", "gamepad b", "gamepad x", "gamepad y", "gamepad start", "gamepad back",
    "gamepad left shoulder", "gamepad right shoulder", "gamepad dpad up", "gamepad dpad down",
    "gamepad dpad left", "gamepad dpad right", "gamepad left stick", "gamepad right stick"};

constexpr std::array kAxisNames = {"gamepad left x", "gamepad left y", "gamepad right x", "gamepad right y",
                                   "gamepad left trigger", "gamepad right trigger"};

}  // namespace

bool Input::IsKeyName(std::string_view name) {
    const std::string key = Lower(name);
    if (key.size() == 1 && std::isalnum(static_cast<unsigned char>(key[0]))) return true;
    if (key.size() >= 2 && key.size() <= 3 && key[0] == 'f') {
        const std::string digits = key.substr(1);
        if (std::all_of(digits.begin(), digits.end(), [](unsigned char c) { return std::isdigit(c); })) {
            const int n = std::stoi(digits);
            return n >= 1 && n <= 12;
        }
    }
    return std::find(kNamedKeys.begin(), kNamedKeys.end(), key) != kNamedKeys.end();
}

bool Input::GetKey(std::string_view name) {
    return KeyOrBinding(name, [](const KeyState& k) { return k.held || EdgeNow(k.down, k.stepsBeforeDown); });
}

bool Input::GetKeyDown(std::string_view name) {
    return KeyOrBinding(name, [](const KeyState& k) { return EdgeNow(k.down, k.stepsBeforeDown); });
}

bool Input::GetKeyUp(std::string_view name) {
    return KeyOrBinding(name, [](const KeyState& k) { return EdgeNow(k.up, k.stepsBeforeUp); });
}

float Input::GetAxis(std::string_view name) {
    return InLowerCase(name, [](std::string_view axis) {
        auto it = S().axes.find(axis);
        return it == S().axes.end() ? 0.0f : it->second;
    });
}

bool Input::IsAxisName(std::string_view name) {
    return std::find(kAxisNames.begin(), kAxisNames.end(), Lower(name)) != kAxisNames.end();
}

void Input::FeedAxis(std::string_view name, float value) {
    if (!IsAxisName(name) || !std::isfinite(value)) {
        Debug::LogWarning("Input: unknown axis \"" + std::string(name) + "\" or value ignored");
        return;
    }
    std::string axis = Lower(name);
    value = std::clamp(value, -1.0f, 1.0f);
    if (InputFeedListener* listener = Listener()) listener->OnAxisFed(axis, value);
    S().pendingAxes.emplace_back(std::move(axis), value);
}

void Input::BindKey(std::string_view button, std::string_view key) {
    if (!IsKeyName(button) || !IsKeyName(key)) {
        Debug::LogWarning("Input: cannot bind \"" + std::string(button) + "\" to \"" + std::string(key) + "\"");
        return;
    }
    std::pair<std::string, std::string> binding{Lower(button), Lower(key)};
    if (std::find(Bindings().begin(), Bindings().end(), binding) == Bindings().end()) Bindings().push_back(binding);
}

bool Input::anyKey() {
    for (const auto& [name, k] : S().keys)
        if (Heard(&k) && (k.held || k.down)) return true;
    return false;
}

bool Input::anyKeyDown() {
    for (const auto& [name, k] : S().keys)
        if (Heard(&k) && k.down) return true;
    return false;
}

glm::vec2 Input::pointerPosition() {
    auto it = S().pointers.find(0);
    return it == S().pointers.end() ? glm::vec2(0) : it->second.position;
}

bool Input::GetPointer() {
    auto it = S().pointers.find(0);
    return it != S().pointers.end() && it->second.held;
}

bool Input::GetPointerDown() {
    auto it = S().pointers.find(0);
    return it != S().pointers.end() && it->second.down;
}

bool Input::GetPointerUp() {
    auto it = S().pointers.find(0);
    return it != S().pointers.end() && it->second.up;
}

int Input::touchCount() {
    int count = 0;
    for (const auto& [id, p] : S().pointers)
        if (p.held || p.up) ++count;
    return count;
}

Touch Input::GetTouch(int index) {
    int i = 0;
    for (const auto& [id, p] : S().pointers) {
        if (!p.held && !p.up) continue;
        if (i++ != index) continue;
        Touch t;
        t.fingerId = id;
        t.position = p.position;
        t.deltaPosition = p.position - p.previousPosition;
        if (p.down) t.phase = TouchPhase::Began;
        else if (p.up) t.phase = TouchPhase::Ended;
        else if (t.deltaPosition != glm::vec2(0)) t.phase = TouchPhase::Moved;
        else t.phase = TouchPhase::Stationary;
        return t;
    }
    Debug::LogError("Input::GetTouch(" + std::to_string(index) + "): there are " +
                    std::to_string(touchCount()) + " touches this frame");
    return Touch{};
}

const std::string& Input::inputString() { return S().frameText; }

const std::vector<PointerEvent>& Input::pointerEvents() { return S().framePointer; }

void Input::FeedKey(std::string_view name, bool down) {
    if (!IsKeyName(name)) {
        Debug::LogWarning("Input: unknown key name \"" + std::string(name) + "\" ignored");
        return;
    }
    std::string key = Lower(name);
    if (InputFeedListener* listener = Listener()) listener->OnKeyFed(key, down);
    // Typing keys reach text fields in order with the characters; repeats delete again.
    if (down && key == "backspace") S().pendingText += '\b';
    if (down && key == "return") S().pendingText += '\n';
    if (down && key == "tab") S().pendingText += '\t';
    S().pendingKeys.emplace_back(std::move(key), down);
}

void Input::FeedPointer(glm::vec2 position, bool down, int pointerId) {
    auto [it, fresh] = S().fedPointers.try_emplace(pointerId);
    FedPointer& fed = it->second;
    PointerEvent event;
    event.pointerId = pointerId;
    event.position = position;
    if (down != fed.down) event.kind = down ? PointerEvent::Kind::Down : PointerEvent::Kind::Up;
    else if (fresh || position != fed.position) event.kind = PointerEvent::Kind::Move;
    else return;
    if (InputFeedListener* listener = Listener()) listener->OnPointerFed(position, down, pointerId);
    fed.position = position;
    fed.down = down;
    S().pendingPointer.push_back(event);
}

void Input::FeedText(std::string_view utf8) {
    if (utf8.empty()) return;
    if (InputFeedListener* listener = Listener()) listener->OnTextFed(utf8);
    S().pendingText += utf8;
}

void Input::FeedHeldAxes(std::optional<glm::vec2> axes) {
    if (axes) axes = glm::clamp(*axes, glm::vec2(-1.0f), glm::vec2(1.0f));
    if (axes == S().heldAxes) return;
    if (InputFeedListener* listener = Listener()) listener->OnHeldAxesFed(axes);
    S().heldAxes = axes;
}

std::optional<glm::vec2> Input::heldAxes() { return S().heldAxes; }

void Input::SetFeedListener(InputFeedListener* listener) { Listener() = listener; }

void Input::BeginFrame() {
    State& s = S();
    for (auto& [name, k] : s.keys) {
        k.down = k.up = false;
        // Its release, unheard too, came last frame: from now on it is an ordinary key again, and
        // the edges it made stay unheard by the fixed steps still to come.
        if (k.swallowed && !k.held) {
            k.swallowed = false;
            k.stepsBeforeDown = k.stepsBeforeUp = kNoStep;
        }
    }
    for (auto& [name, down] : s.pendingKeys) {
        KeyState& k = s.keys[name];
        if (down && !k.held) {
            k.down = true;
            k.stepsBeforeDown = Time::fixedStepCount;
        }
        if (!down && k.held) {
            k.up = true;
            k.stepsBeforeUp = Time::fixedStepCount;
        }
        k.held = down;
    }
    s.pendingKeys.clear();
    // While the clock stands still (the pause screen, an advert) the keys reach nobody, and what
    // was pressed or held then stays unheard until it is let go: F pressed on the pause screen
    // acts neither there nor once the game resumes.
    if (Time::timeScale == 0.0f)
        for (auto& [name, k] : s.keys)
            if ((k.held || k.down) && !IsBackKey(name)) k.swallowed = true;
    for (auto& [name, value] : s.pendingAxes) s.axes[name] = value;
    s.pendingAxes.clear();

    // Fingers lifted last frame are gone; the mouse stays where it was.
    std::erase_if(s.pointers, [](const auto& entry) { return entry.first != 0 && entry.second.up; });
    for (auto& [id, p] : s.pointers) {
        p.down = p.up = false;
        p.previousPosition = p.position;
    }
    for (const PointerEvent& e : s.pendingPointer) {
        auto [it, fresh] = s.pointers.try_emplace(e.pointerId);
        PointerState& p = it->second;
        if (fresh) p.previousPosition = e.position;
        p.position = e.position;
        if (e.kind == PointerEvent::Kind::Down) {
            p.held = true;
            p.down = true;
        } else if (e.kind == PointerEvent::Kind::Up) {
            p.held = false;
            p.up = true;
        }
    }
    // Swapped rather than moved, so both lists keep their storage from frame to frame.
    s.framePointer.swap(s.pendingPointer);
    s.pendingPointer.clear();

    s.frameText = std::move(s.pendingText);
    s.pendingText.clear();
}

void Input::Reset() { S() = State{}; }

}  // namespace engine
