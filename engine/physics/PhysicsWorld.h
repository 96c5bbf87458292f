// PhysicsWorld: the live colliders and bodies, the trigger overlaps of the last step, and the fixed
// step itself. Internal to engine/physics; the game sees Physics, Collider and Rigidbody.
#pragma once

#include "engine/core/WeakRef.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"

#include <cstdint>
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
    using ContactKey = std::pair<uint64_t, uint64_t>;
    struct Contact {
        ContactKey key;
        WeakRef<Collider> a;
        WeakRef<Collider> b;
    };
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
    struct MovingBody {
        int depth;
        size_t order;  // in bodies_
        Rigidbody* body;
        glm::vec3 start;
    };
    struct Touch {
        ContactKey key;
        Collider* a;
        Collider* b;
    };

    void MoveBodies(float deltaTime);
    void GatherEntries();
    void ResolveContacts(std::vector<Entry>& entries);
    void UpdateTriggers(const std::vector<Entry>& entries);
    Contact* FindContact(const ContactKey& key);
    void Dispatch(const Event& event);
    // Calls the trigger handlers of self's object and of its body's object.
    static void Notify(const Event& event, Collider& self, Collider& other);

    std::vector<Collider*> colliders_;
    std::vector<Rigidbody*> bodies_;
    std::vector<Contact> contacts_;  // the overlaps of the last step, by key
    int dispatching_ = 0;
    std::vector<Event> deferredExits_;
    // A step's working lists, kept from step to step so a steady step allocates nothing.
    std::vector<MovingBody> moving_;
    std::vector<Entry> entries_;
    std::vector<Touch> touching_;
    std::vector<Event> events_;
};

}  // namespace engine
