/*
 * Gives each object an id from the World's running counter and a shared slot that its destructor
 * nulls, so a WeakRef can outlive the object. Destroy only passes requests on to the World.
 */
#include "engine/core/Object.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace engine {

Object::Object() : instanceId_(World::Get().nextInstanceId++), slot_(std::make_shared<Object*>(this)) {}

Object::~Object() { *slot_ = nullptr; }

void Object::Destroy(Object* object, float delaySeconds) {
    if (object) World::Get().RequestDestroy(object, delaySeconds);
}

void Object::DontDestroyOnLoad(GameObject* object) {
    if (!object) return;
    World& w = World::Get();
    Transform* root = object->transform()->root();
    std::vector<Transform*> stack{root};
    while (!stack.empty()) {
        Transform* t = stack.back();
        stack.pop_back();
        // SwitchScene ends the roots whose scene_ is the active scene, so this pointer is what
        // spares the tree.
        t->gameObject()->scene_ = w.persistentScene.get();
        for (Transform* child : t->children()) stack.push_back(child);
    }
}

}  // namespace engine
