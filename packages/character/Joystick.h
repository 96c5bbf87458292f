// Joystick: the on-screen stick of touch play. A press inside its area and the drag that follows
// set two virtual axes (x sideways, y forward, each -1..1, the pair never longer than 1) and move
// the handle with the finger; letting go returns both to rest.
//
// Put it on a UI object with a RectTransform and a Graphic that catches the pointer (its area);
// `handle` is a child RectTransform anchored at the area's centre.
//
// Depends on engine/ui.
#pragma once

#include "engine/ui/Selectable.h"

#include <glm/glm.hpp>

namespace engine {
class RectTransform;
}

namespace pkg {

class Joystick : public engine::Selectable {
public:
    engine::RectTransform* handle = nullptr;
    // How far the handle may leave the centre, as a share of the area's half size.
    float handleRange = 1.0f;
    // Deflections shorter than this (as a share of full) read as rest, so a resting thumb does not
    // creep the trainee forward.
    float deadZone = 0.1f;

    glm::vec2 axes() const { return axes_; }
    float Horizontal() const { return axes_.x; }
    float Vertical() const { return axes_.y; }

    // Axes to zero and the handle back to the centre, even while a finger is still down; the
    // finger's next drag moves the stick again.
    void ResetToRest();

    void OnPointerDown(const engine::PointerEventData& data) override;
    void OnDrag(const engine::PointerEventData& data) override;
    void OnPointerUp(const engine::PointerEventData& data) override;
    void OnDisable() override;

private:
    void Follow(glm::vec2 screenPosition);
    void PlaceHandle(glm::vec2 deflection);

    glm::vec2 axes_{0.0f};
};

}  // namespace pkg
