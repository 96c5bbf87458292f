// Graphic: the base of everything a canvas draws (Text, Image). A graphic with `raycastTarget`
// that is active and enabled also catches the pointer: what lies behind it gets nothing.
#pragma once

#include "engine/core/GameObject.h"
#include "engine/render/RenderFrame.h"
#include "engine/ui/UiRect.h"

#include <glm/glm.hpp>

#include <vector>

namespace engine {

class RectTransform;

// How a graphic is to be drawn this frame, worked out by the layout.
struct GraphicDrawContext {
    UiRect rect;                 // screen pixels, unturned (see rotation)
    float rotation = 0;          // radians counter-clockwise on the screen, about rect's centre
    UiRect clip;                 // masks above it, screen pixels
    float pixelsPerUnit = 1.0f;  // canvas scale times the Transform scales above, for sizes
    glm::vec4 tint{1.0f};        // from a Selectable that targets this graphic
};

class Graphic : public Behaviour {
public:
    glm::vec4 color{1.0f};
    bool raycastTarget = true;
    // A backdrop: where its rectangle meets an edge of the screen's safe area it goes on to the
    // screen's edge, drawn and catching the pointer there too (see Canvas.h).
    bool coversScreenEdges = false;

    RectTransform* rectTransform() const;

    // Adds this graphic's entries to a frame's UI list, in drawing order.
    virtual void AppendDraws(const GraphicDrawContext& context, std::vector<UiDraw>& out) const = 0;

protected:
    // An entry of `kind` covering the context's rectangle in the tinted colour, clipped.
    UiDraw MakeDraw(UiDraw::Kind kind, const GraphicDrawContext& context) const;
    // An entry covering `part` of the context's rectangle (both unturned), turned with the whole
    // about the whole's centre rather than about its own.
    UiDraw MakePartDraw(UiDraw::Kind kind, const GraphicDrawContext& context, const UiRect& part) const;
};

}  // namespace engine
