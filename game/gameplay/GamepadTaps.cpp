/*
 * Turns gamepad presses into clicks of the two on-screen tap buttons by invoking their own click
 * handlers.
 */
#include "game/gameplay/GamepadTaps.h"

#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/GamepadNavigation.h"

namespace game {
namespace {

bool Tap(engine::Button* button) {
    if (!button || !button->IsInteractable()) return false;
    button->onClick.Invoke();
    return true;
}

}  // namespace

void GamepadTaps::Update() {
    if (engine::Input::GetKeyDown("gamepad left shoulder")) Tap(left);
    if (engine::Input::GetKeyDown("gamepad right shoulder")) Tap(right);
    // Tap(left) runs inside the condition, so one press of A taps at most one button.
    if (engine::Input::GetKeyDown("gamepad a") && !engine::GamepadNavigation::focused() && !Tap(left)) Tap(right);
}

}  // namespace game
