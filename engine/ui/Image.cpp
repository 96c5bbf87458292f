/*
 * Builds a single draw entry from the fill settings, or none when the colour is fully transparent
 * or a filled image is at zero. Fills from the right are cropped here, while the other fills are
 * passed on in the entry's fill fields.
 */
#include "engine/ui/Image.h"

#include "engine/render/Sprite.h"

#include <algorithm>
#include <cmath>

namespace engine {

void Image::SetFillAmount(float amount) {
    // std::clamp would let a NaN through, so it becomes empty first.
    fillAmount_ = std::isnan(amount) ? 0.0f : std::clamp(amount, 0.0f, 1.0f);
}

void Image::AppendDraws(const GraphicDrawContext& context, std::vector<UiDraw>& out) const {
    if (color.a <= 0.0f) return;
    const bool filled = type == Type::Filled;
    if (filled && fillAmount_ <= 0.0f) return;

    // A bar growing from the right is simply the right-hand part of its picture.
    const bool fromRight = filled && fillMethod == FillMethod::Horizontal && fillOrigin == 1;
    UiRect shown = context.rect;
    if (fromRight) shown.min.x = shown.max.x - shown.size().x * fillAmount_;

    UiDraw d = MakePartDraw(sprite || filled ? UiDraw::Kind::Image : UiDraw::Kind::Panel, context, shown);
    d.cornerRadius = cornerRadius * context.pixelsPerUnit;
    if (sprite) {
        d.texture = sprite->texture();
        d.uvRect = sprite->uvRect();
    }
    if (fromRight) {
        // The picture is cropped to match the rectangle: at 0.25, a span of 100..300 becomes
        // 250..300 and the texture window starts three quarters along. No fill is set, as that
        // would cut it twice.
        d.uvRect.x += d.uvRect.z * (1.0f - fillAmount_);
        d.uvRect.z *= fillAmount_;
    } else if (filled && fillMethod == FillMethod::Radial360) {
        d.fill = UiFill::Radial360;
        d.fillAmount = fillAmount_;
        d.fillClockwise = fillClockwise;
    } else if (filled) {
        d.fill = UiFill::Horizontal;
        d.fillAmount = fillAmount_;
    }
    out.push_back(std::move(d));
}

}  // namespace engine
