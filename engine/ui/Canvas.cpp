/*
 * Finds the screen area that canvases lay out in, and ties canvases to UiLayout, which they join
 * on Awake.
 */
#include "engine/ui/Canvas.h"

#include "engine/render/Screen.h"
#include "engine/ui/UiLayout.h"

#include <algorithm>

namespace engine {

bool Canvas::isRootCanvas() const {
    for (const Transform* t = transform()->parent(); t; t = t->parent())
        if (t->gameObject()->GetComponent<Canvas>()) return false;
    return true;
}

glm::ivec2 Canvas::screenSize() { return {std::max(Screen::width, 1), std::max(Screen::height, 1)}; }

UiRect Canvas::safeArea() {
    const glm::vec2 screen(screenSize());
    const SafeAreaInsets& insets = Screen::safeArea;
    const glm::vec2 low(std::max(insets.left, 0), std::max(insets.bottom, 0));
    // Widths taken off the right and top, not coordinates; negative insets count as zero.
    const glm::vec2 high(std::max(insets.right, 0), std::max(insets.top, 0));
    const glm::vec2 usable = screen - low - high;
    // On a 1280-pixel-wide screen, a left inset of 1000 leaves 280, under the 320 minimum, so all
    // insets are dropped.
    if (usable.x < screen.x * 0.25f || usable.y < screen.y * 0.25f) return {glm::vec2(0.0f), screen};
    return {low, screen - high};
}

void Canvas::ForceUpdateCanvases() { UiLayout::Run(); }

void Canvas::Awake() { UiLayout::Register(this); }

}  // namespace engine
