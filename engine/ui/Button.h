// Button: runs onClick when pressed and released on it. onPointerDown and onPointerUp serve hold
// buttons (sprint, pedals): the release comes wherever the pointer is let go.
//
// `shortcutKey` ("escape", say) clicks the button too, as a press at its centre would: only while
// it is interactable and nothing lies over it. One key press clicks one button, the topmost.
#pragma once

#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

#include <string>

namespace engine {

class Button : public Selectable {
public:
    UiEvent<> onClick;
    UiEvent<> onPointerDown;
    UiEvent<> onPointerUp;
    std::string shortcutKey;  // an Input key name; empty for none

    void OnPointerDown(const PointerEventData& data) override;
    void OnPointerUp(const PointerEventData& data) override;
    void OnPointerClick(const PointerEventData& data) override;
};

}  // namespace engine
