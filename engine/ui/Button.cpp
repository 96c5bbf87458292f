/*
 * Passes pointer events on to the button's UiEvents; only the click requires the button to be
 * interactable.
 */
#include "engine/ui/Button.h"

namespace engine {

void Button::OnPointerDown(const PointerEventData&) { onPointerDown.Invoke(); }

void Button::OnPointerUp(const PointerEventData&) { onPointerUp.Invoke(); }

void Button::OnPointerClick(const PointerEventData&) {
    if (IsInteractable()) onClick.Invoke();
}

}  // namespace engine
