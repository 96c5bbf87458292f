// UiRenderer: the latest layout's graphics, tinted by the controls that target them.
#include "engine/ui/UiRenderer.h"

#include "engine/ui/GamepadNavigation.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiLayout.h"

#include <utility>

namespace engine {
namespace {

constexpr glm::vec4 kFocusRingColor{1.0f, 0.82f, 0.1f, 1.0f};

// A bright panel just larger than the gamepad's focused control, drawn under it: a ring.
void AppendFocusRing(const LaidOutGraphic& g, std::vector<UiDraw>& out) {
    const std::optional<UiRect> ring = GamepadNavigation::RingRect();
    if (!ring) return;
    UiDraw& d = out.emplace_back();
    d.kind = UiDraw::Kind::Panel;
    d.min = ring->min;
    d.max = ring->max;
    d.rotation = g.rotation;
    d.color = kFocusRingColor;
    d.cornerRadius = 12.0f * g.pixelsPerUnit;
    d.clipMin = glm::vec4(g.clip.min, 0, 0);
    d.clipMax = glm::vec4(g.clip.max, 0, 0);
}

// Lays the canvases out and appends their draws to `out`. The tints are a list kept from frame
// to frame: a few controls, looked up by a short walk.
void AppendDraws(std::vector<UiDraw>& out) {
    const UiLayout::Result& layout = UiLayout::Run();
    static std::vector<std::pair<const Graphic*, glm::vec4>> tints;
    tints.clear();
    for (const Selectable* s : layout.selectables)
        if (const Graphic* g = s->resolvedTargetGraphic()) tints.emplace_back(g, s->currentTint());

    const Selectable* focused = GamepadNavigation::focused();
    const Graphic* focusedGraphic = focused ? focused->resolvedTargetGraphic() : nullptr;
    for (const LaidOutGraphic& g : layout.graphics) {
        if (g.graphic == focusedGraphic) AppendFocusRing(g, out);
        GraphicDrawContext context;
        context.rect = g.drawRect;
        context.rotation = g.rotation;
        context.clip = g.clip;
        context.pixelsPerUnit = g.pixelsPerUnit;
        // The last control to target a graphic tints it.
        for (auto it = tints.rbegin(); it != tints.rend(); ++it) {
            if (it->first != g.graphic) continue;
            context.tint = it->second;
            break;
        }
        g.graphic->AppendDraws(context, out);
    }
}

}  // namespace

std::vector<UiDraw> UiRenderer::BuildDrawList() {
    std::vector<UiDraw> out;
    AppendDraws(out);
    return out;
}

void UiRenderer::AppendDrawList(RenderFrame& frame) { AppendDraws(frame.ui); }

}  // namespace engine
