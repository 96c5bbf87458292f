/*
 * Answers geometric questions about two kinds of world-space shape, oriented boxes and capsules; a
 * capsule whose ends coincide serves as a ball. Penetration and Raycast pick the helper for the
 * kinds at hand, and the helpers work on the capsule's core segment and in the box's own axes.
 * ContactPoint takes the push that Penetration gave and finds where it acts. Nothing is kept
 * between calls, and Penetration and Raycast write their results only when they return true.
 */
#include "engine/physics/ShapeGeometry.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine::shapes {
namespace {

// Overlaps thinner than this are contact, not penetration: resting bodies stay still.
constexpr float kSkin = 1e-5f;
// Mostly compared with squared lengths, where 1e-8 stands for a length of 0.0001; below it a
// segment counts as a point.
constexpr float kTiny = 1e-8f;

using Kind = ColliderShape::Kind;

glm::vec3 ToBoxLocal(const ColliderShape& box, const glm::vec3& p) {
    const glm::vec3 d = p - box.center;
    return {glm::dot(d, box.axes[0]), glm::dot(d, box.axes[1]), glm::dot(d, box.axes[2])};
}

glm::vec3 FromBoxLocalDirection(const ColliderShape& box, const glm::vec3& v) {
    return box.axes[0] * v.x + box.axes[1] * v.y + box.axes[2] * v.z;
}

// A ball's ends coincide, so the early return also keeps its zero length out of the division.
glm::vec3 ClosestOnSegment(const glm::vec3& a, const glm::vec3& b, const glm::vec3& p) {
    const glm::vec3 ab = b - a;
    const float len2 = glm::dot(ab, ab);
    if (len2 < kTiny) return a;
    return a + ab * std::clamp(glm::dot(p - a, ab) / len2, 0.0f, 1.0f);
}

// The way out for shapes whose cores coincide: up, as a character on the floor expects.
glm::vec3 FallbackNormal() { return {0.0f, 1.0f, 0.0f}; }

// Tries the face axes of both boxes and the cross products of their edges; one axis without real
// overlap ends the search, otherwise the least weighted overlap gives the push. Half extents of
// 0.5 with centres 0.8 apart along x overlap by 0.5 + 0.5 - 0.8 = 0.2, so a moves 0.2 along -x
// when b lies on the +x side.
bool BoxBox(const ColliderShape& a, const ColliderShape& b, glm::vec3& pushA) {
    const glm::vec3 d = b.center - a.center;
    float best = std::numeric_limits<float>::max();
    glm::vec3 bestAxis{0.0f};
    auto test = [&](glm::vec3 axis, float preference) {
        const float len = glm::length(axis);
        if (len < 1e-6f) return true;  // parallel edges: the face axes decide
        axis /= len;
        float ra = 0.0f, rb = 0.0f;
        for (int i = 0; i < 3; ++i) {
            ra += std::abs(glm::dot(a.axes[i], axis)) * a.halfExtents[i];
            rb += std::abs(glm::dot(b.axes[i], axis)) * b.halfExtents[i];
        }
        const float dist = glm::dot(d, axis);
        const float overlap = ra + rb - std::abs(dist);
        if (overlap <= kSkin) return false;
        // The preference weighs only the choice; the push keeps the true overlap. An edge overlap
        // of 0.25 counts as 0.375 and loses to a face overlap of 0.3.
        if (overlap * preference < best) {
            best = overlap * preference;
            bestAxis = dist > 0 ? -axis * overlap : axis * overlap;
        }
        return true;
    };
    for (int i = 0; i < 3; ++i)
        if (!test(a.axes[i], 1.0f) || !test(b.axes[i], 1.0f)) return false;
    // Edge axes separate some boxes the face axes miss; as pushes they are a last resort.
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            if (!test(glm::cross(a.axes[i], b.axes[j]), 1.5f)) return false;
    pushA = bestAxis;
    return true;
}

bool CapsuleCapsule(const ColliderShape& a, const ColliderShape& b, glm::vec3& pushA) {
    glm::vec3 pa, pb;
    ClosestPointsOnSegments(a.a, a.b, b.a, b.b, pa, pb);
    const glm::vec3 between = pa - pb;
    const float dist = glm::length(between);
    const float depth = a.radius + b.radius - dist;
    if (depth <= kSkin) return false;
    pushA = (dist > 1e-6f ? between / dist : FallbackNormal()) * depth;
    return true;
}

// Squared distance from a box-local point to the box.
float DistanceToBoxSquared(const glm::vec3& local, const glm::vec3& h) {
    const glm::vec3 outside = glm::max(glm::abs(local) - h, glm::vec3(0.0f));
    return glm::dot(outside, outside);
}

// While the core segment stays outside the box, the push runs from the nearest box point to the
// nearest core point. Once the core is inside, that direction has no length, and a face has to be
// chosen instead.
bool CapsuleBox(const ColliderShape& capsule, const ColliderShape& box, glm::vec3& pushCapsule) {
    const glm::vec3 a = ToBoxLocal(box, capsule.a);
    const glm::vec3 b = ToBoxLocal(box, capsule.b);
    const glm::vec3& h = box.halfExtents;
    // Distance to a convex box along a segment is convex: a ternary search finds the nearest point.
    float lo = 0.0f, hi = 1.0f;
    // Each round keeps two thirds of the range, so 48 rounds leave about 3.5e-9 of it. On a tie
    // the least value lies between m1 and m2, so dropping what is past m2 loses nothing.
    for (int i = 0; i < 48; ++i) {
        const float m1 = lo + (hi - lo) / 3.0f, m2 = hi - (hi - lo) / 3.0f;
        if (DistanceToBoxSquared(glm::mix(a, b, m1), h) <= DistanceToBoxSquared(glm::mix(a, b, m2), h))
            hi = m2;
        else
            lo = m1;
    }
    const glm::vec3 p = glm::mix(a, b, (lo + hi) * 0.5f);
    const float dist = std::sqrt(DistanceToBoxSquared(p, h));
    if (dist > 1e-6f) {
        const float depth = capsule.radius - dist;
        if (depth <= kSkin) return false;
        const glm::vec3 q = glm::clamp(p, -h, h);
        pushCapsule = FromBoxLocalDirection(box, (p - q) / dist * depth);
        return true;
    }
    // The segment reaches inside: push out through the nearest face, the whole capsule clearing it.
    float best = std::numeric_limits<float>::max();
    glm::vec3 push{0.0f};
    for (int k = 0; k < 3; ++k) {
        // The span of the whole capsule along this axis, radius included. With h = 1 and a span
        // from 0.5 to 1.5, going up takes 1 - 0.5 = 0.5 and going down 1.5 + 1 = 2.5, so the push
        // is +0.5.
        const float minK = std::min(a[k], b[k]) - capsule.radius;
        const float maxK = std::max(a[k], b[k]) + capsule.radius;
        const float up = h[k] - minK, down = maxK + h[k];
        if (up < best) {
            best = up;
            push = glm::vec3(0.0f);
            push[k] = up;
        }
        if (down < best) {
            best = down;
            push = glm::vec3(0.0f);
            push[k] = -down;
        }
    }
    pushCapsule = FromBoxLocalDirection(box, push);
    return true;
}

// Cuts the ray against the three pairs of faces: it is inside the box from the last entry to the
// first exit. From x = -3 along +x with h = 1 it enters at t = 2, leaves at 4, and the normal is
// -x.
bool RayBox(const ColliderShape& box, const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
            float& distance, glm::vec3& normal) {
    const glm::vec3 o = ToBoxLocal(box, origin);
    const glm::vec3 d{glm::dot(direction, box.axes[0]), glm::dot(direction, box.axes[1]),
                      glm::dot(direction, box.axes[2])};
    float tEnter = -std::numeric_limits<float>::max(), tExit = std::numeric_limits<float>::max();
    int enterAxis = -1;
    float enterSign = 0.0f;
    for (int k = 0; k < 3; ++k) {
        const float h = box.halfExtents[k];
        // A ray parallel to this pair of faces never crosses them: it misses when it starts
        // outside the pair, and otherwise the pair sets no limit.
        if (std::abs(d[k]) < 1e-9f) {
            if (o[k] < -h || o[k] > h) return false;
            continue;
        }
        float t1 = (-h - o[k]) / d[k], t2 = (h - o[k]) / d[k];
        float sign = -1.0f;  // entering through the -h face
        if (t1 > t2) {
            std::swap(t1, t2);
            sign = 1.0f;
        }
        if (t1 > tEnter) {
            tEnter = t1;
            enterAxis = k;
            enterSign = sign;
        }
        tExit = std::min(tExit, t2);
        if (tEnter > tExit) return false;
    }
    // A negative entry means that the ray starts inside the box or has it behind; enterAxis stays
    // -1 when the direction is zero on all axes.
    if (enterAxis < 0 || tEnter < 0.0f || tEnter > maxDistance) return false;
    distance = tEnter;
    normal = box.axes[enterAxis] * enterSign;
    return true;
}

// Smallest t >= 0 where the ray meets the ball of `radius` around `c`.
bool RaySphere(const glm::vec3& c, float radius, const glm::vec3& origin, const glm::vec3& direction, float& t) {
    // Relies on a unit direction, which makes the quadratic's leading factor 1, and takes the
    // nearer root, negative from inside the ball. With the centre 5 ahead and radius 1, b = -5, cc
    // = 24 and disc = 1, so t = 4.
    const glm::vec3 m = origin - c;
    const float b = glm::dot(m, direction);
    const float cc = glm::dot(m, m) - radius * radius;
    const float disc = b * b - cc;
    if (disc < 0.0f) return false;
    t = -b - std::sqrt(disc);
    return t >= 0.0f;
}

bool RayCapsule(const ColliderShape& capsule, const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                float& distance, glm::vec3& normal) {
    const float r = capsule.radius;
    // Must come first: from inside the cylinder the ray could still enter an end's ball, which
    // would count as a hit.
    if (glm::length(origin - ClosestOnSegment(capsule.a, capsule.b, origin)) <= r) return false;
    float best = std::numeric_limits<float>::max();
    float t;
    if (RaySphere(capsule.a, r, origin, direction, t)) best = std::min(best, t);
    if (RaySphere(capsule.b, r, origin, direction, t)) best = std::min(best, t);
    const glm::vec3 axis = capsule.b - capsule.a;
    const float len = glm::length(axis);
    if (len > 1e-6f) {
        // The side of the cylinder: the ray's part at right angles to the axis meets the circle.
        const glm::vec3 u = axis / len;
        const glm::vec3 m = origin - capsule.a;
        const glm::vec3 dPerp = direction - u * glm::dot(direction, u);
        const glm::vec3 mPerp = m - u * glm::dot(m, u);
        const float qa = glm::dot(dPerp, dPerp);
        const float qb = glm::dot(mPerp, dPerp);
        const float qc = glm::dot(mPerp, mPerp) - r * r;
        const float disc = qb * qb - qa * qc;
        if (qa > 1e-12f && disc >= 0.0f) {
            const float tc = (-qb - std::sqrt(disc)) / qa;
            // The circle test treats the cylinder as endless, so a hit counts only between the two
            // ends; past them the balls decide.
            const float along = glm::dot(m + direction * tc, u);
            if (tc >= 0.0f && along >= 0.0f && along <= len) best = std::min(best, tc);
        }
    }
    if (best > maxDistance) return false;
    distance = best;
    const glm::vec3 p = origin + direction * best;
    normal = glm::normalize(p - ClosestOnSegment(capsule.a, capsule.b, p));
    return true;
}

}  // namespace

