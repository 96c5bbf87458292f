// RectTransform: where a UI object sits inside its parent's rectangle.
//
// The anchors (0..1 of the parent's rectangle) give a reference point or, when min and max differ,
// a stretched area; anchoredPosition moves the pivot from that reference and sizeDelta adds to the
// anchored area's size, both in reference units of the canvas (see Canvas.h). The object's
// Transform localScale scales the rectangle and its children about the pivot (pulses, pops).
//
// Each layout writes the Transform's localPosition from these fields. Code that moves the Transform
// instead (a tween of localPosition, a marker placed at a screen position) is honoured: the next
// layout takes the move into anchoredPosition.
//
// UI objects without a RectTransform fill their parent's rectangle.
#pragma once

#include "engine/core/GameObject.h"
#include "engine/ui/UiRect.h"

#include <glm/glm.hpp>

#include <cstdint>
#include <string>

namespace engine {

class RectTransform : public Component {
public:
    glm::vec2 anchorMin{0.5f};
    glm::vec2 anchorMax{0.5f};
    glm::vec2 anchoredPosition{0.0f};
    glm::vec2 sizeDelta{100.0f, 100.0f};
    glm::vec2 pivot{0.5f};

    // Anchors at the parent's corners and no size delta: fills the parent.
    void Stretch();

    // The rectangle in screen pixels, origin bottom-left, as of the last layout (every UI phase,
    // or Canvas::ForceUpdateCanvases). A turned rectangle gives the upright box around it, and
    // that box is what the pointer meets: a turned control catches a little beyond its corners.
    UiRect GetWorldRect() const { return worldRect_; }
    // The rectangle's size in the object's own reference units (before the Transform's scale).
    glm::vec2 rectSize() const { return rectSize_; }
    // Whether the rectangle was laid out under an active canvas in the latest layout.
    bool isLaidOut() const;

    // A new UI object with a RectTransform under `parent`.
    static GameObject* CreateObject(std::string name, Transform* parent);

private:
    friend class UiLayout;
    UiRect worldRect_;
    glm::vec2 rectSize_{0.0f};
    glm::vec2 writtenLocalPosition_{0.0f};
    bool written_ = false;
    int64_t layoutPass_ = -1;
};

}  // namespace engine
