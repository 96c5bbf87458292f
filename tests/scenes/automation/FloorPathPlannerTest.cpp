/*
 * Checks routes planned over a floor whose top lies at y = 0, with boxes added as obstacles. Each
 * test places its colliders, asks for a plan without running a frame, and judges the returned
 * corner points, which leave out the start. Walkable re-checks a route through the planner's own
 * Fits, so the two have to agree about what blocks the body. The last argument of Plan and Fits is
 * a rigidbody to disregard, or null for none.
 */
#include "scenes/automation/FloorPathPlanner.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "scenes/FrameSystems.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using engine::GameObject;
using glm::vec3;
using scenes::FloorPathPlanner;

class FloorPathPlannerTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Runtime::Reset();
        scenes::InstallFrameSystems();
        // The box is 1 m thick and centred half a metre down, which puts its upper face at y = 0,
        // where the routes run.
        GameObject* floor = GameObject::Create("Floor");
        floor->AddComponent<engine::BoxCollider>(vec3(200, 1, 200), vec3(0, -0.5f, 0));
    }
    void TearDown() override { engine::Runtime::Reset(); }

    // A solid box standing on the floor, `size` wide, centred at (x, z).
    static GameObject* Wall(float x, float z, vec3 size) {
        GameObject* wall = GameObject::Create("Wall");
        wall->transform()->SetPosition({x, size.y * 0.5f, z});
        wall->AddComponent<engine::BoxCollider>(size);
        return wall;
    }

    // Every leg of the route, from `from` on, is clear for the walker's body.
    ::testing::AssertionResult Walkable(const vec3& from, const std::vector<vec3>& route) const {
        vec3 at = from;
        for (const vec3& next : route) {
            // Forty samples a leg put the checks 15 cm apart on a 6 m leg. Counting from 1 leaves
            // out the leg's start, which is the previous leg's end or `from` itself, while i = 40
            // tests the corner.
            for (int i = 1; i <= 40; ++i) {
                const vec3 p = glm::mix(at, next, static_cast<float>(i) / 40.0f);
                if (!planner.Fits(p, nullptr))
                    return ::testing::AssertionFailure() << "blocked at " << p.x << ", " << p.z;
            }
            at = next;
        }
        return ::testing::AssertionSuccess();
    }

    FloorPathPlanner planner;
};

TEST_F(FloorPathPlannerTest, OpenFloorIsOneStraightLeg) {
    const std::vector<vec3> route = planner.Plan({0, 0, 0}, {6, 0, 4}, nullptr);
    ASSERT_EQ(route.size(), 1u);
    EXPECT_FLOAT_EQ(route[0].x, 6.0f);
    EXPECT_FLOAT_EQ(route[0].z, 4.0f);
}

TEST_F(FloorPathPlannerTest, GoesRoundAWallInTheWay) {
    Wall(0, 3, {8, 2, 0.4f});
    const vec3 from{0, 0, 0}, to{0, 0, 6};
    const std::vector<vec3> route = planner.Plan(from, to, nullptr);
    // The wall covers x from -4 to 4 on the straight line to the goal, so at least one corner is
    // needed before the goal.
    ASSERT_GE(route.size(), 2u);
    EXPECT_TRUE(Walkable(from, route));
    EXPECT_EQ(route.back(), to);
    // Round one end of the wall, not through it.
    bool pastAnEnd = false;
    for (const vec3& p : route) pastAnEnd = pastAnEnd || std::abs(p.x) >= 4.0f;
    EXPECT_TRUE(pastAnEnd);
}

TEST_F(FloorPathPlannerTest, FindsTheDoorwayInALongWall) {
    // A wall across the whole search area, with a 1.6 m doorway from x = 4.2 to 5.8.
    Wall(-16.2f, 3, {40.8f, 3, 0.3f});
    // The boxes span x from -36.6 to 4.2 and from 5.8 to 46.6, leaving only the doorway open.
    Wall(26.2f, 3, {40.8f, 3, 0.3f});
    const vec3 from{0, 0, 0}, to{0, 0, 6};
    const std::vector<vec3> route = planner.Plan(from, to, nullptr);
    ASSERT_FALSE(route.empty());
    EXPECT_TRUE(Walkable(from, route));
    // The leg that crosses the wall's line crosses it in the doorway.
    vec3 at = from;
    int crossings = 0;
    for (const vec3& next : route) {
        // The half-open test counts a leg ending exactly on z = 3 once, since the next leg then
        // starts at 3 and not below it. It also keeps the divisor above zero. A leg from (4, 1) to
        // (6, 5) in x and z would cross at x = 4 + 2 * 2 / 4 = 5.
        if (at.z < 3.0f && next.z >= 3.0f) {
            const float x = at.x + (next.x - at.x) * (3.0f - at.z) / (next.z - at.z);
            EXPECT_GT(x, 4.2f);
            EXPECT_LT(x, 5.8f);
            ++crossings;
        }
        at = next;
    }
    EXPECT_EQ(crossings, 1);
}

TEST_F(FloorPathPlannerTest, AGoalInsideSomethingSolidEndsBesideIt) {
    Wall(0, 5, {2, 1, 2});
    const std::vector<vec3> route = planner.Plan({0, 0, 0}, {0, 0, 5}, nullptr);
    ASSERT_FALSE(route.empty());
    const vec3 end = route.back();
    EXPECT_TRUE(planner.Fits(end, nullptr));
    // The box reaches 1 m from its centre at the faces and about 1.41 m at the corners, so 2 m
    // leaves little room beyond its edge. Height is ignored.
    EXPECT_LT(glm::distance(glm::vec2(end.x, end.z), glm::vec2(0, 5)), 2.0f);
}

TEST_F(FloorPathPlannerTest, AGoalWalledInAllRoundHasNoRoute) {
    // The four walls overlap at their corners and close a ring. The goal spot itself is free,
    // unlike one inside a box, so the answer is an empty route and not a point nearby.
    Wall(10, 7, {6, 2, 0.3f});
    Wall(10, 13, {6, 2, 0.3f});
    Wall(7, 10, {0.3f, 2, 6});
    Wall(13, 10, {0.3f, 2, 6});
    EXPECT_TRUE(planner.Plan({0, 0, 0}, {10, 0, 10}, nullptr).empty());
}

TEST_F(FloorPathPlannerTest, LowThingsAndTriggersAreNoObstacles) {
    // The mat is 10 cm high and lies under the whole line from z = 0 to 6.
    Wall(0, 3, {6, 0.1f, 6});  // a mat
    GameObject* volume = GameObject::Create("Volume");
    volume->transform()->SetPosition({0, 1, 3});
    volume->AddComponent<engine::BoxCollider>(vec3(6, 2, 1))->isTrigger = true;
    EXPECT_EQ(planner.Plan({0, 0, 0}, {0, 0, 6}, nullptr).size(), 1u);
}

TEST_F(FloorPathPlannerTest, TheWalkersOwnBodyIsNoObstacle) {
    GameObject* walker = GameObject::Create("Walker");
    auto* body = walker->AddComponent<engine::Rigidbody>();
    walker->AddComponent<engine::CapsuleCollider>(0.3f, 1.8f, vec3(0, 0.9f, 0));
    EXPECT_TRUE(planner.Fits({0, 0, 0}, body));
    // Without the body to disregard, the capsule does block the spot, which proves that the check
    // above passed because of the argument.
    EXPECT_FALSE(planner.Fits({0, 0, 0}, nullptr));
    EXPECT_EQ(planner.Plan({0, 0, 0}, {0, 0, 5}, body).size(), 1u);
}

}  // namespace
