// MovementInput: where the trainee's wish to move comes from — the on-screen joystick, the WASD
// and arrow keys, a gamepad's left stick, and axes a script injects (the automation's `move X Y`).
// x is sideways (right positive), y forward; the sum of the sources is limited to length 1.
//
// `ignoreInput` is the switch that parks the trainee: while it is on (or the component is disabled)
// the input reads zero whatever the sources hold.
//
// Depends on engine/input.
#pragma once

#include "engine/core/GameObject.h"

#include <glm/glm.hpp>

#include <optional>

namespace pkg {

class Joystick;

class MovementInput : public engine::Behaviour {
public:
    Joystick* joystick = nullptr;
    bool useKeyboard = true;
    bool ignoreInput = false;

    // The input now: x sideways, y forward.
    glm::vec2 input() const;
    float horizontal() const { return input().x; }
    float vertical() const { return input().y; }

    // Axes held by a script as if a hand kept the joystick there, for every movement input, until
    // cleared (or set again). Values are limited to -1..1. They are the engine's held axes
    // (Input::FeedHeldAxes), so a recording of the run holds them too.
    static void SetInjected(glm::vec2 axes);
    static void ClearInjected();
    static std::optional<glm::vec2> injected();
};

}  // namespace pkg
