// UiRenderer: the latest layout's graphics, tinted by the controls that target them.
#include "engine/ui/UiRenderer.h"

#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiLayout.h"

#include <utility>

namespace engine {
namespace {

// Lays the canvases out and appends their draws to `out`. The tints are a list kept from frame
// to frame: a few controls, looked up by a short walk.
void AppendDraws(std::vector<UiDraw>& out) {
    const UiLayout::Result& layout = UiLayout::Run();
    static std::vector<std::pair<const Graphic*, glm::vec4>> tints;
    tints.clear();
    for (const Selectable* s : layout.selectables)
        if (const Graphic* g = s->resolvedTargetGraphic()) tints.emplace_back(g, s->currentTint());

    for (const LaidOutGraphic& g : layout.graphics) {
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
