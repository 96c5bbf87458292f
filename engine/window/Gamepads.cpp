/*
 * Turns SDL controller events into WindowEvents for the handler that the caller passes in. Window
 * feeds each event it doesn't handle itself to Translate, which opens or closes a pad, or looks up
 * the event's pad and key name and passes on the change. What each pad last reported is kept in
 * pads_, so that repeated axis values can be dropped and Close can let go of whatever is still
 * held. Events for a pad that isn't in pads_ are consumed without reaching the handler.
 */
#include "engine/window/Gamepads.h"

#include "engine/core/Debug.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// A share of full travel: 0.2 * 32767 is about 6553.4, so a raw 6553 still reads 0 and 6554 is the
// first value past it.
constexpr float kStickDeadZone = 0.2f;
constexpr float kTriggerDeadZone = 0.05f;

// Null marks a button that is not passed on, so callers must test the result before using it as a
// key.
const char* ButtonKey(int button) {
    switch (button) {
        case SDL_CONTROLLER_BUTTON_A: return "gamepad a";
        case SDL_CONTROLLER_BUTTON_B: return "gamepad b";
        case SDL_CONTROLLER_BUTTON_X: return "gamepad x";
        case SDL_CONTROLLER_BUTTON_Y: return "gamepad y";
        case SDL_CONTROLLER_BUTTON_START: return "gamepad start";
        case SDL_CONTROLLER_BUTTON_BACK: return "gamepad back";
        case SDL_CONTROLLER_BUTTON_LEFTSHOULDER: return "gamepad left shoulder";
        case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER: return "gamepad right shoulder";
        case SDL_CONTROLLER_BUTTON_DPAD_UP: return "gamepad dpad up";
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN: return "gamepad dpad down";
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT: return "gamepad dpad left";
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: return "gamepad dpad right";
        case SDL_CONTROLLER_BUTTON_LEFTSTICK: return "gamepad left stick";
        case SDL_CONTROLLER_BUTTON_RIGHTSTICK: return "gamepad right stick";
        default: return nullptr;  // guide, paddles, touchpad: not used by the game
    }
}

const char* AxisName(int axis) {
    switch (axis) {
        case SDL_CONTROLLER_AXIS_LEFTX: return "gamepad left x";
        case SDL_CONTROLLER_AXIS_LEFTY: return "gamepad left y";
        case SDL_CONTROLLER_AXIS_RIGHTX: return "gamepad right x";
        case SDL_CONTROLLER_AXIS_RIGHTY: return "gamepad right y";
        case SDL_CONTROLLER_AXIS_TRIGGERLEFT: return "gamepad left trigger";
        case SDL_CONTROLLER_AXIS_TRIGGERRIGHT: return "gamepad right trigger";
        default: return nullptr;
    }
}

bool IsTrigger(int axis) {
    return axis == SDL_CONTROLLER_AXIS_TRIGGERLEFT || axis == SDL_CONTROLLER_AXIS_TRIGGERRIGHT;
}

// The value the game reads: sticks up and right positive (SDL's y grows downwards).
float AxisValue(int axis, int raw) {
    // Unlike a stick, a trigger is cut off but not rescaled: a raw 1638 reads 0 and 1639 jumps
    // straight to about 0.05.
    if (IsTrigger(axis)) {
        const float pulled = std::clamp(static_cast<float>(raw) / 32767.0f, 0.0f, 1.0f);
        return pulled < kTriggerDeadZone ? 0.0f : pulled;
    }
    const float value = Gamepads::StickValue(raw);
    const bool flipped = axis == SDL_CONTROLLER_AXIS_LEFTY || axis == SDL_CONTROLLER_AXIS_RIGHTY;
    return flipped ? 0.0f - value : value;  // 0 - v: a resting stick reads 0, not -0
}

}  // namespace

float Gamepads::StickValue(int raw) {
    // The clamp is for the negative end, where -32768 / 32767 falls just below -1.
    const float v = std::clamp(static_cast<float>(raw) / 32767.0f, -1.0f, 1.0f);
    const float beyond = std::abs(v) - kStickDeadZone;
    if (beyond <= 0.0f) return 0.0f;
    // Rescaling what lies beyond the dead zone avoids a jump at its edge: a raw 16384 is about
    // 0.5, so 0.3 / 0.8 gives 0.375. The sign comes back from v.
    return std::copysign(beyond / (1.0f - kStickDeadZone), v);
}