// Finds the s on the first segment nearest to the second one's endless line, derives t from it,
// and if t has to be clamped solves s again for that end. For (0,0)-(2,0) and (3,1)-(3,3), s is
// 1.5 clamped to 1 and t is -0.5 clamped to 0, giving (2,0) and (3,1).
void ClosestPointsOnSegments(const glm::vec3& p1, const glm::vec3& q1, const glm::vec3& p2, const glm::vec3& q2,
                             glm::vec3& onFirst, glm::vec3& onSecond) {
    const glm::vec3 d1 = q1 - p1, d2 = q2 - p2, r = p1 - p2;
    const float a = glm::dot(d1, d1), e = glm::dot(d2, d2), f = glm::dot(d2, r);
    float s = 0.0f, t = 0.0f;
    if (a <= kTiny && e <= kTiny) {
        onFirst = p1;
        onSecond = p2;
        return;
    }
    if (a <= kTiny) {
        t = std::clamp(f / e, 0.0f, 1.0f);
    } else {
        const float c = glm::dot(d1, r);
        if (e <= kTiny) {
            s = std::clamp(-c / a, 0.0f, 1.0f);
        } else {
            const float b = glm::dot(d1, d2);
            const float denom = a * e - b * b;
            s = denom > kTiny ? std::clamp((b * f - c * e) / denom, 0.0f, 1.0f) : 0.0f;
            t = (b * s + f) / e;
            if (t < 0.0f) {
                t = 0.0f;
                s = std::clamp(-c / a, 0.0f, 1.0f);
            } else if (t > 1.0f) {
                t = 1.0f;
                s = std::clamp((b - c) / a, 0.0f, 1.0f);
            }
        }
    }
    onFirst = p1 + d1 * s;
    onSecond = p2 + d2 * t;
}

