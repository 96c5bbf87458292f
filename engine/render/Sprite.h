// Sprite: a rectangle of a texture with a pivot, the picture an image element shows. It keeps its
// texture alive.
#pragma once

#include "engine/render/Rect.h"
#include "engine/render/Texture2D.h"

#include <glm/glm.hpp>

#include <memory>

namespace engine {

class Sprite {
public:
    // `rect` in the texture's pixels (origin bottom left), `pivot` normalized within the rect. A
    // null texture gives a null sprite; a rect reaching outside the texture is clipped to it.
    static std::shared_ptr<Sprite> Create(std::shared_ptr<Texture2D> texture, const Rect& rect,
                                          const glm::vec2& pivot = {0.5f, 0.5f}, float pixelsPerUnit = 100.0f);

    const std::shared_ptr<Texture2D>& texture() const { return texture_; }
    const Rect& rect() const { return rect_; }
    const glm::vec2& pivot() const { return pivot_; }
    float pixelsPerUnit() const { return pixelsPerUnit_; }
    // The rect as a fraction of the texture: x, y, width, height in 0..1.
    glm::vec4 uvRect() const;

private:
    Sprite(std::shared_ptr<Texture2D> texture, const Rect& rect, const glm::vec2& pivot, float pixelsPerUnit);
    std::shared_ptr<Texture2D> texture_;
    Rect rect_;
    glm::vec2 pivot_;
    float pixelsPerUnit_;
};

}  // namespace engine
