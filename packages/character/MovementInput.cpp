/*
 * Adds up the sources of movement afresh on each call and limits the sum to length 1; the injected
 * axes live in the engine's Input, so every instance reads the same ones.
 */
#include "packages/character/MovementInput.h"

#include "packages/character/Joystick.h"

#include "engine/input/Input.h"

#include <glm/gtx/norm.hpp>

namespace pkg {
namespace {

float KeyAxis(const char* negativeKey, const char* negativeArrow, const char* positiveKey, const char* positiveArrow) {
    // Opposite keys held together cancel to 0; a letter and its arrow count once.
    float axis = 0.0f;
    if (engine::Input::GetKey(negativeKey) || engine::Input::GetKey(negativeArrow)) axis -= 1.0f;
    if (engine::Input::GetKey(positiveKey) || engine::Input::GetKey(positiveArrow)) axis += 1.0f;
    return axis;
}

}  // namespace

glm::vec2 MovementInput::input() const {
    if (ignoreInput || !isActiveAndEnabled()) return glm::vec2(0.0f);
    glm::vec2 sum(0.0f);
    if (joystick && joystick->isActiveAndEnabled()) sum += joystick->axes();
    if (useKeyboard) sum += glm::vec2(KeyAxis("a", "left", "d", "right"), KeyAxis("s", "down", "w", "up"));
    sum += glm::vec2(engine::Input::GetAxis("gamepad left x"), engine::Input::GetAxis("gamepad left y"));
    if (const std::optional<glm::vec2> held = engine::Input::heldAxes()) sum += *held;
    // W and D give (1, 1), cut to about (0.71, 0.71), so diagonals are no faster; shorter sums
    // keep their length.
    if (glm::length2(sum) > 1.0f) sum = glm::normalize(sum);
    return sum;
}

void MovementInput::SetInjected(glm::vec2 axes) { engine::Input::FeedHeldAxes(axes); }

void MovementInput::ClearInjected() { engine::Input::FeedHeldAxes(std::nullopt); }

std::optional<glm::vec2> MovementInput::injected() { return engine::Input::heldAxes(); }

}  // namespace pkg