bool Penetration(const ColliderShape& a, const ColliderShape& b, glm::vec3& pushA) {
    if (a.kind == Kind::Box && b.kind == Kind::Box) return BoxBox(a, b, pushA);
    if (a.kind == Kind::Capsule && b.kind == Kind::Capsule) return CapsuleCapsule(a, b, pushA);
    if (a.kind == Kind::Capsule) return CapsuleBox(a, b, pushA);
    glm::vec3 pushB;
    // CapsuleBox moves the capsule, so for a box against a capsule the push is the same move the
    // other way round.
    if (!CapsuleBox(b, a, pushB)) return false;
    pushA = -pushB;
    return true;
}

bool Overlaps(const ColliderShape& a, const ColliderShape& b) {
    glm::vec3 ignored;
    return Penetration(a, b, ignored);
}

glm::vec3 CenterOf(const ColliderShape& shape) {
    return shape.kind == Kind::Box ? shape.center : (shape.a + shape.b) * 0.5f;
}

float ReachOf(const ColliderShape& shape) {
    return shape.kind == Kind::Box ? glm::length(shape.halfExtents) : glm::distance(shape.a, shape.b) * 0.5f + shape.radius;
}

glm::vec3 ContactPoint(const ColliderShape& a, const ColliderShape& b, const glm::vec3& pushA) {
    const float length = glm::length(pushA);
    if (length < kTiny) return ClosestPoint(b, CenterOf(a));
    const glm::vec3 n = pushA / length;
    // The face of `b` that `a` is pushed out through, as a height along n.
    float top;
    if (b.kind == Kind::Box) {
        top = glm::dot(b.center, n);
        for (int k = 0; k < 3; ++k) top += std::abs(glm::dot(b.axes[k], n)) * b.halfExtents[k];
    } else {
        top = std::max(glm::dot(b.a, n), glm::dot(b.b, n)) + b.radius;
    }
    // The points of `a` that reach furthest against n: a box's corners, a capsule's two ends.
    glm::vec3 points[8];
    int count = 0;
    if (a.kind == Kind::Box) {
        for (int i = 0; i < 8; ++i) {
            const glm::vec3 sign{(i & 1) ? 1.0f : -1.0f, (i & 2) ? 1.0f : -1.0f, (i & 4) ? 1.0f : -1.0f};
            points[count++] = a.center + FromBoxLocalDirection(a, sign * a.halfExtents);
        }
    } else {
        points[count++] = a.a - n * a.radius;
        points[count++] = a.b - n * a.radius;
    }
    constexpr float kNear = 0.01f;
    glm::vec3 sum{0.0f};
    float weight = 0.0f;
    for (int i = 0; i < count; ++i) {
        const float depth = top - glm::dot(points[i], n);
        // A corner can lie below the face's height yet beside b, as when a box hangs over a ledge;
        // those more than kNear from b are left out. A point inside b is its own closest point, so
        // it passes.
        if (depth <= 0.0f || glm::distance(points[i], ClosestPoint(b, points[i])) > kNear) continue;
        sum += points[i] * depth;
        weight += depth;
    }
    return weight > 0.0f ? sum / weight : ClosestPoint(b, CenterOf(a));
}

