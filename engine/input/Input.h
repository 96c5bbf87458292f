// Input: keyboard, pointer and typed text as the game reads them during one frame.
//
// Everything arrives through the Feed calls, from the platform's window events or from the
// automation alike, and becomes this frame's state at BeginFrame (run first in every frame, the
// frame's input system). An edge (GetKeyDown, GetKeyUp, GetPointerDown,
// GetPointerUp) holds for exactly the frame after its event. A key pressed and released before the
// same frame reports both edges in that frame and reads as held in it, so no tap is lost however
// short. Read inside a fixed step (FixedUpdate, trigger callbacks), a key's edges hold for the
// first fixed step after them instead, and a tap reads as held in that step: a frame may run no
// fixed step or several, and each press still reaches the physics code exactly once.
//
// While the time scale is 0 (the pause screen, an advert) the game takes no keys: GetKey, GetKeyDown,
// GetKeyUp and anyKey read every key as up, and a key pressed or held meanwhile reads as up until it
// has been let go, also after the time runs again. Only "escape", the phone's back key, still reads:
// the screens answer it. Pointers and typing go on (the UI of the pause panel and the advert take
// them).
//
// Keys are named in lower case: "a".."z", "0".."9", "escape", "space", "return", "backspace",
// "tab", "up", "down", "left", "right", "left shift", "right shift", "left ctrl", "right ctrl",
// "f1".."f12". Names are matched case-insensitively. A gamepad's buttons are keys too:
// "gamepad a", "gamepad b", "gamepad x", "gamepad y" (the face buttons, bottom, right, left, top),
// "gamepad start", "gamepad back", "gamepad left shoulder", "gamepad right shoulder",
// "gamepad dpad up|down|left|right", "gamepad left stick", "gamepad right stick" (pressed in).
// Its sticks and triggers are axes: "gamepad left x|y", "gamepad right x|y" (-1..1, y up
// positive, the dead zone already taken out) and "gamepad left trigger", "gamepad right trigger"
// (0..1). A button may also stand for a keyboard key (BindKey), so F and the board button are one.
//
// The mouse counts as pointer 0 and as one touch; fingers are further pointer ids.
#pragma once

#include "engine/input/InputFeedListener.h"
#include "engine/input/PointerEvent.h"
#include "engine/input/Touch.h"

#include <glm/glm.hpp>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Input {
public:
    // --- Reading (valid for the current frame) ---------------------------------------------
    static bool GetKey(std::string_view name);
    static bool GetKeyDown(std::string_view name);
    static bool GetKeyUp(std::string_view name);
    // A gamepad axis now (0 for none or unknown names).
    static float GetAxis(std::string_view name);
    static bool anyKey();
    static bool anyKeyDown();

    // Pointer 0 (the mouse): position in screen pixels, origin bottom-left.
    static glm::vec2 pointerPosition();
    static bool GetPointer();
    static bool GetPointerDown();
    static bool GetPointerUp();

    // Pointers held this frame, plus those released in it (phase Ended), in pointer-id order.
    static int touchCount();
    static Touch GetTouch(int index);  // index outside 0..touchCount()-1 logs an error

    // UTF-8 text typed this frame. A fed "backspace" press adds '\b', a "return" press '\n' and a
    // "tab" press '\t', in the order they were fed, so an input field can replay the typing exactly.
    static const std::string& inputString();

    // This frame's pointer changes in the order they were fed.
    static const std::vector<PointerEvent>& pointerEvents();

    // --- Feeding (platform and automation) --------------------------------------------------
    // Unknown key names are refused with a log line (see IsKeyName).
    static void FeedKey(std::string_view name, bool down);
    // The pointer is at `position` and pressed or not; a change of `down` is a press or release.
    static void FeedPointer(glm::vec2 position, bool down, int pointerId = 0);
    static void FeedText(std::string_view utf8);
    // An axis's value from now on (a stick moved, a trigger pulled); unknown names are refused.
    static void FeedAxis(std::string_view name, float value);
    static bool IsAxisName(std::string_view name);
    // Makes `button` (a gamepad key) read as `key` too: GetKey("f") holds while either is held,
    // and each press of either is a press of "f". One key may have several buttons.
    static void BindKey(std::string_view button, std::string_view key);
    // Movement axes (x sideways, y forward, each -1..1) that a script holds as a thumb would hold
    // a stick, until fed again or cleared with nullopt. Unlike the other feeds this one holds from
    // the moment it is fed, so the command that sets it sees its own hand at once.
    static void FeedHeldAxes(std::optional<glm::vec2> axes);
    static std::optional<glm::vec2> heldAxes();

    static bool IsKeyName(std::string_view name);

    // Tells `listener` of every feed above, in the order they come (the run's recorder); null
    // stops telling. The listener must outlive its registration.
    static void SetFeedListener(InputFeedListener* listener);

    // --- Frame ------------------------------------------------------------------------------
    // Turns everything fed since the previous call into this frame's state.
    static void BeginFrame();
    // Forgets every key, pointer, axis, held axes and pending event (tests); the listener and
    // the key bindings stay.
    static void Reset();
};

}  // namespace engine
