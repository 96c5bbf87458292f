// Button: runs onClick when pressed and released on it. onPointerDown and onPointerUp serve hold
// buttons (sprint, pedals): the release comes wherever the pointer is let go.
#pragma once

#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace engine {

class Button : public Selectable {
public:
    UiEvent<> onClick;
    UiEvent<> onPointerDown;
    UiEvent<> onPointerUp;

    void OnPointerDown(const PointerEventData& data) override;
    void OnPointerUp(const PointerEventData& data) override;
    void OnPointerClick(const PointerEventData& data) override;
};

}  // namespace engine
