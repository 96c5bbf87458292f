/*
 * Turns presses and drags into axes through Follow(), and release or disabling into zero through
 * ResetToRest(), moving the handle to match each time.
 */
#include "packages/character/Joystick.h"

#include "engine/ui/RectTransform.h"

#include <glm/gtx/norm.hpp>

namespace pkg {

void Joystick::ResetToRest() {
    axes_ = glm::vec2(0.0f);
    PlaceHandle(glm::vec2(0.0f));
}

void Joystick::OnPointerDown(const engine::PointerEventData& data) { Follow(data.position); }

void Joystick::OnDrag(const engine::PointerEventData& data) { Follow(data.position); }

void Joystick::OnPointerUp(const engine::PointerEventData&) { ResetToRest(); }

void Joystick::OnDisable() {
    ResetToRest();
    Selectable::OnDisable();
}

void Joystick::Follow(glm::vec2 screenPosition) {
    auto* area = GetComponent<engine::RectTransform>();
    if (!area) return;
    const engine::UiRect rect = area->GetWorldRect();
    const glm::vec2 half = rect.size() * 0.5f;
    // An area with no size would divide by zero below.
    if (half.x <= 0.0f || half.y <= 0.0f) return;
    glm::vec2 deflection = (screenPosition - rect.center()) / half;
    // Only the excess is cut: (2, 0) becomes (1, 0), while (0.5, 0) stays.
    if (glm::length2(deflection) > 1.0f) deflection = glm::normalize(deflection);
    PlaceHandle(deflection);
    // The dead zone touches the axes alone: at 0.05, with the default zone, the handle moves but
    // the axes read zero.
    axes_ = glm::length(deflection) < deadZone ? glm::vec2(0.0f) : deflection;
}

void Joystick::PlaceHandle(glm::vec2 deflection) {
    auto* area = GetComponent<engine::RectTransform>();
    if (!handle || !area) return;
    handle->anchoredPosition = deflection * area->rectSize() * 0.5f * handleRange;
}

}  // namespace pkg
