// SceneKit: the few ways the gym is put together from primitives: empty nodes, shapes that are only
// seen, blocks that also stand in the trainee's way, and trigger volumes with a tag.
// Positions and sizes are local to the parent; a shape is scaled to its size, so a block's collider
// (a unit box on the same object) is exactly as big as what the player sees.
#pragma once

#include "engine/core/GameObject.h"

#include <glm/glm.hpp>

#include <memory>
#include <string>

namespace engine {
class BoxCollider;
class Mesh;
}  // namespace engine

namespace scenes::kit {

// An empty node at `localPosition`, turned `yawDegrees` about the vertical axis.
engine::GameObject* Node(std::string name, engine::Transform* parent, glm::vec3 localPosition = glm::vec3(0.0f),
                         float yawDegrees = 0.0f);

// A mesh that is only seen, its object scaled by `scale`.
engine::GameObject* Shape(std::string name, engine::Transform* parent, std::shared_ptr<const engine::Mesh> mesh,
                          glm::vec3 center, glm::vec3 scale, glm::vec4 color);

// Shapes that are only seen, by their real measures: a box by its edges, a ball by its diameter,
// an upright cylinder or capsule (caps included) by diameter and height.
engine::GameObject* Box(std::string name, engine::Transform* parent, glm::vec3 center, glm::vec3 size,
                        glm::vec4 color);
engine::GameObject* Ball(std::string name, engine::Transform* parent, glm::vec3 center, float diameter,
                         glm::vec4 color);
engine::GameObject* Cylinder(std::string name, engine::Transform* parent, glm::vec3 center, float diameter,
                             float height, glm::vec4 color);
engine::GameObject* Capsule(std::string name, engine::Transform* parent, glm::vec3 center, float diameter,
                            float height, glm::vec4 color);

// An upright shape laid down along the parent's x axis (a bar) or z axis.
void LayAlongX(engine::GameObject* shape);
void LayAlongZ(engine::GameObject* shape);

// A box the trainee cannot walk through.
engine::GameObject* Block(std::string name, engine::Transform* parent, glm::vec3 center, glm::vec3 size,
                          glm::vec4 color);

// A barbell centred on `center`: the bar along the parent's x axis with a plate at each end.
engine::GameObject* Barbell(std::string name, engine::Transform* parent, glm::vec3 center);

// A trigger box of `size` centred `center` above the object's origin.
engine::BoxCollider* AddTrigger(engine::GameObject* object, glm::vec3 size, glm::vec3 center);

// An invisible tagged trigger volume standing on the floor at `position` (its origin on the floor,
// the box rising from it), turned `yawDegrees`: equipment, the reception table, the pool's water.
engine::GameObject* TriggerVolume(std::string name, std::string tag, engine::Transform* parent, glm::vec3 position,
                                  float yawDegrees, glm::vec3 size);

}  // namespace scenes::kit
