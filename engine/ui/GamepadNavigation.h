// GamepadNavigation: the menus and dialogs played with a gamepad. The d-pad moves a focus from
// control to control on the screen (the nearest in the pressed direction), "gamepad a" presses the
// focused one as a tap would, and the focused control is drawn with a ring around it. Only controls
// a tap could reach count: one under a dialog is not focused. The first d-pad press focuses the
// control nearest the middle of the screen; a press of the mouse or a finger drops the focus, and
// so does the focused control leaving the screen.
#pragma once

#include "engine/core/GameObject.h"

#include <optional>

namespace engine {

class Selectable;
struct UiRect;

class GamepadNavigation {
public:
    // One step after the frame's pointer events; run by the event system.
    static void Step();
    // The focused control, or null.
    static Selectable* focused();
    // The ring's rectangle around the focused control, in pixels, where it is laid out now.
    static std::optional<UiRect> RingRect();
    // Drops the focus (tests; Runtime::Reset ends the objects).
    static void Reset();
};

}  // namespace engine
