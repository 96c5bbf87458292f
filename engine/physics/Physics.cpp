/*
 * Answers ray and overlap queries by walking the colliders of the shared PhysicsWorld, and passes
 * simulation steps on to it. Every query filters through Queryable first, then tests world shapes
 * built during the call. Overlap queries share one visitor that can stop early, while a ray has to
 * look at the whole list to find the nearest hit. Results come in the world's list order, not by
 * distance.
 */
#include "engine/physics/Physics.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/ShapeGeometry.h"

#include <limits>

namespace engine {
namespace {

// An object or collider marked for destruction is skipped even while the world still lists it.
bool Queryable(const Collider* c, unsigned layerMask) {
    if (c->isTrigger || c->destroyRequested()) return false;
    const GameObject* go = c->gameObject();
    if (go->destroyRequested()) return false;
    // Masking with 31 keeps the shift within the width of the mask, so layer 33 tests bit 1.
    return (layerMask & (1u << (static_cast<unsigned>(go->layer) & 31u))) != 0;
}

// Calls `visit` with each solid collider touching the probe, until it returns false.
template <class Visit>
void VisitOverlaps(const ColliderShape& probe, unsigned layerMask, Visit&& visit) {
    const Bounds probeBounds = shapes::BoundsOf(probe);
    for (Collider* c : PhysicsWorld::Get().colliders()) {
        if (!Queryable(c, layerMask)) continue;
        const ColliderShape shape = c->worldShape();
        // The box test goes first to spare distant pairs the exact shape test.
        if (!probeBounds.Intersects(shapes::BoundsOf(shape)) || !shapes::Overlaps(probe, shape)) continue;
        if (!visit(c)) return;
    }
}

std::vector<Collider*> Overlapping(const ColliderShape& probe, unsigned layerMask, bool firstOnly) {
    std::vector<Collider*> out;
    VisitOverlaps(probe, layerMask, [&](Collider* c) {
        out.push_back(c);
        // Returning false ends the walk, so firstOnly yields at most one collider.
        return !firstOnly;
    });
    return out;
}

ColliderShape Ball(const glm::vec3& center, float radius) {
    ColliderShape s;
    s.kind = ColliderShape::Kind::Capsule;
    // Equal end points make the capsule a sphere.
    s.a = s.b = center;
    s.radius = radius;
    return s;
}

ColliderShape Box(const glm::vec3& center, const glm::vec3& halfExtents, const glm::quat& orientation) {
    ColliderShape s;
    s.kind = ColliderShape::Kind::Box;
    s.center = center;
    // The axes must be unit length, so an orientation that has drifted is normalised before it
    // turns them.
    const glm::quat q = glm::normalize(orientation);
    s.axes[0] = q * glm::vec3(1, 0, 0);
    s.axes[1] = q * glm::vec3(0, 1, 0);
    s.axes[2] = q * glm::vec3(0, 0, 1);
    s.halfExtents = glm::abs(halfExtents);
    return s;
}

}  // namespace

void Physics::Simulate(float deltaTime) { PhysicsWorld::Get().Step(deltaTime); }

bool Physics::Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance, RaycastHit& hit,
                      unsigned layerMask) {
    const float length = glm::length(direction);
    // Written as negated comparisons so that NaN is refused too; a maxDistance of 0 is allowed.
    if (!(length > 0.0f) || !(maxDistance >= 0.0f)) return false;
    const glm::vec3 unit = direction / length;
    bool found = false;
    float best = std::numeric_limits<float>::max();
    for (Collider* c : PhysicsWorld::Get().colliders()) {
        if (!Queryable(c, layerMask)) continue;
        float distance;
        glm::vec3 normal;
        // An equal distance does not replace the best, so of two tied colliders the earlier in the
        // list wins.
        if (!shapes::Raycast(c->worldShape(), origin, unit, maxDistance, distance, normal) || distance >= best) continue;
        best = distance;
        // hit is written only when something is struck; after a miss it keeps what the caller had
        // in it.
        hit = {origin + unit * distance, normal, distance, c};
        found = true;
    }
    return found;
}

bool Physics::Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance, unsigned layerMask) {
    RaycastHit ignored;
    return Raycast(origin, direction, maxDistance, ignored, layerMask);
}

std::vector<Collider*> Physics::OverlapBox(const glm::vec3& center, const glm::vec3& halfExtents,
                                           const glm::quat& orientation, unsigned layerMask) {
    return Overlapping(Box(center, halfExtents, orientation), layerMask, false);
}

int Physics::OverlapBoxNonAlloc(const glm::vec3& center, const glm::vec3& halfExtents, const glm::quat& orientation,
                                std::span<Collider*> results, unsigned layerMask) {
    size_t count = 0;
    // The visitor writes before it checks for room, so an empty span must never reach it.
    if (results.empty()) return 0;
    VisitOverlaps(Box(center, halfExtents, orientation), layerMask, [&](Collider* c) {
        results[count++] = c;
        // The walk stops once the span is full: with room for 4, a fifth overlap is not looked for
        // and the result is 4.
        return count < results.size();
    });
    return static_cast<int>(count);
}

// One overlap settles the answer, so the search stops at the first.
bool Physics::CheckSphere(const glm::vec3& center, float radius, unsigned layerMask) {
    return !Overlapping(Ball(center, radius), layerMask, true).empty();
}

}  // namespace engine
