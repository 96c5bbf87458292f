// ToggleGroup: makes its toggles exclusive: turning one on turns the others off. Unless
// `allowSwitchOff`, clicking the toggle that is on leaves it on.
#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/WeakRef.h"

#include <vector>

namespace engine {

class Toggle;

class ToggleGroup : public Behaviour {
public:
    bool allowSwitchOff = false;

    bool AnyTogglesOn() const;
    void SetAllTogglesOff();
    // The live toggles of the group, in the order they joined.
    std::vector<Toggle*> toggles() const;

private:
    friend class Toggle;
    void NotifyToggleOn(Toggle* toggle);
    void Remove(Toggle* toggle);
    std::vector<WeakRef<Toggle>> toggles_;
};

}  // namespace engine
