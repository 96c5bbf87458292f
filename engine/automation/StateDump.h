// StateDump: the game's state as JSON for `--dump-state` and the script command `dump`:
// {"scene", "time", "frame", "GameConstants": {member: value}, "prefs": {key: value},
//  "objects": [{"path", "active", "text"?, "position", "rotation", "kinematic"?}]}, where position is
// the object's world position [x, y, z] in metres, rotation its world Euler angles [x, y, z] in
// degrees (each 0 to 360), and kinematic is given for an object with a rigid body.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace engine {

class GameObject;

class StateDump {
public:
    using Flags = std::vector<std::pair<std::string, std::string>>;
    // The game's shared flags by name, values as text ("true", "0", ...). Set by the app.
    static void SetFlagProvider(std::function<Flags()> provider);
    static Flags ReadFlags();
    // The text an object shows (a label or an input field), if any. Set by the UI layer.
    static void SetTextReader(std::function<std::optional<std::string>(const GameObject&)> reader);
    static std::optional<std::string> ReadText(const GameObject& object);

    static std::string ToJson();
    static bool Write(const std::string& path, std::string& error);
};

}  // namespace engine
