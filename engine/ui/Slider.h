// Slider: a value between minValue and maxValue, set by pressing or dragging along the slider's
// rectangle (left is minValue) or from code. SetValue clamps and raises onValueChanged when the
// value changes, as dragging does; SetValueWithoutNotify stays silent. `fillRect` (stretched up to
// the value) and `handleRect` (placed at the value) show it, when the scene gives them.
#pragma once

#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace engine {

class RectTransform;

class Slider : public Selectable {
public:
    UiEvent<float> onValueChanged;
    float minValue = 0.0f;
    float maxValue = 1.0f;
    bool wholeNumbers = false;
    RectTransform* fillRect = nullptr;
    RectTransform* handleRect = nullptr;

    float value() const { return value_; }
    void SetValue(float value);
    void SetValueWithoutNotify(float value);
    // The value as 0..1 of the range.
    float normalizedValue() const;
    void SetNormalizedValue(float normalized);

    void OnPointerDown(const PointerEventData& data) override;
    void OnDrag(const PointerEventData& data) override;
    void Awake() override;

private:
    void Apply(float value, bool notify);
    void SetFromPointer(const PointerEventData& data);
    void UpdateVisuals();
    float value_ = 0.0f;
};

}  // namespace engine
