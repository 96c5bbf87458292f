// PhysicsWorld: the live colliders and bodies, the trigger overlaps of the last step, and the fixed
// step itself. Internal to engine/physics; the game sees Physics, Collider and Rigidbody.
#pragma once

#include "engine/core/WeakRef.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"

#include <cstdint>
#include <map>
#include <utility>
#include <vector>

namespace engine {

class PhysicsWorld {
public:
    static PhysicsWorld& Get();

    void Add(Collider* collider);
    // Ends the collider's overlaps at once (exit calls) and forgets it.
    void Remove(Collider* collider);
    void Add(Rigidbody* body);
    void Remove(Rigidbody* body);

    void Step(float deltaTime);
    // Enabled colliders on active objects, in the order they were enabled.
    const std::vector<Collider*>& colliders() const { return colliders_; }
    // Drops overlaps whose colliders are gone (after Runtime::Reset).
    void ForgetDeadContacts();

private:
    enum class Call { Enter, Stay, Exit };
    struct Contact {
        WeakRef<Collider> a;
        WeakRef<Collider> b;
    };
    using ContactKey = std::pair<uint64_t, uint64_t>;
    struct Event {
        Call call;
        ContactKey key;
        WeakRef<Collider> a;
        WeakRef<Collider> b;
    };
    struct Entry {
        Collider* collider;
        Rigidbody* body;
        ColliderShape shape;
        Bounds bounds;
    };

    void MoveBodies(float deltaTime);
    void ResolveContacts(std::vector<Entry>& entries);
    void UpdateTriggers(const std::vector<Entry>& entries);
    std::vector<Entry> LiveEntries() const;
    void Dispatch(const Event& event);
    // Calls the trigger handlers of self's object and of its body's object.
    static void Notify(const Event& event, Collider& self, Collider& other);

    std::vector<Collider*> colliders_;
    std::vector<Rigidbody*> bodies_;
    std::map<ContactKey, Contact> contacts_;
    int dispatching_ = 0;
    std::vector<Event> deferredExits_;
};

}  // namespace engine
