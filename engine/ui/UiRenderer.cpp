// UiRenderer: the latest layout's graphics, tinted by the controls that target them.
#include "engine/ui/UiRenderer.h"

#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiLayout.h"

#include <unordered_map>

namespace engine {

std::vector<UiDraw> UiRenderer::BuildDrawList() {
    const UiLayout::Result& layout = UiLayout::Run();
    std::unordered_map<const Graphic*, glm::vec4> tints;
    for (const Selectable* s : layout.selectables)
        if (const Graphic* g = s->resolvedTargetGraphic()) tints[g] = s->currentTint();

    std::vector<UiDraw> out;
    out.reserve(layout.graphics.size());
    for (const LaidOutGraphic& g : layout.graphics) {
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
