/*
 * Keeps a value within a range and mirrors it in the anchors of the fill and handle. Code and
 * pointer input both end in Apply, which limits the value, updates the visuals and then notifies.
 * Pointer positions are first turned into a fraction of the track's width.
 */
#include "engine/ui/Slider.h"

#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cmath>

namespace engine {

void Slider::SetValue(float v) { Apply(v, true); }

void Slider::SetValueWithoutNotify(float v) { Apply(v, false); }

float Slider::normalizedValue() const {
    // An empty range would divide by zero.
    if (maxValue == minValue) return 0.0f;
    return std::clamp((value_ - minValue) / (maxValue - minValue), 0.0f, 1.0f);
}

void Slider::SetNormalizedValue(float normalized) {
    SetValue(minValue + std::clamp(normalized, 0.0f, 1.0f) * (maxValue - minValue));
}

void Slider::Apply(float v, bool notify) {
    if (std::isnan(v)) v = minValue;
    // Ordering the bounds lets minValue exceed maxValue, which std::clamp does not allow; the
    // slider then runs backwards.
    v = std::clamp(v, std::min(minValue, maxValue), std::max(minValue, maxValue));
    if (wholeNumbers) v = std::round(v);
    if (v == value_) return;
    value_ = v;
    // The visuals are updated before listeners run, so a handler sees the slider already showing
    // the new value.
    UpdateVisuals();
    if (notify) onValueChanged.Invoke(value_);
}

void Slider::UpdateVisuals() {
    const float n = normalizedValue();
    if (fillRect) {
        fillRect->anchorMin.x = 0.0f;
        fillRect->anchorMax.x = n;
    }
    if (handleRect) handleRect->anchorMin.x = handleRect->anchorMax.x = n;
}

void Slider::SetFromPointer(const PointerEventData& data) {
    // The track is the area the handle (or the fill) moves in; the slider itself without them.
    const RectTransform* track = GetComponent<RectTransform>();
    // The handle's parent is preferred, then the fill's. The parent is measured because the moving
    // part's own rectangle changes with the value.
    for (const RectTransform* moving : {handleRect, fillRect}) {
        if (!moving || !moving->transform()->parent()) continue;
        if (auto* area = moving->transform()->parent()->gameObject()->GetComponent<RectTransform>()) {
            track = area;
            break;
        }
    }
    if (!track) return;
    const UiRect r = track->GetWorldRect();
    const float width = r.size().x;
    if (width <= 0.0f) return;
    // On a track from 100 to 300, a pointer at 150 gives 0.25, which is 2.5 in a range of 0..10.
    // Positions beyond the ends are clamped to 0 or 1.
    SetNormalizedValue((data.position.x - r.min.x) / width);
}

void Slider::OnPointerDown(const PointerEventData& data) { SetFromPointer(data); }

void Slider::OnDrag(const PointerEventData& data) { SetFromPointer(data); }

void Slider::Awake() { UpdateVisuals(); }

}  // namespace engine
