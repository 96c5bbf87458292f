// Selectable: the base of the controls the player presses (Button, Toggle, Slider, InputField, and
// the on-screen joystick of the character package).
//
// The event system sends a control the pointer events of the graphics below it: a press on a
// button's label reaches the button. A control that is not interactable receives no presses,
// clicks or drags (its graphics still block what lies behind); a press already under way when it
// stops being interactable still gets its release, so a held control never sticks. A control hidden
// or disabled while held forgets the press without a release.
//
// The state tint (normal, highlighted under the pointer, pressed, selected, disabled) is multiplied
// into the target graphic's colour when the frame is drawn.
#pragma once

#include "engine/core/GameObject.h"
#include "engine/ui/ColorBlock.h"
#include "engine/ui/PointerEventData.h"

#include <glm/glm.hpp>

namespace engine {

class Graphic;

class Selectable : public Behaviour {
public:
    enum class State { Normal, Highlighted, Pressed, Selected, Disabled };

    bool interactable = true;
    ColorBlock colors;
    Graphic* targetGraphic = nullptr;  // null: the Graphic on this object

    // Interactable, and active and enabled.
    bool IsInteractable() const;
    State currentState() const;
    glm::vec4 currentTint() const;
    Graphic* resolvedTargetGraphic() const;

    bool isPointerInside() const { return hoverCount_ > 0; }
    bool isPressed() const { return pressCount_ > 0; }
    bool isSelected() const;
    // Makes this the event system's selected control (the highlight of a chosen level button).
    void Select();

    // Pointer events from the event system; derived controls add their behaviour.
    virtual void OnPointerEnter(const PointerEventData&) {}
    virtual void OnPointerExit(const PointerEventData&) {}
    virtual void OnPointerDown(const PointerEventData&) {}
    virtual void OnPointerUp(const PointerEventData&) {}
    virtual void OnPointerClick(const PointerEventData&) {}
    virtual void OnDrag(const PointerEventData&) {}
    virtual void OnDeselect() {}

    void OnDisable() override;

private:
    friend class EventSystem;
    int hoverCount_ = 0;
    int pressCount_ = 0;
};

}  // namespace engine
