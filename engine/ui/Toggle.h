// Toggle: an on/off control. A click flips it and raises onValueChanged(isOn); so does SetIsOn
// from code when the value changes (as a player's click would); SetIsOnWithoutNotify stays silent.
// `graphic` (the check mark) is shown while the toggle is on.
#pragma once

#include "engine/core/WeakRef.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace engine {

class Graphic;
class ToggleGroup;

class Toggle : public Selectable {
public:
    UiEvent<bool> onValueChanged;
    Graphic* graphic = nullptr;

    bool isOn() const { return isOn_; }
    void SetIsOn(bool on);
    void SetIsOnWithoutNotify(bool on);

    ToggleGroup* group() const { return group_.get(); }
    void SetGroup(ToggleGroup* group);  // null leaves the group

    void OnPointerClick(const PointerEventData& data) override;
    void Awake() override;

private:
    friend class ToggleGroup;
    void Apply(bool on, bool notify);
    bool isOn_ = true;
    WeakRef<ToggleGroup> group_;
};

}  // namespace engine
