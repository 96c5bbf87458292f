/*
 * Builds scene objects from primitive meshes in layers. Node creates and places an object, Shape
 * adds a scale and a renderer to it, and the box, ball, cylinder and capsule helpers turn real
 * measures into that scale. Block and Barbell are put together from those, while TriggerVolume
 * starts from a bare Node and so has no mesh and no scale. Nothing is remembered between calls;
 * the caller gets the new object to adjust or to parent more under.
 */
#include "scenes/kit/SceneKit.h"

#include "engine/math/Rotation.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "scenes/kit/Palette.h"

namespace scenes::kit {

using engine::GameObject;

GameObject* Node(std::string name, engine::Transform* parent, glm::vec3 localPosition, float yawDegrees) {
    GameObject* node = GameObject::Create(std::move(name), parent);
    node->transform()->localPosition = localPosition;
    node->transform()->localRotation = engine::Euler(0.0f, yawDegrees, 0.0f);
    return node;
}

GameObject* Shape(std::string name, engine::Transform* parent, std::shared_ptr<const engine::Mesh> mesh,
                  glm::vec3 center, glm::vec3 scale, glm::vec4 color) {
    GameObject* shape = Node(std::move(name), parent, center);
    // The scale sits on the object itself, so anything parented to a shape is stretched with it.
    // Parts that belong together should hang from an unscaled Node, as the barbell's do.
    shape->transform()->localScale = scale;
    shape->AddComponent<engine::MeshRenderer>(std::move(mesh), color);
    return shape;
}

GameObject* Box(std::string name, engine::Transform* parent, glm::vec3 center, glm::vec3 size, glm::vec4 color) {
    return Shape(std::move(name), parent, engine::Mesh::Box(), center, size, color);
}

GameObject* Ball(std::string name, engine::Transform* parent, glm::vec3 center, float diameter, glm::vec4 color) {
    return Shape(std::move(name), parent, engine::Mesh::Sphere(), center, glm::vec3(diameter), color);
}

// The unit cylinder and capsule are 2 tall and 1 across.
GameObject* Cylinder(std::string name, engine::Transform* parent, glm::vec3 center, float diameter, float height,
                     glm::vec4 color) {
    // Half the height, because the mesh is already 2 tall: a 1.7 long bar gets a y scale of 0.85.
    return Shape(std::move(name), parent, engine::Mesh::Cylinder(), center,
                 glm::vec3(diameter, height * 0.5f, diameter), color);
}

GameObject* Capsule(std::string name, engine::Transform* parent, glm::vec3 center, float diameter, float height,
                    glm::vec4 color) {
    // The caps stay round only when the height is twice the diameter; any other ratio scales y
    // differently from x and z and flattens or stretches them.
    return Shape(std::move(name), parent, engine::Mesh::Capsule(), center,
                 glm::vec3(diameter, height * 0.5f, diameter), color);
}

// Replaces the whole rotation, so a turn set earlier is lost. The scale applies before the
// rotation, so the shape's height becomes its length along x.
void LayAlongX(GameObject* shape) { shape->transform()->localRotation = engine::Euler(0.0f, 0.0f, 90.0f); }

void LayAlongZ(GameObject* shape) { shape->transform()->localRotation = engine::Euler(90.0f, 0.0f, 0.0f); }

GameObject* Block(std::string name, engine::Transform* parent, glm::vec3 center, glm::vec3 size, glm::vec4 color) {
    GameObject* block = Box(std::move(name), parent, center, size, color);
    // The collider takes on the object's scale, so passing `size` here would count it twice: a
    // block 3 wide would get a collider 9 wide.
    block->AddComponent<engine::BoxCollider>(glm::vec3(1.0f));
    return block;
}

GameObject* Barbell(std::string name, engine::Transform* parent, glm::vec3 center) {
    GameObject* bar = Node(std::move(name), parent, center);
    LayAlongX(Cylinder("Bar", bar->transform(), {0, 0, 0}, 0.035f, 1.7f, palette::kSteel));
    // Each plate is 0.06 thick around 0.72, so it covers 0.69 to 0.75 and leaves 0.10 of the bar,
    // which ends at 0.85, sticking out.
    for (float end : {-0.72f, 0.72f})
        LayAlongX(Cylinder("Plate", bar->transform(), {end, 0, 0}, 0.36f, 0.06f, palette::kEquipmentRed));
    return bar;
}

engine::BoxCollider* AddTrigger(GameObject* object, glm::vec3 size, glm::vec3 center) {
    auto* trigger = object->AddComponent<engine::BoxCollider>(size, center);
    trigger->isTrigger = true;
    return trigger;
}

GameObject* TriggerVolume(std::string name, std::string tag, engine::Transform* parent, glm::vec3 position,
                          float yawDegrees, glm::vec3 size) {
    GameObject* volume = Node(std::move(name), parent, position, yawDegrees);
    volume->tag = std::move(tag);
    // The node is unscaled, so the size is given in full here, unlike in Block. Raised by half its
    // height, a box 2 high spans 0 to 2 above the origin.
    AddTrigger(volume, size, glm::vec3(0.0f, size.y * 0.5f, 0.0f));
    return volume;
}

}  // namespace scenes::kit
