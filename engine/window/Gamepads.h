// Gamepads: the game controllers plugged in, through SDL's game-controller API, whose events
// become the engine's gamepad keys and axes (see Input): buttons as "gamepad a" ... key presses,
// sticks and triggers as axis values with the sticks' dead zone taken out. Controllers plugged in
// or pulled out while the game runs are opened and closed as they come; a pulled controller lets go
// of every button and axis it held, so nothing stays pressed. All connected pads feed the same keys.
#pragma once

#include "engine/window/WindowEvent.h"

#include <functional>
#include <map>

namespace engine {

class Gamepads {
public:
    using Handler = std::function<void(const WindowEvent&)>;

    // Starts SDL's game-controller subsystem and opens the pads already there; false (with a
    // warning logged once) where it cannot start: the game then plays without pads.
    bool Start();
    // Closes every pad and the subsystem.
    ~Gamepads();

    // Handles `sdlEvent` if it is a controller's; false for other events.
    bool Translate(const void* sdlEvent, const Handler& handler);

    int connected() const { return static_cast<int>(pads_.size()); }

    // A stick's raw value (-32768..32767) as the game reads it: 0 inside the dead zone, then rising
    // smoothly to 1 at the end.
    static float StickValue(int raw);

private:
    struct Pad {
        void* controller = nullptr;  // SDL_GameController
        std::map<int, bool> buttons;   // SDL button -> held
        std::map<int, float> axes;     // SDL axis -> last value fed
    };
    void Open(int deviceIndex);
    void Close(int instanceId, const Handler& handler);

    std::map<int, Pad> pads_;  // by SDL joystick instance id
    bool started_ = false;
};

}  // namespace engine
