#include "engine/ui/Canvas.h"

#include "engine/core/Debug.h"
#include "engine/ui/UiLayout.h"

namespace engine {
namespace {
glm::ivec2 g_screen{1280, 720};
}

bool Canvas::isRootCanvas() const {
    for (const Transform* t = transform()->parent(); t; t = t->parent())
        if (t->gameObject()->GetComponent<Canvas>()) return false;
    return true;
}

void Canvas::SetScreenSize(int width, int height) {
    if (width <= 0 || height <= 0) {
        Debug::LogError("Canvas::SetScreenSize: " + std::to_string(width) + "x" + std::to_string(height) +
                        " is no screen; keeping " + std::to_string(g_screen.x) + "x" + std::to_string(g_screen.y));
        return;
    }
    g_screen = {width, height};
}

glm::ivec2 Canvas::screenSize() { return g_screen; }

void Canvas::ForceUpdateCanvases() { UiLayout::Run(); }

void Canvas::Awake() { UiLayout::Register(this); }

}  // namespace engine
