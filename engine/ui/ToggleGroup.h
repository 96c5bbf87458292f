// ToggleGroup: makes its toggles exclusive: turning one on turns the others off. Unless
// `allowSwitchOff`, clicking the toggle that is on leaves it on.
#pragma once

#include "engine/core/GameObject.h"

#include <vector>

namespace engine {

class Toggle;

class ToggleGroup : public Behaviour {
public:
    bool allowSwitchOff = false;

    bool AnyTogglesOn() const;
    void SetAllTogglesOff();
    const std::vector<Toggle*>& toggles() const { return toggles_; }

    void OnDestroy() override;

private:
    friend class Toggle;
    void NotifyToggleOn(Toggle* toggle);
    std::vector<Toggle*> toggles_;
};

}  // namespace engine
