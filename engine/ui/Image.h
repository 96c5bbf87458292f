// Image: a sprite, or a flat coloured panel when it has none, optionally with rounded corners
// (`cornerRadius`, reference units) and, as type Filled, only partly drawn (bars, loading rings).
//
// The fill amount is always within 0..1: setting 1.3 reads back 1 and -0.2 reads back 0, which
// is what lets a bar or ring land exactly on full or empty. Hence the setter.
// Horizontal fills grow from the left (fillOrigin 0) or the right (1); radial fills start at the
// top and run clockwise or not (`fillClockwise`).
#pragma once

#include "engine/ui/Graphic.h"

#include <memory>

namespace engine {

class Sprite;

class Image : public Graphic {
public:
    enum class Type { Simple, Filled };
    enum class FillMethod { Horizontal, Radial360 };

    std::shared_ptr<Sprite> sprite;
    Type type = Type::Simple;
    FillMethod fillMethod = FillMethod::Horizontal;
    bool fillClockwise = true;
    int fillOrigin = 0;
    float cornerRadius = 0.0f;

    float fillAmount() const { return fillAmount_; }
    void SetFillAmount(float amount);  // clamped to 0..1

    void AppendDraws(const GraphicDrawContext& context, std::vector<UiDraw>& out) const override;

private:
    float fillAmount_ = 1.0f;
};

}  // namespace engine