bool Raycast(const ColliderShape& shape, const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
             float& distance, glm::vec3& normal) {
    return shape.kind == Kind::Box ? RayBox(shape, origin, direction, maxDistance, distance, normal)
                                   : RayCapsule(shape, origin, direction, maxDistance, distance, normal);
}

glm::vec3 ClosestPoint(const ColliderShape& shape, const glm::vec3& point) {
    if (shape.kind == Kind::Box) {
        const glm::vec3 local = glm::clamp(ToBoxLocal(shape, point), -shape.halfExtents, shape.halfExtents);
        return shape.center + FromBoxLocalDirection(shape, local);
    }
    const glm::vec3 onAxis = ClosestOnSegment(shape.a, shape.b, point);
    const glm::vec3 out = point - onAxis;
    const float dist = glm::length(out);
    return dist <= shape.radius ? point : onAxis + out / dist * shape.radius;
}

Bounds BoundsOf(const ColliderShape& shape) {
    if (shape.kind == Kind::Box) {
        glm::vec3 extent{0.0f};
        // Each turned axis adds its share to the world extents: half extents of 1 turned by 45
        // degrees about z reach 0.707 + 0.707 = 1.414 along x.
        for (int i = 0; i < 3; ++i) extent += glm::abs(shape.axes[i]) * shape.halfExtents[i];
        return {shape.center - extent, shape.center + extent};
    }
    const glm::vec3 r{shape.radius};
    return {glm::min(shape.a, shape.b) - r, glm::max(shape.a, shape.b) + r};
}

}  // namespace engine::shapes
