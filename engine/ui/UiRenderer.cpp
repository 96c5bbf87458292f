// UiRenderer: the latest layout's graphics, tinted by the controls that target them.
#include "engine/ui/UiRenderer.h"

#include "engine/ui/GamepadNavigation.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiLayout.h"

#include <unordered_map>

namespace engine {
namespace {

constexpr glm::vec4 kFocusRingColor{1.0f, 0.82f, 0.1f, 1.0f};

// A bright panel just larger than the gamepad's focused control, drawn under it: a ring.
void AppendFocusRing(const LaidOutGraphic& g, std::vector<UiDraw>& out) {
    const std::optional<UiRect> ring = GamepadNavigation::RingRect();
    if (!ring) return;
    UiDraw d;
    d.kind = UiDraw::Kind::Panel;
    d.min = ring->min;
    d.max = ring->max;
    d.rotation = g.rotation;
    d.color = kFocusRingColor;
    d.cornerRadius = 12.0f * g.pixelsPerUnit;
    d.clipMin = glm::vec4(g.clip.min, 0, 0);
    d.clipMax = glm::vec4(g.clip.max, 0, 0);
    out.push_back(std::move(d));
}

}  // namespace

std::vector<UiDraw> UiRenderer::BuildDrawList() {
    const UiLayout::Result& layout = UiLayout::Run();
    std::unordered_map<const Graphic*, glm::vec4> tints;
    for (const Selectable* s : layout.selectables)
        if (const Graphic* g = s->resolvedTargetGraphic()) tints[g] = s->currentTint();

    const Selectable* focused = GamepadNavigation::focused();
    const Graphic* focusedGraphic = focused ? focused->resolvedTargetGraphic() : nullptr;
    std::vector<UiDraw> out;
    out.reserve(layout.graphics.size() + 1);
    for (const LaidOutGraphic& g : layout.graphics) {
        if (g.graphic == focusedGraphic) AppendFocusRing(g, out);
        GraphicDrawContext context;
        context.rect = g.drawRect;
        context.rotation = g.rotation;
        context.clip = g.clip;
        context.pixelsPerUnit = g.pixelsPerUnit;
        if (auto it = tints.find(g.graphic); it != tints.end()) context.tint = it->second;
        g.graphic->AppendDraws(context, out);
    }
    return out;
}

void UiRenderer::AppendDrawList(RenderFrame& frame) {
    std::vector<UiDraw> draws = BuildDrawList();
    frame.ui.insert(frame.ui.end(), std::make_move_iterator(draws.begin()), std::make_move_iterator(draws.end()));
}

}  // namespace engine
