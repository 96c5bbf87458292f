// Object: the base of everything that lives in a scene (game objects and their components).
// Destruction is deferred to the end of the frame, so code iterating the scene never sees an object
// vanish under it; WeakRef (WeakRef.h) reads null once the object is really gone.
#pragma once

#include <cstdint>
#include <memory>

namespace engine {

class GameObject;

class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    // Ends `object` at the end of this frame, or `delaySeconds` of game time from now.
    static void Destroy(Object* object, float delaySeconds = 0.0f);
    // Keeps the root of `object`'s hierarchy alive across scene loads.
    static void DontDestroyOnLoad(GameObject* object);

    uint64_t GetInstanceID() const { return instanceId_; }
    // True from the moment Destroy took effect for this frame's end (or the object is being ended).
    bool destroyRequested() const { return destroyRequested_; }

    // The slot weak references read; cleared by the destructor.
    const std::shared_ptr<Object*>& liveSlot() const { return slot_; }

private:
    friend struct World;
    uint64_t instanceId_;
    std::shared_ptr<Object*> slot_;
    bool destroyRequested_ = false;
};

}  // namespace engine
