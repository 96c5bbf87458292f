// ControlManager: how the player drives, one per scene, reachable through `instance`.
//
// `controlMode` 1 is the keyboard (W/S or up/down for throttle and brake, A/D or left/right to
// steer; F boards and leaves in the game), 2 is touch (on-screen pedals and steering buttons, held
// by pointer down and released by pointer up; the get-in button raises `drivingRequest`, the
// get-out button lowers it). It starts from the setting "controls.mode" ("keyboard" or "touch").
//
// `getInPrompt` is the prompt shown while the trainee stands at a vehicle's handle (the game shows
// and hides it); `touchDrivingControls` (pedals, steering, horn, get-out) is shown in touch mode
// while the player drives.
//
// The horn: while the player drives, holding H (keyboard) or the horn button (touch) sounds it.
// `onHornStart` is raised as it begins and `onHornStop` as it ends: when let go, but never before
// kShortestHonkSeconds so a quick tap is still heard, and at once when the player stops driving or
// the manager is disabled.
//
// The lights: while the player drives, L (keyboard) or the lights button (touch) switches the
// driven vehicle's lamps on or off (its record's `litLamps` shown or hidden) and raises
// `onLightsSwitched`.
//
// Depends on engine/core, engine/input, engine/ui, engine/system.
#pragma once

#include "packages/vehicles/DriveInput.h"

#include "engine/core/GameObject.h"
#include "engine/core/WeakRef.h"
#include "engine/ui/UiEvent.h"

namespace engine {
class Button;
}

namespace pkg {

class AIVehicle;

class ControlManager : public engine::Behaviour {
public:
    static constexpr int kKeyboard = 1;
    static constexpr int kTouch = 2;

    static inline engine::WeakRef<ControlManager> instance;
    // Raised by the on-screen get-in control and lowered by the get-out control; it outlives the
    // scene like any other process-wide flag.
    static inline bool drivingRequest = false;

    int controlMode = ModeFromSettings();
    engine::GameObject* getInPrompt = nullptr;
    engine::GameObject* touchDrivingControls = nullptr;

    // The on-screen controls, wired in the scene; the manager listens to them from Start.
    engine::Button* getInButton = nullptr;
    engine::Button* getOutButton = nullptr;
    engine::Button* throttleButton = nullptr;
    engine::Button* brakeButton = nullptr;
    engine::Button* steerLeftButton = nullptr;
    engine::Button* steerRightButton = nullptr;
    engine::Button* hornButton = nullptr;
    engine::Button* lightsButton = nullptr;

    static constexpr float kShortestHonkSeconds = 0.3f;
    engine::UiEvent<> onHornStart;
    engine::UiEvent<> onHornStop;
    engine::UiEvent<> onLightsSwitched;
    bool hornSounding() const { return hornSounding_; }

    // The player's driving input now, from the keys or the on-screen controls by mode.
    DriveInput PlayerInput() const;

    // kKeyboard or kTouch as the setting "controls.mode" says (keyboard when it says neither).
    static int ModeFromSettings();

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDisable() override;

private:
    void Hold(engine::Button* button, bool ControlManager::*held);
    void UpdateHorn(bool driving);
    void StopHorn();
    void SwitchLights(AIVehicle& driven);

    bool throttleHeld_ = false;
    bool brakeHeld_ = false;
    bool leftHeld_ = false;
    bool rightHeld_ = false;
    bool hornHeld_ = false;
    bool hornSounding_ = false;
    float hornSeconds_ = 0.0f;  // real time the horn has sounded
    bool lightsTapped_ = false;  // the lights button was tapped since the last frame
};

}  // namespace pkg
