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
    PhysicsWorld();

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
    // A body pushed out of a surface this step: the moving body it met (null for a still surface),
    // the surface's normal, the offset of the touching point from the body's centre, and how fast
    // that point was already leaving the surface.
    struct Pressed {
        Rigidbody* body;
        const Rigidbody* against;
        glm::vec3 normal;
        glm::vec3 offset;
        float leaving;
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
        // How much the tied points give, together, to an impulse along the unit direction n.
        float GiveAlong(const glm::vec3& n) const {
            const glm::vec3 raxn = glm::cross(ra, n), rbxn = glm::cross(rb, n);
            return wa + ia * glm::dot(raxn, raxn) + wb + ib * glm::dot(rbxn, rbxn);
        }
    };
    // Velocities first (gravity, drag), then the joints' hold on them, then the move they make, then
    // the joints pull the tied points back together.
    void AccelerateBodies(float deltaTime);
    void SolveJointVelocities();
    void MoveBodies(float deltaTime);
    // Whether it moved anything.
    bool SolveJointPositions();
    bool Prepare(BallJoint& joint, JointBodies& j);
    // Turning per unit of angular impulse (0 for a body that cannot turn), and per unit of push at
    // the body's centre for each unit of its mass.
    static float InverseInertia(const Rigidbody* body);
    static float TurnPerPush(const Rigidbody& body);
    // How far a push at offset r along the unit d moves that point, per unit of push: 1 for a body
    // that cannot turn, more for one that gives way by turning too.
    static float Give(const Rigidbody& body, const glm::vec3& r, const glm::vec3& d);
    bool BeyondSwingLimit(const BallJoint& joint, const JointBodies& j, glm::vec3& axis) const;
    void BuildEntries();
    void MeasureBodies();
    void ResolveContacts();
    // Moves the body out along `push` at `point`, then takes back what friction holds of its slide.
    // `against`: the moving body it meets (null for a still surface).
    void Collide(Rigidbody& body, glm::vec3 push, const glm::vec3& point, float friction, const Rigidbody* against = nullptr);
    // A push (per unit of mass) at offset r from the body's centre: it moves and turns the body.
    void PushAt(Rigidbody& body, const glm::vec3& push, const glm::vec3& r);
    // Where each moving body's centre and rotation stood as the step began, and what the step made
    // of them as velocities.
    void NoteStepStart();
    void NoteStart(Rigidbody& body);
    void DeriveVelocities(float deltaTime);
    // Bodies that stay slow while held by contacts or joints come to rest (kinematic-like, still)
    // until code moves them, a moving body meets them or a joint pulls them.
    void RestSlowBodies(float deltaTime);
    static void Wake(Rigidbody& body);
    // Wakes a resting body that a moving one meets or pulls, and lets it move in this step.
    void WakeMidStep(Rigidbody& body);
    // The bounds of the body's solid colliders (empty, min above max, without any).
    Bounds BoundsOf(const Rigidbody& body) const;
    // The topmost body of the hierarchy the body belongs to (itself when none is above it).
    static Rigidbody* SkeletonRoot(Rigidbody* body);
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
    std::vector<Pressed> pressed_;
    std::vector<Touch> touching_;
    std::vector<Event> events_;
};

}  // namespace engine
