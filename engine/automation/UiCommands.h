// The script commands that act like a player's hands on the UI and keyboard, and read what the
// player sees: click, press, release (the mouse), touch (fingers), key, type, slider, toggle,
// waitactive, expect active|inactive|text|interactable|notinteractable.
#pragma once

namespace engine {

void RegisterUiCommands();

}  // namespace engine
