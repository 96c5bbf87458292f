// WindowEvent: what the window tells the game between frames, already in the engine's terms: keys
// by their Input names, pointer positions in drawable pixels from the bottom-left corner.
#pragma once

#include <glm/vec2.hpp>

#include <string>

namespace engine {

struct WindowEvent {
    enum class Type {
        KeyDown,         // key (repeat set while the key is held and auto-repeats)
        KeyUp,           // key
        PointerDown,     // position, pointer, button
        PointerUp,       // position, pointer, button
        PointerMove,     // position, pointer
        TextInput,       // text
        FocusLost,
        FocusGained,
        Minimized,
        Restored,        // back from minimised
        CloseRequested,  // the player closed the window
        Resized,         // size: the new drawable size
        AxisMoved,       // key: a gamepad axis name; value
    };
    Type type = Type::PointerMove;
    std::string key;       // "a", "7", "escape", "left", "space", "return", "left shift", "f11", "gamepad a", ...
    bool repeat = false;
    glm::vec2 position{0};
    int pointer = 0;       // 0 the mouse; 1, 2, ... a finger on a touchscreen, numbered while it is down
    int button = 0;        // 0 left, 1 right, 2 middle; a finger is a left button
    std::string text;      // UTF-8
    glm::ivec2 size{0};
    float value = 0;       // an axis's new value
};

}  // namespace engine
