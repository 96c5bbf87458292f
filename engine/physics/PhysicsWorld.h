// PhysicsWorld: the live colliders, bodies and joints, the trigger overlaps of the last step, and the
// fixed step itself. Internal to engine/physics; the game sees Physics, Collider, Rigidbody and
// BallJoint.
//
// Every list the step works through is kept from step to step, so a steady step allocates nothing.
#pragma once

#include "engine/core/WeakRef.h"
#include "engine/physics/BallJoint.h"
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
    void Add(BallJoint* joint);
    void Remove(BallJoint* joint);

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
    struct Touch {
        ContactKey key;
        Collider* a;
        Collider* b;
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
    struct Held {
        Transform* transform;
        glm::vec3 position;
        glm::quat rotation;
    };

    void GatherBodies();
    // What a joint works with in one pass: its bodies, their inverse masses and turning, the tied
    // points, their offsets from the bodies' centres, and the hang now and at rest.
    struct JointBodies {
        Rigidbody* a;
        Rigidbody* b;
        float wa, wb, ia, ib;
        glm::vec3 pa, pb, ra, rb, hang, rest;
    };
    // Velocities first (gravity, drag), then the joints' hold on them, then the move they make, then
    // the joints pull the tied points back together.
    void AccelerateBodies(float deltaTime);
    void SolveJointVelocities();
    void MoveBodies(float deltaTime);
    void SolveJointPositions();
    bool Prepare(BallJoint& joint, JointBodies& j);
    // Turning per unit of angular impulse (0 for a body that cannot turn).
    static float InverseInertia(const Rigidbody* body);
    bool BeyondSwingLimit(const BallJoint& joint, const JointBodies& j, glm::vec3& axis) const;
    void BuildEntries();
    void MeasureBodies();
    void ResolveContacts();
    void Collide(Rigidbody& body, glm::vec3 push, const glm::vec3& point, float friction);
    void CatchFallenBodies();
    void UpdateTriggers();
    void Dispatch(const Event& event);
    // Calls the trigger handlers of self's object and of its body's object.
    static void Notify(const Event& event, Collider& self, Collider& other);

    // Puts the body's object at a world pose, leaving the moving bodies below it where they are.
    void Place(Rigidbody& body, const glm::vec3& position, const glm::quat& rotation);
    // Moves and turns a body about its centre.
    void Shift(Rigidbody& body, const glm::vec3& move, glm::vec3 turn);
    void Refresh(const Rigidbody& body);
    void NoteStanding(Rigidbody& body);
    bool Joined(const Rigidbody* a, const Rigidbody* b) const;
    std::vector<Contact>::iterator FindContact(const ContactKey& key);

    std::vector<Collider*> colliders_;
    std::vector<Rigidbody*> bodies_;
    std::vector<BallJoint*> joints_;
    std::vector<Contact> contacts_;  // sorted by key
    int dispatching_ = 0;
    std::vector<Event> deferredExits_;
    double clock_ = 0.0;  // seconds of steps run

    // The step's working lists, kept for the next step.
    std::vector<std::pair<int, Rigidbody*>> byDepth_;
    std::vector<Rigidbody*> moving_;  // non-kinematic bodies, parents before their children
    std::vector<Entry> entries_;
    std::vector<Held> held_;
    std::vector<Touch> touching_;
    std::vector<Event> events_;
};

}  // namespace engine
