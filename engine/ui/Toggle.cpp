/*
 * Holds an on/off state and keeps its check mark and group in step with it; clicks and code both
 * go through Apply.
 */
#include "engine/ui/Toggle.h"

#include "engine/ui/Graphic.h"
#include "engine/ui/ToggleGroup.h"

namespace engine {

void Toggle::SetIsOn(bool on) { Apply(on, true); }

void Toggle::SetIsOnWithoutNotify(bool on) { Apply(on, false); }

void Toggle::Apply(bool on, bool notify) {
    // Set before the equality test, so the mark is corrected even when the state does not change.
    if (graphic) graphic->SetEnabled(on);
    if (on == isOn_) return;
    isOn_ = on;
    if (on)
        if (ToggleGroup* g = group()) g->NotifyToggleOn(this);
    if (notify) onValueChanged.Invoke(on);
}

void Toggle::SetGroup(ToggleGroup* newGroup) {
    if (ToggleGroup* old = group()) old->Remove(this);
    group_ = newGroup;
    if (newGroup) newGroup->toggles_.emplace_back(this);
}

void Toggle::OnPointerClick(const PointerEventData&) {
    if (!IsInteractable()) return;
    // The one choice of a group that must keep one stays chosen.
    if (isOn_ && group() && !group()->allowSwitchOff) return;
    SetIsOn(!isOn_);
}

void Toggle::Awake() {
    if (graphic) graphic->SetEnabled(isOn_);
}

}  // namespace engine
