/*
 * Derives a control's state and tint on demand from its own flags, the pointer counts and the
 * event system's selection. No state is stored, so nothing needs refreshing when one of these
 * changes.
 */
#include "engine/ui/Selectable.h"

#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"

namespace engine {

bool Selectable::IsInteractable() const { return interactable && isActiveAndEnabled(); }

// The order of the tests is the precedence: a selected control that is held under the pointer
// reports Pressed, and a disabled one reports Disabled whatever else holds.
Selectable::State Selectable::currentState() const {
    if (!IsInteractable()) return State::Disabled;
    if (isPressed()) return State::Pressed;
    if (isPointerInside()) return State::Highlighted;
    if (isSelected()) return State::Selected;
    return State::Normal;
}

glm::vec4 Selectable::currentTint() const {
    switch (currentState()) {
        case State::Disabled: return colors.disabledColor;
        case State::Pressed: return colors.pressedColor;
        case State::Highlighted: return colors.highlightedColor;
        case State::Selected: return colors.selectedColor;
        case State::Normal: break;
    }
    return colors.normalColor;
}

Graphic* Selectable::resolvedTargetGraphic() const {
    return targetGraphic ? targetGraphic : GetComponent<Graphic>();
}

bool Selectable::isSelected() const { return EventSystem::currentSelectedGameObject() == gameObject(); }

void Selectable::Select() { EventSystem::SetSelectedGameObject(gameObject()); }

// An override must call this too, as InputField does, or the event system is not told to forget
// the control.
void Selectable::OnDisable() { EventSystem::Forget(this); }

}  // namespace engine
