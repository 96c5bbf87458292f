/*
 * Copies the layout's context into the draw entry fields that graphics share; derived graphics add
 * their own and queue the result.
 */
#include "engine/ui/Graphic.h"

#include "engine/render/UiTurn.h"
#include "engine/ui/RectTransform.h"

namespace engine {

RectTransform* Graphic::rectTransform() const { return GetComponent<RectTransform>(); }

UiDraw Graphic::MakeDraw(UiDraw::Kind kind, const GraphicDrawContext& context) const {
    UiDraw d;
    d.kind = kind;
    d.min = context.rect.min;
    d.max = context.rect.max;
    d.rotation = context.rotation;
    d.color = color * context.tint;
    d.clipMin.x = context.clip.min.x;
    d.clipMin.y = context.clip.min.y;
    d.clipMax.x = context.clip.max.x;
    d.clipMax.y = context.clip.max.y;
    return d;
}

UiDraw Graphic::MakePartDraw(UiDraw::Kind kind, const GraphicDrawContext& context, const UiRect& part) const {
    UiDraw d = MakeDraw(kind, context);
    // Needs d to hold the whole rectangle still. A quarter turn counter-clockwise about (0,0)
    // moves a part's centre from (10,0) to (0,10), so the shift is (-10,10).
    const glm::vec2 shift = UiTurn(d).Apply(part.center()) - part.center();
    d.min = part.min + shift;
    d.max = part.max + shift;
    return d;
}

}  // namespace engine
