#include "engine/physics/PhysicsWorld.h"

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Physics.h"
#include "engine/physics/ShapeGeometry.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>

namespace engine {
namespace {

// A few passes let a body wedged between two colliders settle within one step.
constexpr int kResolvePasses = 3;
// Joints chained limb to limb (hips, chest, head) settle together within this many passes.
constexpr int kJointPasses = 8;
// A push at least this steep holds the body up: it stands on something.
constexpr float kStandingSlope = 0.7f;
// A body held by what it lies on or hangs from whose colliders' bounds move slower than kRestSpeed
// for kRestSeconds (its whole skeleton with it) comes to rest until something moves it again. The
// bounds, not the spin, so a limb rolling about its own length in place rests.
constexpr float kRestSpeed = 0.12f;
constexpr float kRestSeconds = 0.8f;
// How often a standing body's place is noted for the fall guard.
constexpr double kStandingSampleSeconds = 0.5;

int Depth(const Transform* t) {
    int depth = 0;
    for (t = t->parent(); t; t = t->parent()) ++depth;
    return depth;
}

// Whether the component or any object above it is waiting for the end-of-frame destruction.
bool Dying(const Component* c) {
    if (c->destroyRequested()) return true;
    for (const Transform* t = c->transform(); t; t = t->parent())
        if (t->gameObject()->destroyRequested()) return true;
    return false;
}

// Moved by the step: a non-kinematic, enabled body on an active object that is not at rest.
bool Simulated(const Rigidbody* body) {
    return body && !body->isKinematic && !body->IsSleeping() && body->isActiveAndEnabled();
}

// Bodies nested in one hierarchy are one skeleton (a ragdoll's limbs overlap at every joint): they
// never push each other apart.
bool OneSkeleton(const Rigidbody* a, const Rigidbody* b) {
    return a && b && (a->transform()->IsChildOf(b->transform()) || b->transform()->IsChildOf(a->transform()));
}

glm::vec3 FreezeAxes(glm::vec3 v, unsigned constraints) {
    if (constraints & RigidbodyConstraints::FreezePositionX) v.x = 0.0f;
    if (constraints & RigidbodyConstraints::FreezePositionY) v.y = 0.0f;
    if (constraints & RigidbodyConstraints::FreezePositionZ) v.z = 0.0f;
    return v;
}

glm::vec3 FreezeTurn(glm::vec3 turn, unsigned constraints) {
    if (constraints & RigidbodyConstraints::FreezeRotationX) turn.x = 0.0f;
    if (constraints & RigidbodyConstraints::FreezeRotationY) turn.y = 0.0f;
    if (constraints & RigidbodyConstraints::FreezeRotationZ) turn.z = 0.0f;
    return turn;
}

}  // namespace

PhysicsWorld& PhysicsWorld::Get() {
    static PhysicsWorld world;
    return world;
}

// Room for more overlaps than a scene of ours holds at once, so driving into a crowd of trigger
// volumes for the first time does not grow the lists in the middle of play.
PhysicsWorld::PhysicsWorld() {
    constexpr size_t kOverlaps = 128;
    contacts_.reserve(kOverlaps);
    touching_.reserve(kOverlaps);
    events_.reserve(2 * kOverlaps);
}

void PhysicsWorld::Add(Collider* collider) {
    if (std::find(colliders_.begin(), colliders_.end(), collider) == colliders_.end())
        colliders_.push_back(collider);
}

void PhysicsWorld::Remove(Collider* collider) {
    std::erase(colliders_, collider);
    const uint64_t id = collider->GetInstanceID();
    std::vector<Event> exits;
    std::erase_if(contacts_, [&](const Contact& c) {
        if (c.key.first != id && c.key.second != id) return false;
        exits.push_back({Call::Exit, c.key, c.a, c.b});
        return true;
    });
    // Inside a trigger call the exits wait until every handler has heard that call, so nobody hears
    // an exit before the enter it ends.
    if (dispatching_ > 0)
        deferredExits_.insert(deferredExits_.end(), exits.begin(), exits.end());
    else
        for (const Event& e : exits) Dispatch(e);
}

void PhysicsWorld::Add(Rigidbody* body) {
    if (std::find(bodies_.begin(), bodies_.end(), body) != bodies_.end()) return;
    bodies_.push_back(body);
    body->measured_ = false;
    // Until it stands somewhere, the place it started from is its safe place.
    body->standing_[0] = body->transform()->position();
    body->standingSamples_ = 1;
    body->lastSampleTime_ = -std::numeric_limits<double>::infinity();
}

void PhysicsWorld::Remove(Rigidbody* body) { std::erase(bodies_, body); }

void PhysicsWorld::Add(BallJoint* joint) {
    if (std::find(joints_.begin(), joints_.end(), joint) == joints_.end()) joints_.push_back(joint);
}

void PhysicsWorld::Remove(BallJoint* joint) { std::erase(joints_, joint); }

void PhysicsWorld::ForgetDeadContacts() {
    std::erase_if(contacts_, [](const Contact& c) { return !c.a || !c.b; });
}

void PhysicsWorld::Step(float deltaTime) {
    GatherBodies();
    // A body that joined since the last step needs its centre before anything turns it.
    if (std::any_of(byDepth_.begin(), byDepth_.end(), [](const auto& d) { return !d.second->measured_; })) {
        BuildEntries();
        MeasureBodies();
    }
    NoteStepStart();
    AccelerateBodies(deltaTime);
    SolveJointVelocities();
    MoveBodies(deltaTime);
    SolveJointPositions();
    BuildEntries();
    MeasureBodies();
    ResolveContacts();
    // Joints have the last word, so limbs show attached; what that presses into the ground the
    // next step's contacts take out.
    if (SolveJointPositions()) BuildEntries();
    DeriveVelocities(deltaTime);
    RestSlowBodies(deltaTime);
    CatchFallenBodies();
    UpdateTriggers();
    clock_ += deltaTime;
}

void PhysicsWorld::GatherBodies() {
    byDepth_.clear();
    for (Rigidbody* b : bodies_) {
        if (Dying(b)) continue;
        // Code that moves a resting body, or hands it over from kinematic, wakes it.
        const Transform* t = b->transform();
        const bool touched = b->velocity != glm::vec3(0.0f) || b->angularVelocity != glm::vec3(0.0f) ||
                             b->pendingPosition_ || t->position() != b->restPosition_ ||
                             t->rotation() != b->restRotation_;
        if (b->isKinematic || !b->isActiveAndEnabled() || (b->asleep_ && touched)) Wake(*b);
        byDepth_.emplace_back(Depth(b->transform()), b);
    }
    // Parents first: a body's children are held in place while it moves, then move on their own.
    std::sort(byDepth_.begin(), byDepth_.end(), [](const auto& x, const auto& y) {
        return x.first != y.first ? x.first < y.first : x.second->GetInstanceID() < y.second->GetInstanceID();
    });
    moving_.clear();
    for (const auto& [depth, b] : byDepth_)
        if (Simulated(b)) moving_.push_back(b);
}

void PhysicsWorld::Place(Rigidbody& body, const glm::vec3& position, const glm::quat& rotation) {
    Transform* t = body.transform();
    held_.clear();
    for (Rigidbody* other : moving_) {
        Transform* o = other->transform();
        if (other != &body && o->IsChildOf(t)) held_.push_back({o, o->position(), o->rotation()});
    }
    t->SetRotation(rotation);
    t->SetPosition(position);
    for (const Held& h : held_) {
        h.transform->SetRotation(h.rotation);
        h.transform->SetPosition(h.position);
    }
}

void PhysicsWorld::Shift(Rigidbody& body, const glm::vec3& move, glm::vec3 turn) {
    const glm::vec3 step = FreezeAxes(move, body.constraints);
    turn = FreezeTurn(turn, body.constraints);
    Transform* t = body.transform();
    const glm::vec3 origin = t->position();
    const glm::vec3 centre = t->TransformPoint(body.centerOfMass_);
    const float angle = glm::length(turn);
    const glm::quat spin = angle > 1e-9f ? glm::angleAxis(angle, turn / angle) : glm::quat(1, 0, 0, 0);
    Place(body, centre + step + spin * (origin - centre), glm::normalize(spin * t->rotation()));
}

void PhysicsWorld::AccelerateBodies(float deltaTime) {
    for (Rigidbody* bp : moving_) {
        Rigidbody& b = *bp;
        if (b.pendingPosition_) continue;
        if (b.useGravity) b.velocity += Physics::gravity * deltaTime;
        if (b.drag > 0.0f) b.velocity *= std::max(0.0f, 1.0f - b.drag * deltaTime);
        b.velocity = FreezeAxes(b.velocity, b.constraints);
        if (b.angularDrag > 0.0f) b.angularVelocity *= std::max(0.0f, 1.0f - b.angularDrag * deltaTime);
        b.angularVelocity = FreezeTurn(b.angularVelocity, b.constraints);
    }
}

void PhysicsWorld::MoveBodies(float deltaTime) {
    for (const auto& [depth, bp] : byDepth_) {
        Rigidbody& b = *bp;
        Transform* t = b.transform();
        if (b.pendingPosition_) {
            Place(b, *b.pendingPosition_, t->rotation());
        } else if (Simulated(&b) && (b.velocity != glm::vec3(0.0f) || b.angularVelocity != glm::vec3(0.0f))) {
            Shift(b, b.velocity * deltaTime, b.angularVelocity * deltaTime);
        }
        b.pendingPosition_.reset();
    }
}

namespace {

float InverseMass(const Rigidbody* body) { return Simulated(body) ? 1.0f / std::max(body->mass, 1e-4f) : 0.0f; }

// Gives the body an impulse at the offset r from its centre.
void Kick(Rigidbody& body, const glm::vec3& impulse, const glm::vec3& r, float inverseMass, float inverseInertia) {
    body.velocity += FreezeAxes(impulse * inverseMass, body.constraints);
    body.angularVelocity += FreezeTurn(glm::cross(r, impulse) * inverseInertia, body.constraints);
}

}  // namespace

float PhysicsWorld::InverseInertia(const Rigidbody* body) { return InverseMass(body) * TurnPerPush(*body); }

bool PhysicsWorld::Prepare(BallJoint& joint, JointBodies& j) {
    j.a = joint.body();
    j.b = joint.connectedBody;
    if (!j.a || !joint.isActiveAndEnabled() || Dying(&joint) || Dying(j.a) || (j.b && Dying(j.b))) return false;
    Transform* ta = j.a->transform();
    Transform* tb = j.b ? j.b->transform() : nullptr;
    if (!joint.configured_) {
        const glm::vec3 pa = ta->TransformPoint(joint.anchor);
        if (joint.autoConfigureConnectedAnchor) joint.connectedAnchor = tb ? tb->InverseTransformPoint(pa) : pa;
        const glm::vec3 hang = ta->TransformPoint(j.a->centerOfMass_) - pa;
        const glm::vec3 dir = glm::length(hang) > 1e-4f ? glm::normalize(hang) : glm::vec3(0.0f, -1.0f, 0.0f);
        joint.restHang_ = tb ? glm::inverse(tb->rotation()) * dir : dir;
        joint.configured_ = true;
    }
    // A limb pulled by a moving one moves with it.
    if (j.a->asleep_ && j.b && Simulated(j.b)) WakeMidStep(*j.a);
    if (j.b && j.b->asleep_ && Simulated(j.a)) WakeMidStep(*j.b);
    j.wa = InverseMass(j.a);
    j.wb = InverseMass(j.b);
    if (j.wa == 0.0f && j.wb == 0.0f) return false;
    j.ia = InverseInertia(j.a);
    j.ib = j.b ? InverseInertia(j.b) : 0.0f;
    j.pa = ta->TransformPoint(joint.anchor);
    j.pb = tb ? tb->TransformPoint(joint.connectedAnchor) : joint.connectedAnchor;
    j.ra = j.pa - ta->TransformPoint(j.a->centerOfMass_);
    j.rb = tb ? j.pb - tb->TransformPoint(j.b->centerOfMass_) : glm::vec3(0.0f);
    j.hang = -j.ra;
    j.rest = tb ? tb->rotation() * joint.restHang_ : joint.restHang_;
    return true;
}

void PhysicsWorld::SolveJointVelocities() {
    for (int pass = 0; pass < kJointPasses; ++pass) {
        for (BallJoint* joint : joints_) {
            JointBodies j;
            if (!Prepare(*joint, j)) continue;
            // The two points move together.
            const glm::vec3 va = j.a->velocity + glm::cross(j.a->angularVelocity, j.ra);
            const glm::vec3 vb = j.b ? j.b->velocity + glm::cross(j.b->angularVelocity, j.rb) : glm::vec3(0.0f);
            const glm::vec3 apart = va - vb;
            const float speed = glm::length(apart);
            if (speed > 1e-6f) {
                const glm::vec3 n = apart / speed;
                const float w = j.GiveAlong(n);
                const glm::vec3 impulse = n * (-speed / w);
                if (j.wa > 0.0f) Kick(*j.a, impulse, j.ra, j.wa, j.ia);
                if (j.wb > 0.0f) Kick(*j.b, -impulse, j.rb, j.wb, j.ib);
            }
            // At the swing limit the hang stops opening further.
            glm::vec3 axis;
            if (!BeyondSwingLimit(*joint, j, axis)) continue;
            const glm::vec3 spin = j.a->angularVelocity - (j.b ? j.b->angularVelocity : glm::vec3(0.0f));
            const float opening = glm::dot(spin, axis);
            if (opening >= 0.0f || j.ia + j.ib <= 0.0f) continue;
            const float turn = -opening / (j.ia + j.ib);
            j.a->angularVelocity += FreezeTurn(axis * (turn * j.ia), j.a->constraints);
            if (j.b) j.b->angularVelocity -= FreezeTurn(axis * (turn * j.ib), j.b->constraints);
        }
    }
}

bool PhysicsWorld::BeyondSwingLimit(const BallJoint& joint, const JointBodies& j, glm::vec3& axis) const {
    if (joint.swingLimit >= 180.0f || glm::length(j.hang) < 1e-4f) return false;
    const glm::vec3 hang = glm::normalize(j.hang);
    const glm::vec3 toward = glm::cross(hang, j.rest);
    if (glm::length(toward) < 1e-6f) return false;
    const float angle = std::acos(std::clamp(glm::dot(hang, j.rest), -1.0f, 1.0f));
    if (angle <= glm::radians(std::max(joint.swingLimit, 0.0f))) return false;
    axis = glm::normalize(toward);
    return true;
}

bool PhysicsWorld::SolveJointPositions() {
    bool any = false;
    for (int pass = 0; pass < kJointPasses; ++pass) {
        for (BallJoint* joint : joints_) {
            JointBodies j;
            if (!Prepare(*joint, j)) continue;
            // Bring the two points together, turning each body as much as its size lets it.
            const glm::vec3 gap = j.pa - j.pb;
            const float length = glm::length(gap);
            if (length > 1e-5f) {
                const glm::vec3 n = gap / length;
                const float w = j.GiveAlong(n);
                const glm::vec3 p = n * (-length / w);
                if (j.wa > 0.0f) Shift(*j.a, p * j.wa, glm::cross(j.ra, p) * j.ia);
                if (j.wb > 0.0f) Shift(*j.b, -p * j.wb, -glm::cross(j.rb, p) * j.ib);
                j.a->heldBack_ = true;
                if (j.b) j.b->heldBack_ = true;
                any = true;
                if (!Prepare(*joint, j)) continue;
            }
            // Turn the hang back within the swing limit.
            glm::vec3 axis;
            if (!BeyondSwingLimit(*joint, j, axis) || j.ia + j.ib <= 0.0f) continue;
            const float angle = std::acos(std::clamp(glm::dot(glm::normalize(j.hang), j.rest), -1.0f, 1.0f));
            const glm::vec3 turn = axis * ((angle - glm::radians(joint->swingLimit)) / (j.ia + j.ib));
            if (j.ia > 0.0f) Shift(*j.a, glm::vec3(0.0f), turn * j.ia);
            if (j.ib > 0.0f) Shift(*j.b, glm::vec3(0.0f), -turn * j.ib);
            j.a->heldBack_ = true;
            if (j.b) j.b->heldBack_ = true;
            any = true;
        }
    }
    return any;
}

void PhysicsWorld::BuildEntries() {
    entries_.clear();
    for (Collider* c : colliders_) {
        if (Dying(c)) continue;
        const ColliderShape shape = c->worldShape();
        entries_.push_back({c, c->attachedRigidbody(), shape, shapes::BoundsOf(shape)});
    }
}

Bounds PhysicsWorld::BoundsOf(const Rigidbody& body) const {
    Bounds around{glm::vec3(std::numeric_limits<float>::max()), glm::vec3(-std::numeric_limits<float>::max())};
    for (const Entry& e : entries_) {
        if (e.body != &body || e.collider->isTrigger) continue;
        around.min = glm::min(around.min, e.bounds.min);
        around.max = glm::max(around.max, e.bounds.max);
    }
    return around;
}

void PhysicsWorld::MeasureBodies() {
    for (const auto& [depth, body] : byDepth_) {
        const Bounds around = BoundsOf(*body);
        body->measured_ = true;
        if (around.min.x > around.max.x) {
            body->centerOfMass_ = glm::vec3(0.0f);
            body->inertiaPerMass_ = 0.0f;
            continue;
        }
        const glm::vec3 centre = around.center();
        float reach = 0.0f;
        for (const Entry& e : entries_)
            if (e.body == body && !e.collider->isTrigger)
                reach = std::max(reach, glm::distance(centre, shapes::CenterOf(e.shape)) + shapes::ReachOf(e.shape));
        body->centerOfMass_ = body->transform()->InverseTransformPoint(centre);
        body->inertiaPerMass_ = 0.4f * reach * reach;  // a solid ball's
    }
}

void PhysicsWorld::Refresh(const Rigidbody& body) {
    // A push moves the body's colliders and everything below it; their shapes are taken anew.
    for (Entry& e : entries_) {
        if (e.collider->transform()->IsChildOf(body.transform())) {
            e.shape = e.collider->worldShape();
            e.bounds = shapes::BoundsOf(e.shape);
        }
    }
}

bool PhysicsWorld::Joined(const Rigidbody* a, const Rigidbody* b) const {
    for (const BallJoint* j : joints_) {
        const Rigidbody* own = j->body();
        if ((own == a && j->connectedBody == b) || (own == b && j->connectedBody == a)) return true;
    }
    return false;
}

void PhysicsWorld::ResolveContacts() {
    for (int pass = 0; pass < kResolvePasses; ++pass) {
        bool moved = false;
        for (size_t i = 0; i < entries_.size(); ++i) {
            Rigidbody* body = entries_[i].body;
            if (entries_[i].collider->isTrigger || !Simulated(body)) continue;
            for (size_t j = 0; j < entries_.size(); ++j) {
                const Entry& other = entries_[j];
                if (j == i || other.collider->isTrigger || other.body == body || OneSkeleton(body, other.body)) continue;
                bool bothMove = Simulated(other.body);
                if (bothMove && j < i) continue;  // the pair was handled from the other side
                if (!entries_[i].bounds.Intersects(other.bounds)) continue;
                glm::vec3 push;
                if (!shapes::Penetration(entries_[i].shape, other.shape, push)) continue;
                // A moving body that meets a resting one wakes it and shares the push at once.
                if (other.body && other.body->asleep_) {
                    WakeMidStep(*other.body);
                    bothMove = Simulated(other.body);
                }
                if (bothMove && Joined(body, other.body)) continue;
                const glm::vec3 point = shapes::ContactPoint(entries_[i].shape, other.shape, push);
                const float friction = std::max(entries_[i].collider->friction, other.collider->friction);
                Rigidbody* otherBody = other.body;
                if (bothMove) {
                    // The lighter gives way more: a car shoves a limb aside, a limb hardly
                    // checks a car.
                    const float share = InverseMass(body) / (InverseMass(body) + InverseMass(otherBody));
                    Collide(*body, push * share, point, friction, otherBody);
                    Collide(*otherBody, -push * (1.0f - share), point, friction, body);
                    Refresh(*otherBody);
                } else {
                    Collide(*body, push, point, friction);
                }
                Refresh(*body);
                moved = true;
            }
        }
        if (!moved) break;
    }
}

float PhysicsWorld::TurnPerPush(const Rigidbody& body) {
    const bool turns = (body.constraints & RigidbodyConstraints::FreezeRotation) != RigidbodyConstraints::FreezeRotation;
    return turns && body.inertiaPerMass_ > 0.0f ? 1.0f / body.inertiaPerMass_ : 0.0f;
}

float PhysicsWorld::Give(const Rigidbody& body, const glm::vec3& r, const glm::vec3& d) {
    const glm::vec3 rd = glm::cross(r, d);
    return 1.0f + TurnPerPush(body) * glm::dot(rd, rd);
}

void PhysicsWorld::PushAt(Rigidbody& body, const glm::vec3& push, const glm::vec3& r) {
    body.heldBack_ = true;
    Shift(body, push, glm::cross(r, push) * TurnPerPush(body));
}

void PhysicsWorld::Collide(Rigidbody& body, glm::vec3 push, const glm::vec3& point, float friction, const Rigidbody* against) {
    push = FreezeAxes(push, body.constraints);
    const float depth = glm::length(push);
    if (depth <= 0.0f) return;
    const glm::vec3 n = push / depth;
    Transform* t = body.transform();
    const glm::vec3 r = point - t->TransformPoint(body.centerOfMass_);
    // Where the touching point was when the step began, for friction below; and whether the point
    // was already leaving the surface (a jump), so the push-out adds no speed it did not have.
    const glm::vec3 before = body.stepCentre_ + body.stepRotation_ * (glm::inverse(t->rotation()) * r);
    const glm::vec3 surface = against ? against->velocity : glm::vec3(0.0f);
    const float leaving = std::max(0.0f, glm::dot(body.velocity + glm::cross(body.angularVelocity, r) - surface, n));
    const float pressed = depth / Give(body, r, n);
    PushAt(body, n * pressed, r);
    pressed_.push_back({&body, against, n, r, leaving});
    if (n.y >= kStandingSlope) NoteStanding(body);
    if (friction <= 0.0f) return;
    // What the point slid along the surface this step, friction takes back: all of it while that
    // needs no more than the friction times the push (the body sticks), that much when it slides on.
    const glm::vec3 slid = point - before;
    const glm::vec3 along = slid - n * glm::dot(slid, n);
    const float sliding = glm::length(along);
    if (sliding < 1e-7f) return;
    const glm::vec3 back = -along / sliding;
    PushAt(body, back * std::min(sliding / Give(body, r, back), friction * pressed), r);
}

void PhysicsWorld::NoteStepStart() {
    pressed_.clear();
    for (Rigidbody* body : moving_) NoteStart(*body);
}

void PhysicsWorld::NoteStart(Rigidbody& body) {
    body.stepCentre_ = body.transform()->TransformPoint(body.centerOfMass_);
    body.stepRotation_ = body.transform()->rotation();
    body.placedByCode_ = body.pendingPosition_.has_value();
    body.heldBack_ = false;
}

void PhysicsWorld::DeriveVelocities(float deltaTime) {
    if (deltaTime <= 0.0f) return;
    // A pushed or pulled body's velocity is how far the step took it: what a wall stopped or a joint
    // held back is gone from it. A body that moved freely, or was put somewhere by code, keeps the
    // velocity it had.
    for (Rigidbody* body : moving_) {
        if (body->placedByCode_ || !body->heldBack_) continue;
        const Transform* t = body->transform();
        body->velocity = FreezeAxes((t->TransformPoint(body->centerOfMass_) - body->stepCentre_) / deltaTime, body->constraints);
        glm::quat turn = t->rotation() * glm::inverse(body->stepRotation_);
        if (turn.w < 0.0f) turn = -turn;
        const float half = std::acos(std::clamp(turn.w, -1.0f, 1.0f));
        const float s = std::sin(half);
        const glm::vec3 axis = s > 1e-6f ? glm::vec3(turn.x, turn.y, turn.z) / s : glm::vec3(0.0f);
        body->angularVelocity = FreezeTurn(axis * (2.0f * half / deltaTime), body->constraints);
    }
    // A push out of a surface is no bounce: the touching point leaves it no faster than it already
    // was (a body pushed along by another keeps the speed they share).
    for (const Pressed& p : pressed_) {
        Rigidbody& body = *p.body;
        if (body.placedByCode_) continue;
        const glm::vec3 surface = p.against ? p.against->velocity : glm::vec3(0.0f);
        const float out = glm::dot(body.velocity + glm::cross(body.angularVelocity, p.offset) - surface, p.normal) - p.leaving;
        if (out > 0.0f) Kick(body, -p.normal * (out / Give(body, p.offset, p.normal)), p.offset, 1.0f, TurnPerPush(body));
    }
    pressed_.clear();
}

void PhysicsWorld::Wake(Rigidbody& body) {
    body.asleep_ = false;
    body.restSeconds_ = 0.0f;
}

void PhysicsWorld::WakeMidStep(Rigidbody& body) {
    Wake(body);
    if (!Simulated(&body)) return;
    // It lay still, so where it stands now is where the step found it.
    NoteStart(body);
    moving_.push_back(&body);
}

Rigidbody* PhysicsWorld::SkeletonRoot(Rigidbody* body) {
    Rigidbody* root = body;
    for (Transform* t = body->transform()->parent(); t; t = t->parent())
        if (auto* above = t->GetComponent<Rigidbody>()) root = above;
    return root;
}

void PhysicsWorld::RestSlowBodies(float deltaTime) {
    for (Rigidbody* body : moving_) {
        const Bounds bounds = BoundsOf(*body);
        const glm::vec3 moved = glm::max(glm::abs(bounds.min - body->lastBounds_.min), glm::abs(bounds.max - body->lastBounds_.max));
        const bool slow = std::max({moved.x, moved.y, moved.z}) < kRestSpeed * deltaTime;
        body->restSeconds_ = body->heldBack_ && slow ? body->restSeconds_ + deltaTime : 0.0f;
        body->lastBounds_ = bounds;
    }
    // A skeleton rests as one: a limb left moving would drag the others out of place.
    for (Rigidbody* body : moving_) {
        if (body->restSeconds_ < kRestSeconds || body->asleep_) continue;
        Rigidbody* root = SkeletonRoot(body);
        const bool allSlow = std::all_of(moving_.begin(), moving_.end(), [&](const Rigidbody* other) {
            return other->restSeconds_ >= kRestSeconds || SkeletonRoot(const_cast<Rigidbody*>(other)) != root;
        });
        if (!allSlow) continue;
        for (Rigidbody* other : moving_) {
            if (SkeletonRoot(other) != root) continue;
            other->asleep_ = true;
            other->velocity = glm::vec3(0.0f);
            other->angularVelocity = glm::vec3(0.0f);
            other->restPosition_ = other->transform()->position();
            other->restRotation_ = other->transform()->rotation();
        }
    }
}

void PhysicsWorld::NoteStanding(Rigidbody& body) {
    if (clock_ - body.lastSampleTime_ < kStandingSampleSeconds) return;
    body.standing_[1] = body.standing_[0];
    body.standing_[0] = body.transform()->position();
    body.standingSamples_ = std::min(body.standingSamples_ + 1, 2);
    body.lastSampleTime_ = clock_;
}

void PhysicsWorld::CatchFallenBodies() {
    if (!std::isfinite(Physics::fallLimit)) return;
    for (Rigidbody* body : moving_) {
        Transform* t = body->transform();
        const glm::vec3 at = t->position();
        if (at.y >= Physics::fallLimit) continue;
        // The older note: a moment before it left, back from the brink it went over.
        const glm::vec3 safe = body->standing_[body->standingSamples_ >= 2 ? 1 : 0];
        Place(*body, safe, t->rotation());
        body->velocity = glm::vec3(0.0f);
        body->angularVelocity = glm::vec3(0.0f);
        Refresh(*body);
        char line[160];
        std::snprintf(line, sizeof line, " fell out of the world at (%.1f, %.1f, %.1f): put back at (%.1f, %.1f, %.1f)",
                      at.x, at.y, at.z, safe.x, safe.y, safe.z);
        Debug::LogWarning(body->gameObject()->name + line);
    }
}

std::vector<PhysicsWorld::Contact>::iterator PhysicsWorld::FindContact(const ContactKey& key) {
    auto it = std::lower_bound(contacts_.begin(), contacts_.end(), key,
                               [](const Contact& c, const ContactKey& k) { return c.key < k; });
    return it != contacts_.end() && it->key == key ? it : contacts_.end();
}

void PhysicsWorld::UpdateTriggers() {
    touching_.clear();
    // Two static volumes never report, so every pair has a body's collider first: a scene of many
    // static colliders and few bodies costs bodies × colliders, not colliders².
    for (size_t i = 0; i < entries_.size(); ++i) {
        if (!entries_[i].body) continue;
        for (size_t j = 0; j < entries_.size(); ++j) {
            const Entry& x = entries_[i];
            const Entry& y = entries_[j];
            if (y.body && j <= i) continue;  // a pair of bodies is met from its first member
            if (!x.collider->isTrigger && !y.collider->isTrigger) continue;
            if (x.body == y.body) continue;  // parts of one body do not touch each other
            if (!x.bounds.Intersects(y.bounds) || !shapes::Overlaps(x.shape, y.shape)) continue;
            const uint64_t ix = x.collider->GetInstanceID(), iy = y.collider->GetInstanceID();
            if (ix < iy)
                touching_.push_back({{ix, iy}, x.collider, y.collider});
            else
                touching_.push_back({{iy, ix}, y.collider, x.collider});
        }
    }
    auto byKey = [](const Touch& p, const Touch& q) { return p.key < q.key; };
    std::sort(touching_.begin(), touching_.end(), byKey);
    touching_.erase(std::unique(touching_.begin(), touching_.end(), [](const Touch& p, const Touch& q) { return p.key == q.key; }),
                    touching_.end());
    auto touches = [&](const ContactKey& key) {
        auto it = std::lower_bound(touching_.begin(), touching_.end(), key,
                                   [](const Touch& t, const ContactKey& k) { return t.key < k; });
        return it != touching_.end() && it->key == key;
    };

    // The events of this step in a list kept from step to step; a handler that steps the world
    // again (none does today) finds it taken and makes its own.
    std::vector<Event> events;
    events.swap(events_);
    events.clear();
    std::erase_if(contacts_, [&](const Contact& c) {
        if (touches(c.key)) return false;
        events.push_back({Call::Exit, c.key, c.a, c.b});
        return true;
    });
    for (const Touch& t : touching_) {
        if (FindContact(t.key) == contacts_.end()) events.push_back({Call::Enter, t.key, t.a, t.b});
        events.push_back({Call::Stay, t.key, t.a, t.b});
    }
    for (const Event& e : events) Dispatch(e);
    events.clear();
    events_.swap(events);
}

void PhysicsWorld::Dispatch(const Event& event) {
    Collider* a = event.a.get();
    Collider* b = event.b.get();
    if (!a || !b) return;
    // Earlier callbacks of this step may have disabled a side: an overlap begins only between
    // colliders still taking part, and one that was ended (its exit sent) hears nothing more.
    if (event.call == Call::Enter) {
        if (!a->isActiveAndEnabled() || !b->isActiveAndEnabled()) return;
        auto it = std::lower_bound(contacts_.begin(), contacts_.end(), event.key,
                                   [](const Contact& c, const ContactKey& k) { return c.key < k; });
        if (it != contacts_.end() && it->key == event.key)
            *it = {event.key, a, b};
        else
            contacts_.insert(it, {event.key, a, b});
    } else if (event.call == Call::Stay && FindContact(event.key) == contacts_.end()) {
        return;
    }
    ++dispatching_;
    Notify(event, *a, *b);
    if (event.a && event.b) Notify(event, *b, *a);
    --dispatching_;
    while (dispatching_ == 0 && !deferredExits_.empty()) {
        std::vector<Event> exits;
        exits.swap(deferredExits_);
        for (const Event& e : exits) Dispatch(e);
    }
}

void PhysicsWorld::Notify(const Event& event, Collider& self, Collider& other) {
    WeakRef<Collider> selfRef(&self), otherRef(&other);
    WeakRef<GameObject> receivers[2] = {WeakRef<GameObject>(self.gameObject()), {}};
    if (Rigidbody* body = self.attachedRigidbody(); body && body->gameObject() != self.gameObject())
        receivers[1] = WeakRef<GameObject>(body->gameObject());
    for (const WeakRef<GameObject>& receiver : receivers) {
        // Components added by a callback hear from the next step on.
        const size_t count = receiver ? receiver->components().size() : 0;
        for (size_t i = 0; i < count; ++i) {
            GameObject* go = receiver.get();
            if (!selfRef || !otherRef) return;
            if (!go || i >= go->components().size()) break;
            auto* b = dynamic_cast<Behaviour*>(go->components()[i].get());
            if (!b || !b->isActiveAndEnabled() || b->destroyRequested()) continue;
            switch (event.call) {
                case Call::Enter: b->OnTriggerEnter(other); break;
                case Call::Stay: b->OnTriggerStay(other); break;
                case Call::Exit: b->OnTriggerExit(other); break;
            }
        }
    }
}

}  // namespace engine
