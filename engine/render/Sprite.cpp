/*
 * Builds sprites whose rectangle is clipped to their texture, and converts that rectangle to
 * texture fractions for drawing.
 */
#include "engine/render/Sprite.h"

#include "engine/core/Debug.h"

#include <algorithm>

namespace engine {

Sprite::Sprite(std::shared_ptr<Texture2D> texture, const Rect& rect, const glm::vec2& pivot, float pixelsPerUnit)
    : texture_(std::move(texture)), rect_(rect), pivot_(pivot), pixelsPerUnit_(pixelsPerUnit) {}

std::shared_ptr<Sprite> Sprite::Create(std::shared_ptr<Texture2D> texture, const Rect& rect,
                                       const glm::vec2& pivot, float pixelsPerUnit) {
    if (!texture) {
        Debug::LogWarning("Sprite.Create: no texture");
        return nullptr;
    }
    const float w = static_cast<float>(texture->width());
    const float h = static_cast<float>(texture->height());
    const float x0 = std::clamp(rect.x, 0.0f, w);
    const float y0 = std::clamp(rect.y, 0.0f, h);
    // The far edges are clamped to no less than x0 and y0, so a size cannot turn negative. On a
    // 64-pixel-wide texture, x 50 with width 30 ends at 64 and keeps width 14; a rectangle wholly
    // outside gives an empty sprite, not null.
    const Rect clipped(x0, y0, std::clamp(rect.xMax(), x0, w) - x0, std::clamp(rect.yMax(), y0, h) - y0);
    if (clipped != rect) Debug::LogWarning("Sprite.Create: the rectangle reaches outside the texture; clipped");
    return std::shared_ptr<Sprite>(
        new Sprite(std::move(texture), clipped, pivot, pixelsPerUnit > 0 ? pixelsPerUnit : 100.0f));
}

// Uses the texture's present size: on a 64 x 64 texture, the rectangle (16, 0, 32, 64) gives
// (0.25, 0, 0.5, 1).
glm::vec4 Sprite::uvRect() const {
    const float w = static_cast<float>(texture_->width());
    const float h = static_cast<float>(texture_->height());
    return {rect_.x / w, rect_.y / h, rect_.width / w, rect_.height / h};
}

}  // namespace engine
