/*
 * Checks overlap, penetration and raycast results for boxes and capsules against distances that
 * can be worked out by hand. Small builders make the shapes as plain values, and a capsule whose
 * two ends coincide serves as a sphere. The overlap cases form a table run through one
 * parameterised test, while the push and ray tests call their functions directly. Many cases come
 * in pairs just either side of the contact distance, so a wrong radius, half extent or axis flips
 * a result.
 */
#include "engine/physics/ShapeGeometry.h"

#include <glm/gtc/quaternion.hpp>
#include <gtest/gtest.h>

namespace engine::shapes {
namespace {

ColliderShape Box(glm::vec3 center, glm::vec3 half, float yawDegrees = 0.0f) {
    ColliderShape s;
    s.kind = ColliderShape::Kind::Box;
    s.center = center;
    s.halfExtents = half;
    const glm::quat q = glm::angleAxis(glm::radians(yawDegrees), glm::vec3(0, 1, 0));
    // The axes are the rotated unit vectors, so they stay perpendicular and of length one; the
    // sizes live in halfExtents alone.
    s.axes[0] = q * glm::vec3(1, 0, 0);
    s.axes[1] = q * glm::vec3(0, 1, 0);
    s.axes[2] = q * glm::vec3(0, 0, 1);
    return s;
}

// The box turned 45° about a world axis.
ColliderShape Turned(ColliderShape s, glm::vec3 axis) {
    const glm::quat q = glm::angleAxis(glm::radians(45.0f), axis);
    // Only the axes turn, the center stays, so a box placed away from the origin spins in place
    // instead of orbiting it.
    for (auto& a : s.axes) a = q * a;
    return s;
}

ColliderShape Capsule(glm::vec3 a, glm::vec3 b, float radius) {
    ColliderShape s;
    s.kind = ColliderShape::Kind::Capsule;
    s.a = a;
    s.b = b;
    s.radius = radius;
    return s;
}

struct PairCase {
    const char* name;
    ColliderShape a;
    ColliderShape b;
    bool overlaps;
};

class ShapePairTest : public ::testing::TestWithParam<PairCase> {};

TEST_P(ShapePairTest, OverlapIsSymmetricAndAsExpected) {
    const PairCase& c = GetParam();
    EXPECT_EQ(Overlaps(c.a, c.b), c.overlaps);
    // The swapped call matters for mixed pairs, where a box against a capsule must agree with the
    // capsule against the box.
    EXPECT_EQ(Overlaps(c.b, c.a), c.overlaps);
}

// Contact distances behind the cases: a unit cube turned 45° reaches sqrt(2) = 1.414 along x, so
// the limit is 2.414, between 2.3 and 2.5. Two cubes on edge meet at 2.828, between 2.7 and 2.9.
// The capsule near the box edge is 0.2 * sqrt(2) = 0.283 away, more than its radius 0.25, though
// it is within 0.25 on x and z taken singly. Exact contact at 2.0 counts as apart.
INSTANTIATE_TEST_SUITE_P(
    Pairs, ShapePairTest,
    ::testing::Values(
        PairCase{"BoxesApart", Box({0, 0, 0}, glm::vec3(1)), Box({2.1f, 0, 0}, glm::vec3(1)), false},
        PairCase{"BoxesOverlap", Box({0, 0, 0}, glm::vec3(1)), Box({1.9f, 0, 0}, glm::vec3(1)), true},
        PairCase{"BoxesJustTouching", Box({0, 0, 0}, glm::vec3(1)), Box({2.0f, 0, 0}, glm::vec3(1)), false},
        PairCase{"TurnedBoxCornerReaches", Box({0, 0, 0}, glm::vec3(1)), Box({2.3f, 0, 0}, glm::vec3(1), 45), true},
        PairCase{"TurnedBoxCornerShort", Box({0, 0, 0}, glm::vec3(1)), Box({2.5f, 0, 0}, glm::vec3(1), 45), false},
        // Two cubes standing on an edge, one across the other: only the axis across both edges parts them.
        PairCase{"CrossedEdgesApart", Turned(Box({0, 0, 0}, glm::vec3(1)), {0, 0, 1}),
                 Turned(Box({0, 2.9f, 0}, glm::vec3(1)), {1, 0, 0}), false},
        PairCase{"CrossedEdgesTouching", Turned(Box({0, 0, 0}, glm::vec3(1)), {0, 0, 1}),
                 Turned(Box({0, 2.7f, 0}, glm::vec3(1)), {1, 0, 0}), true},
        PairCase{"SpheresApart", Capsule({0, 0, 0}, {0, 0, 0}, 1), Capsule({2.1f, 0, 0}, {2.1f, 0, 0}, 1), false},
        PairCase{"SpheresOverlap", Capsule({0, 0, 0}, {0, 0, 0}, 1), Capsule({1.9f, 0, 0}, {1.9f, 0, 0}, 1), true},
        PairCase{"CrossedCapsules", Capsule({-2, 0, 0}, {2, 0, 0}, 0.3f), Capsule({0, 0.5f, -2}, {0, 0.5f, 2}, 0.3f),
                 true},
        PairCase{"ParallelCapsulesApart", Capsule({0, 0, 0}, {0, 2, 0}, 0.3f), Capsule({0.7f, 0, 0}, {0.7f, 2, 0}, 0.3f),
                 false},
        PairCase{"CapsuleTouchesBoxFace", Capsule({0, 1.2f, 0}, {0, 3, 0}, 0.3f), Box({0, 0, 0}, glm::vec3(1)), true},
        PairCase{"CapsuleAboveBox", Capsule({0, 1.4f, 0}, {0, 3, 0}, 0.3f), Box({0, 0, 0}, glm::vec3(1)), false},
        PairCase{"CapsuleNearBoxEdgeStillApart", Capsule({1.2f, -3, 1.2f}, {1.2f, 3, 1.2f}, 0.25f),
                 Box({0, 0, 0}, glm::vec3(1)), false},
        PairCase{"CapsuleThroughBox", Capsule({-3, 0, 0}, {3, 0, 0}, 0.1f), Box({0, 0, 0}, glm::vec3(1)), true},
        PairCase{"SphereInsideBox", Capsule({0.2f, 0, 0}, {0.2f, 0, 0}, 0.1f), Box({0, 0, 0}, glm::vec3(1)), true}),
    [](const ::testing::TestParamInfo<PairCase>& info) { return std::string(info.param.name); });

TEST(ShapePenetrationTest, PushTakesTheShortestWayOut) {
    glm::vec3 push;
    ASSERT_TRUE(Penetration(Box({0.8f, 0.1f, 0}, glm::vec3(0.5f)), Box({0, 0, 0}, glm::vec3(0.5f, 4, 4)), push));
    // The first box starts at x = 0.3 and the second ends at 0.5, so 0.2 along +x frees it. The
    // push applies to the first shape.
    EXPECT_NEAR(push.x, 0.2f, 1e-5f);
    EXPECT_NEAR(push.y, 0.0f, 1e-5f);

    // A capsule sunk into the floor comes out upward, its whole body clearing the top face.
    ASSERT_TRUE(Penetration(Capsule({0, 0.1f, 0}, {0, 1.3f, 0}, 0.3f), Box({0, -0.5f, 0}, {20, 0.5f, 20}), push));
    // The capsule's lowest point is 0.1 - 0.3 = -0.2 and the floor's top is at 0.
    EXPECT_NEAR(push.y, 0.2f, 1e-4f);
    EXPECT_NEAR(push.x, 0.0f, 1e-5f);

    // Deep inside: still out through the nearest face.
    ASSERT_TRUE(Penetration(Capsule({0, -0.1f, 0.7f}, {0, -0.1f, 0.7f}, 0.2f), Box({0, 0, 0}, glm::vec3(1)), push));
    // The center is 0.3 short of the face at z = 1, and the radius 0.2 must clear it too: 0.5.
    EXPECT_NEAR(push.z, 0.5f, 1e-4f);
}

TEST(ShapeRayTest, RayAlongAFaceMissesAndRayFromInsideMisses) {
    float distance;
    glm::vec3 normal;
    // The ray runs parallel to the top face at y = 1.5, above the box's top at y = 1, so no
    // distance along it can give a hit.
    EXPECT_FALSE(Raycast(Box({0, 0, 5}, glm::vec3(1)), {0, 1.5f, 0}, {0, 0, 1}, 100, distance, normal));
    EXPECT_FALSE(Raycast(Box({0, 0, 0}, glm::vec3(1)), {0, 0, 0}, {0, 0, 1}, 100, distance, normal));
    EXPECT_TRUE(Raycast(Box({0, 0, 5}, glm::vec3(1), 45), {0, 0, 0}, {0, 0, 1}, 100, distance, normal));
    // Turned 45°, the box points an edge at the ray, so the hit comes at 5 - 1.414 = 3.586 instead
    // of 4.
    EXPECT_NEAR(distance, 5.0f - std::sqrt(2.0f), 1e-4f);
}

}  // namespace
}  // namespace engine::shapes
