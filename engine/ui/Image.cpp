#include "engine/ui/Image.h"

#include "engine/render/Sprite.h"

#include <algorithm>
#include <cmath>

namespace engine {

void Image::SetFillAmount(float amount) {
    fillAmount_ = std::isnan(amount) ? 0.0f : std::clamp(amount, 0.0f, 1.0f);
}

void Image::AppendDraws(const GraphicDrawContext& context, std::vector<UiDraw>& out) const {
    if (color.a <= 0.0f) return;
    const bool filled = type == Type::Filled;
    if (filled && fillAmount_ <= 0.0f) return;

    UiDraw d = MakeDraw(sprite || filled ? UiDraw::Kind::Image : UiDraw::Kind::Panel, context);
    d.cornerRadius = cornerRadius * context.pixelsPerUnit;
    if (sprite) {
        d.texture = sprite->texture();
        d.uvRect = sprite->uvRect();
    }
    if (filled) {
        d.fillAmount = fillAmount_;
        if (fillMethod == FillMethod::Radial360) {
            d.fill = UiFill::Radial360;
            d.fillClockwise = fillClockwise;
        } else if (fillOrigin == 1) {
            // A bar growing from the right is simply the right-hand part of its picture.
            d.min.x = d.max.x - (d.max.x - d.min.x) * fillAmount_;
            d.uvRect.x += d.uvRect.z * (1.0f - fillAmount_);
            d.uvRect.z *= fillAmount_;
            d.fillAmount = 1.0f;
        } else {
            d.fill = UiFill::Horizontal;
        }
    }
    out.push_back(std::move(d));
}

}  // namespace engine
