#include "engine/physics/PhysicsWorld.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Physics.h"
#include "engine/physics/ShapeGeometry.h"

#include <algorithm>
#include <array>

namespace engine {
namespace {

// A few passes let a body wedged between two colliders settle within one step.
constexpr int kResolvePasses = 3;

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

bool Simulated(const Rigidbody* body) { return body && !body->isKinematic && body->isActiveAndEnabled(); }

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

// Moves the body out of a collider and takes away the part of its velocity that pointed in.
void Push(Rigidbody& body, glm::vec3 delta) {
    delta = FreezeAxes(delta, body.constraints);
    const float length = glm::length(delta);
    if (length <= 0.0f) return;
    Transform* t = body.transform();
    t->SetPosition(t->position() + delta);
    const glm::vec3 n = delta / length;
    const float into = glm::dot(body.velocity, n);
    if (into < 0.0f) body.velocity -= n * into;
}

}  // namespace

PhysicsWorld& PhysicsWorld::Get() {
    static PhysicsWorld world;
    return world;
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
    if (std::find(bodies_.begin(), bodies_.end(), body) == bodies_.end()) bodies_.push_back(body);
}

void PhysicsWorld::Remove(Rigidbody* body) { std::erase(bodies_, body); }

void PhysicsWorld::ForgetDeadContacts() {
    std::erase_if(contacts_, [](const Contact& c) { return !c.a || !c.b; });
}

void PhysicsWorld::Step(float deltaTime) {
    MoveBodies(deltaTime);
    GatherEntries();
    ResolveContacts(entries_);
    UpdateTriggers(entries_);
}

void PhysicsWorld::MoveBodies(float deltaTime) {
    moving_.clear();
    for (Rigidbody* b : bodies_)
        if (!Dying(b)) moving_.push_back({Depth(b->transform()), moving_.size(), b, b->transform()->position()});
    // Parents first, each body placed from where it stood before any moved: a falling limb under a
    // falling limb then moves by its own velocity, not by both. Bodies of one depth keep their order.
    std::sort(moving_.begin(), moving_.end(), [](const MovingBody& x, const MovingBody& y) {
        return x.depth != y.depth ? x.depth < y.depth : x.order < y.order;
    });

    for (const MovingBody& moving : moving_) {
        Rigidbody& b = *moving.body;
        Transform* t = b.transform();
        if (b.pendingRotation_) t->SetRotation(*b.pendingRotation_);
        if (b.pendingPosition_) {
            t->SetPosition(*b.pendingPosition_);
        } else if (!b.isKinematic) {
            glm::vec3 acceleration = b.pendingAcceleration_;
            if (b.useGravity) acceleration += Physics::gravity;
            b.velocity += acceleration * deltaTime;
            if (b.drag > 0.0f) b.velocity *= std::max(0.0f, 1.0f - b.drag * deltaTime);
            b.velocity = FreezeAxes(b.velocity, b.constraints);
            if (b.velocity != glm::vec3(0.0f)) t->SetPosition(moving.start + b.velocity * deltaTime);
        }
        b.pendingPosition_.reset();
        b.pendingRotation_.reset();
        b.pendingAcceleration_ = glm::vec3(0.0f);
    }
}

void PhysicsWorld::GatherEntries() {
    entries_.clear();
    for (Collider* c : colliders_) {
        if (Dying(c)) continue;
        ColliderShape shape = c->worldShape();
        entries_.push_back({c, c->attachedRigidbody(), shape, shapes::BoundsOf(shape)});
    }
}

PhysicsWorld::Contact* PhysicsWorld::FindContact(const ContactKey& key) {
    auto it = std::lower_bound(contacts_.begin(), contacts_.end(), key,
                               [](const Contact& c, const ContactKey& k) { return c.key < k; });
    return it != contacts_.end() && it->key == key ? &*it : nullptr;
}

void PhysicsWorld::ResolveContacts(std::vector<Entry>& entries) {
    // A push moves the body's colliders and everything below it; their shapes are taken anew.
    auto refresh = [&](const Rigidbody* body) {
        for (Entry& e : entries) {
            if (e.collider->transform()->IsChildOf(body->transform())) {
                e.shape = e.collider->worldShape();
                e.bounds = shapes::BoundsOf(e.shape);
            }
        }
    };
    for (int pass = 0; pass < kResolvePasses; ++pass) {
        bool moved = false;
        for (size_t i = 0; i < entries.size(); ++i) {
            Rigidbody* body = entries[i].body;
            if (entries[i].collider->isTrigger || !Simulated(body)) continue;
            for (size_t j = 0; j < entries.size(); ++j) {
                const Entry& other = entries[j];
                if (j == i || other.collider->isTrigger || other.body == body || OneSkeleton(body, other.body)) continue;
                const bool bothMove = Simulated(other.body);
                if (bothMove && j < i) continue;  // the pair was handled from the other side
                if (!entries[i].bounds.Intersects(other.bounds)) continue;
                glm::vec3 push;
                if (!shapes::Penetration(entries[i].shape, other.shape, push)) continue;
                Rigidbody* otherBody = other.body;
                if (bothMove) {
                    Push(*body, push * 0.5f);
                    Push(*otherBody, -push * 0.5f);
                    refresh(otherBody);
                } else {
                    Push(*body, push);
                }
                refresh(body);
                moved = true;
            }
        }
        if (!moved) break;
    }
}

void PhysicsWorld::UpdateTriggers(const std::vector<Entry>& entries) {
    std::vector<Touch>& touching = touching_;
    touching.clear();
    // Two static volumes never report, so every pair has a body's collider first: a scene of many
    // static colliders and few bodies costs bodies × colliders, not colliders².
    for (size_t i = 0; i < entries.size(); ++i) {
        if (!entries[i].body) continue;
        for (size_t j = 0; j < entries.size(); ++j) {
            const Entry& x = entries[i];
            const Entry& y = entries[j];
            if (y.body && j <= i) continue;  // a pair of bodies is met from its first member
            if (!x.collider->isTrigger && !y.collider->isTrigger) continue;
            if (x.body == y.body) continue;  // parts of one body do not touch each other
            if (!x.bounds.Intersects(y.bounds) || !shapes::Overlaps(x.shape, y.shape)) continue;
            const uint64_t ix = x.collider->GetInstanceID(), iy = y.collider->GetInstanceID();
            if (ix < iy)
                touching.push_back({{ix, iy}, x.collider, y.collider});
            else
                touching.push_back({{iy, ix}, y.collider, x.collider});
        }
    }
    std::sort(touching.begin(), touching.end(), [](const Touch& x, const Touch& y) { return x.key < y.key; });
    touching.erase(std::unique(touching.begin(), touching.end(),
                               [](const Touch& x, const Touch& y) { return x.key == y.key; }),
                   touching.end());
    auto touches = [&](const ContactKey& key) {
        auto it = std::lower_bound(touching.begin(), touching.end(), key,
                                   [](const Touch& t, const ContactKey& k) { return t.key < k; });
        return it != touching.end() && it->key == key;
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
    for (const Touch& t : touching) {
        if (!FindContact(t.key)) events.push_back({Call::Enter, t.key, t.a, t.b});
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
        if (Contact* known = FindContact(event.key)) {
            known->a = a;
            known->b = b;
        } else {
            auto at = std::upper_bound(contacts_.begin(), contacts_.end(), event.key,
                                       [](const ContactKey& k, const Contact& c) { return k < c.key; });
            contacts_.insert(at, {event.key, a, b});
        }
    } else if (event.call == Call::Stay && !FindContact(event.key)) {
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
    std::array<WeakRef<GameObject>, 2> receivers{WeakRef<GameObject>(self.gameObject())};
    if (Rigidbody* body = self.attachedRigidbody(); body && body->gameObject() != self.gameObject())
        receivers[1] = body->gameObject();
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
