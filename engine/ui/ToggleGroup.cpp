/*
 * Keeps at most one toggle on by switching the others off when one reports that it came on.
 */
#include "engine/ui/ToggleGroup.h"

#include "engine/ui/Toggle.h"

#include <algorithm>

namespace engine {

bool ToggleGroup::AnyTogglesOn() const {
    for (Toggle* t : toggles())
        if (t->isOn()) return true;
    return false;
}

void ToggleGroup::SetAllTogglesOff() {
    for (Toggle* t : toggles()) t->Apply(false, true);
}

// Returns a separate list, so handlers that change the membership do not disturb a loop over it.
std::vector<Toggle*> ToggleGroup::toggles() const {
    std::vector<Toggle*> out;
    for (const WeakRef<Toggle>& ref : toggles_)
        if (Toggle* t = ref.get(); t && !t->destroyRequested()) out.push_back(t);
    return out;
}

void ToggleGroup::NotifyToggleOn(Toggle* toggle) {
    // Switching off never reports back to the group, so this does not recurse.
    for (Toggle* t : toggles())
        if (t != toggle) t->Apply(false, true);
}

void ToggleGroup::Remove(Toggle* toggle) {
    // Expired references are swept out along with the toggle.
    std::erase_if(toggles_, [toggle](const WeakRef<Toggle>& ref) { return !ref.get() || ref.get() == toggle; });
}

}  // namespace engine
