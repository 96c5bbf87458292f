#include "scenes/kit/UiLine.h"

namespace scenes::ui {

Line::Line(glm::vec2 anchor, glm::vec2 start, Flow flow, float gap)
    : anchor_(anchor), cursor_(start), flow_(flow), gap_(gap) {}

Place Line::Next(glm::vec2 size) {
    const int axis = flow_ == Flow::Rightward || flow_ == Flow::Leftward ? 0 : 1;
    const float sign = flow_ == Flow::Rightward || flow_ == Flow::Upward ? 1.0f : -1.0f;
    // The pivot sits at `anchor` of the widget's own rectangle, so the leading edge lies that share
    // of the size behind the position (the rest of it, flowing toward smaller coordinates).
    const float pivotFromLeadingEdge = (sign > 0 ? anchor_[axis] : 1.0f - anchor_[axis]) * size[axis];
    Place place{anchor_, cursor_, size};
    place.position[axis] = cursor_[axis] + sign * pivotFromLeadingEdge;
    cursor_[axis] += sign * (size[axis] + gap_);
    return place;
}

}  // namespace scenes::ui
