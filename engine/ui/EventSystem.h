// EventSystem: the one per run that lays out the canvases and turns pointer input into control
// events, headless as much as on screen.
//
// Every UI phase it lays out every active canvas, then replays this
// frame's pointer changes from Input in order: each press hits the topmost graphic under it that
// catches the pointer (later siblings above earlier ones, canvases of higher sortingOrder above
// lower), and the Selectable at or above that graphic receives the press. Releasing on the same
// control clicks it. Then the gamepad's d-pad and A button move and press its focus
// (GamepadNavigation), and the focused input field takes the frame's typing.
#pragma once

#include "engine/core/GameObject.h"

#include <glm/glm.hpp>

#include <optional>
#include <vector>

namespace engine {

class InputField;
class Selectable;
struct PointerEvent;

class EventSystem {
public:
    // One UI step: layout, pointer events, typing.
    static void Process();

    // The object of the topmost graphic that catches the pointer at this screen point, or null.
    static GameObject* RaycastTop(glm::vec2 screenPoint);
    // The control a press at this point would reach (even when it is not interactable), or null.
    static Selectable* SelectableAt(glm::vec2 screenPoint);

    // The centre of a UI object's rectangle in screen pixels, laid out now; none when the object
    // is not under an active canvas.
    static std::optional<glm::vec2> ScreenCenterOf(const GameObject* object);

    static GameObject* currentSelectedGameObject();
    static void SetSelectedGameObject(GameObject* object);
    static InputField* focusedInputField();

    // Forgets presses, hovers, selection and focus (tests; Runtime::Reset ends the objects).
    static void Reset();

private:
    friend class InputField;
    friend class Selectable;
    static void SetFocused(InputField* field);
    static void Forget(Selectable* control);
    static void Dispatch(const PointerEvent& event);
    static void UpdateHover(int pointerId, std::optional<glm::vec2> position);  // none: hovers nothing
};

}  // namespace engine
