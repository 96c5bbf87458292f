// SceneObjects: a scene's objects as a test finds and touches them, by the names the scene gives.
#pragma once

#include <string>

namespace engine {
class GameObject;
}  // namespace engine

namespace support {

// The first live object at this "name" or "parent/child" path, active or not.
engine::GameObject* Find(const std::string& path);

// A press and release at the centre of a control, as a finger would, and the frame that hears it.
void Tap(engine::GameObject* control);

}  // namespace support
