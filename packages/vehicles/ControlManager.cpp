/*
 * Turns keys, gamepad axes and on-screen buttons into driving input, horn and lights. Start hooks
 * listeners to the buttons, and these only set flags; PlayerInput reads the pedal and steering
 * flags when a vehicle asks, while Update reads the horn and lights flags once a frame. Horn and
 * lights work only while some active vehicle has the player status, and the outside world hears of
 * them through events.
 */
#include "packages/vehicles/ControlManager.h"

#include "packages/vehicles/AIVehicle.h"
#include "packages/vehicles/VehicleRecord.h"

#include "engine/core/Debug.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/system/Settings.h"
#include "engine/ui/Button.h"

#include <algorithm>

namespace pkg {
namespace {

// Opposite keys held together cancel to 0, and a letter with its arrow still counts once.
float KeyAxis(const char* negativeKey, const char* negativeArrow, const char* positiveKey, const char* positiveArrow) {
    float axis = 0.0f;
    if (engine::Input::GetKey(negativeKey) || engine::Input::GetKey(negativeArrow)) axis -= 1.0f;
    if (engine::Input::GetKey(positiveKey) || engine::Input::GetKey(positiveArrow)) axis += 1.0f;
    return axis;
}

}  // namespace

int ControlManager::ModeFromSettings() {
    const std::string mode = engine::Settings::GetString("controls.mode", "keyboard");
    if (mode == "touch") return kTouch;
    if (mode != "keyboard")
        engine::Debug::LogWarning("controls.mode \"" + mode + "\" is neither keyboard nor touch; using keyboard");
    return kKeyboard;
}

void ControlManager::Awake() {
    if (ControlManager* older = instance.get(); older && older != this)
        engine::Debug::LogWarning("a second ControlManager (" + gameObject()->name + ") takes over from " +
                                  older->gameObject()->name);
    // The newest manager wins, so vehicles that read the instance follow the last one to wake.
    instance = this;
}

void ControlManager::Start() {
    // These two capture nothing and write a static flag, so they stay valid after the manager is
    // gone.
    if (getInButton) getInButton->onClick.AddListener([] { drivingRequest = true; });
    if (getOutButton) getOutButton->onClick.AddListener([] { drivingRequest = false; });
    Hold(throttleButton, &ControlManager::throttleHeld_);
    Hold(brakeButton, &ControlManager::brakeHeld_);
    Hold(steerLeftButton, &ControlManager::leftHeld_);
    Hold(steerRightButton, &ControlManager::rightHeld_);
    Hold(hornButton, &ControlManager::hornHeld_);
    if (lightsButton) {
        const engine::WeakRef<ControlManager> self(this);
        lightsButton->onClick.AddListener([self] {
            if (ControlManager* m = self.get()) m->lightsTapped_ = true;
        });
    }
}

// Ties one button to one flag: pointer down sets it, pointer up clears it. The member pointer lets
// a single routine serve all five held controls, and a button left unset is skipped.
void ControlManager::Hold(engine::Button* button, bool ControlManager::*held) {
    if (!button) return;
    // The buttons may outlive this manager; a press after it is gone changes nothing.
    const engine::WeakRef<ControlManager> self(this);
    button->onPointerDown.AddListener([self, held] {
        if (ControlManager* m = self.get()) m->*held = true;
    });
    button->onPointerUp.AddListener([self, held] {
        if (ControlManager* m = self.get()) m->*held = false;
    });
}

DriveInput ControlManager::PlayerInput() const {
    if (controlMode == kTouch) {
        // Throttle and brake together give 0, as do left and right.
        return {(throttleHeld_ ? 1.0f : 0.0f) - (brakeHeld_ ? 1.0f : 0.0f),
                (rightHeld_ ? 1.0f : 0.0f) - (leftHeld_ ? 1.0f : 0.0f)};
    }
    // The keys, or a gamepad: the right trigger is the throttle, the left the brake, the left stick steers.
    const float pedals = engine::Input::GetAxis("gamepad right trigger") - engine::Input::GetAxis("gamepad left trigger");
    // Keys and gamepad add up before the clamp, so W with a fully pulled right trigger is still 1,
    // and W against a half-pulled left trigger is 0.5.
    return {std::clamp(KeyAxis("s", "down", "w", "up") + pedals, -1.0f, 1.0f),
            std::clamp(KeyAxis("a", "left", "d", "right") + engine::Input::GetAxis("gamepad left x"), -1.0f, 1.0f)};
}

void ControlManager::Update() {
    AIVehicle* driven = AIVehicle::FirstWithStatus(AIVehicle::kPlayer);
    const bool driving = driven != nullptr;
    // Called even when nobody drives, since that is how a sounding horn gets stopped on leaving
    // the vehicle.
    UpdateHorn(driving);
    const bool switchLights = controlMode == kTouch ? lightsTapped_ : engine::Input::GetKeyDown("l");
    // Cleared every frame, used or not, so a tap made outside a vehicle does not switch the lights
    // on boarding later.
    lightsTapped_ = false;
    if (driving && switchLights) SwitchLights(*driven);
    if (!touchDrivingControls) return;
    const bool show = controlMode == kTouch && driving;
    if (touchDrivingControls->activeSelf() != show) touchDrivingControls->SetActive(show);
}

void ControlManager::UpdateHorn(bool driving) {
    const bool held = driving && (controlMode == kTouch ? hornHeld_ : engine::Input::GetKey("h"));
    // Unscaled time keeps the shortest honk the same length when the game is slowed or paused. Let
    // go after 0.1 s, the horn sounds on until this passes 0.3; pressed again before that, it
    // carries on as the same honk without a second start event.
    if (hornSounding_) hornSeconds_ += engine::Time::unscaledDeltaTime;
    if (held && !hornSounding_) {
        hornSounding_ = true;
        hornSeconds_ = 0.0f;
        onHornStart.Invoke();
    } else if (hornSounding_ && !held && (!driving || hornSeconds_ >= kShortestHonkSeconds)) {
        StopHorn();
    }
}

void ControlManager::SwitchLights(AIVehicle& driven) {
    // A vehicle without a record has no lamps to switch, so no event is raised either.
    auto* record = driven.GetComponent<VehicleRecord>();
    if (!record) return;
    record->lightsOn = !record->lightsOn;
    for (engine::GameObject* lamp : record->litLamps) lamp->SetActive(record->lightsOn);
    onLightsSwitched.Invoke();
}

void ControlManager::StopHorn() {
    if (!hornSounding_) return;
    // Cleared before the event, so a listener that asks sees the horn as off and a nested call
    // ends at the check above.
    hornSounding_ = false;
    onHornStop.Invoke();
}

void ControlManager::OnDisable() {
    // A pedal held while its panel vanished never sees its release.
    throttleHeld_ = brakeHeld_ = leftHeld_ = rightHeld_ = hornHeld_ = false;
    StopHorn();
}

}  // namespace pkg
