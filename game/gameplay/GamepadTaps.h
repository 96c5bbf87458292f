// GamepadTaps: a workout played on a gamepad. The left and right shoulder buttons tap the left and
// right TAP buttons; the bottom face button ("gamepad a") taps whichever of the two is waiting,
// so pressing it again and again alternates left and right as the workout wants. A tap is a click of
// the on-screen button itself, only while that button can be tapped, so every rule and sound of a
// tap holds. While the pad's focus is on a menu control (a dialog over the workout), A is the
// menu's.
// Depends on engine/core, engine/input and engine/ui.
#pragma once

#include "engine/core/GameObject.h"

namespace engine {
class Button;
}  // namespace engine

namespace game {

class GamepadTaps : public engine::Behaviour {
public:
    engine::Button* left = nullptr;
    engine::Button* right = nullptr;

    void Update() override;
};

}  // namespace game
