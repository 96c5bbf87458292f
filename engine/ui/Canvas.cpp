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

void Canvas::ForceUpdateCanvases() { UiLayout::Run(); }

void Canvas::Awake() { UiLayout::Register(this); }

}  // namespace engine
