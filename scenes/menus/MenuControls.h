// MenuControls: the menu's controls beyond the buttons and labels of the UI kit: an on/off toggle
// with its caption, a slider with a fill and a handle, and the loading indicator with its two rings.
#pragma once

#include "scenes/kit/UiKit.h"

#include <string>

namespace engine {
class Button;
class GameObject;
class Slider;
class Toggle;
class Transform;
}  // namespace engine

namespace scenes::menu {

// A rounded box with a check mark (its child "Checkmark", shown while on) and a caption to its right.
engine::Toggle* MakeToggle(std::string name, engine::Transform* parent, const ui::Place& place, std::string caption,
                           bool isOn);

// A page or car arrow: a white face (screens tint it grey at the ends) with a dark chevron.
engine::Button* MakeArrow(std::string name, engine::Transform* parent, const ui::Place& place, std::string chevron);

// A horizontal slider over 0..1: a track, a fill growing from the left and a round handle.
engine::Slider* MakeSlider(std::string name, engine::Transform* parent, const ui::Place& place, glm::vec4 fillColor);

// A full-screen loading backdrop (child "loadingBg") with two concentric rings filling in turn,
// running whenever the returned object is shown. Built hidden.
engine::GameObject* MakeLoadingIndicator(std::string name, engine::Transform* parent);

}  // namespace scenes::menu