bool Gamepads::Start() {
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
        Debug::LogWarning(std::string("gamepads: none can be used (") + SDL_GetError() + ")");
        return false;
    }
    started_ = true;
    // Pads already plugged in arrive as "added" events too, on the first poll.
    return true;
}

Gamepads::~Gamepads() {
    // Pads are closed before the subsystem that owns them quits. No releases are sent here, as
    // there is no handler to take them.
    for (auto& [id, pad] : pads_) SDL_GameControllerClose(static_cast<SDL_GameController*>(pad.controller));
    pads_.clear();
    if (started_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

// Takes SDL's device index, which only the "added" event carries; the other events name a pad by
// its instance id, hence the key used for pads_.
void Gamepads::Open(int deviceIndex) {
    SDL_GameController* controller = SDL_GameControllerOpen(deviceIndex);
    if (!controller) {
        Debug::LogWarning(std::string("gamepads: a pad could not be opened: ") + SDL_GetError());
        return;
    }
    const int id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller));
    if (pads_.count(id)) {  // told twice about the same pad
        // SDL counts opens of one device, so this gives back only the extra one and the stored pad
        // stays open.
        SDL_GameControllerClose(controller);
        return;
    }
    pads_[id].controller = controller;
    const char* name = SDL_GameControllerName(controller);
    Debug::Log(std::string("gamepads: ") + (name ? name : "a pad") + " connected");
}

void Gamepads::Close(int instanceId, const Handler& handler) {
    auto it = pads_.find(instanceId);
    if (it == pads_.end()) return;
    // Reused for every release. Buttons go first, so their events still carry the default value.
    WindowEvent release;
    for (const auto& [button, held] : it->second.buttons) {
        const char* key = ButtonKey(button);
        if (!held || !key) continue;
        release.type = WindowEvent::Type::KeyUp;
        release.key = key;
        handler(release);
    }
    for (const auto& [axis, value] : it->second.axes) {
        const char* name = AxisName(axis);
        if (value == 0.0f || !name) continue;
        release.type = WindowEvent::Type::AxisMoved;
        release.key = name;
        release.value = 0.0f;
        handler(release);
    }
    SDL_GameControllerClose(static_cast<SDL_GameController*>(it->second.controller));
    pads_.erase(it);
    Debug::Log("gamepads: a pad was disconnected");
}

bool Gamepads::Translate(const void* sdlEvent, const Handler& handler) {
    const SDL_Event& e = *static_cast<const SDL_Event*>(sdlEvent);
    WindowEvent out;
    switch (e.type) {
        case SDL_CONTROLLERDEVICEADDED: Open(e.cdevice.which); return true;
        case SDL_CONTROLLERDEVICEREMOVED: Close(e.cdevice.which, handler); return true;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP: {
            auto pad = pads_.find(e.cbutton.which);
            const char* key = ButtonKey(e.cbutton.button);
            if (pad == pads_.end() || !key) return true;
            const bool down = e.type == SDL_CONTROLLERBUTTONDOWN;
            // Recorded before the handler runs; Close relies on it to know which keys need a
            // KeyUp.
            pad->second.buttons[e.cbutton.button] = down;
            out.type = down ? WindowEvent::Type::KeyDown : WindowEvent::Type::KeyUp;
            out.key = key;
            handler(out);
            return true;
        }
        case SDL_CONTROLLERAXISMOTION: {
            auto pad = pads_.find(e.caxis.which);
            const char* name = AxisName(e.caxis.axis);
            if (pad == pads_.end() || !name) return true;
            const float value = AxisValue(e.caxis.axis, e.caxis.value);
            // A first motion creates the entry at 0, so a stick that starts inside its dead zone,
            // say at a raw 3000, sends nothing.
            float& last = pad->second.axes[e.caxis.axis];
            if (value == last) return true;  // jitter inside the dead zone is no news
            last = value;
            out.type = WindowEvent::Type::AxisMoved;
            out.key = name;
            out.value = value;
            handler(out);
            return true;
        }
        default: return false;
    }
}

}  // namespace engine
