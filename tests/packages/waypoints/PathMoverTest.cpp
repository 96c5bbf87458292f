/*
 * Walks a mover along three waypoints in simulated frames and checks where it stands after a given
 * time. SetUp lays an L-shaped route of two 4 m legs and sets the speed to 2 m/s, so each expected
 * position is the elapsed time times two, measured along the route. The tests then vary one thing
 * each: stopping, disabling, not looping, or a null entry in the route.
 */
#include "packages/waypoints/PathMover.h"

#include "engine/core/GameObject.h"
#include "tests/support/Engine.h"

#include <gtest/gtest.h>

#include <glm/gtx/norm.hpp>

using engine::GameObject;
using pkg::PathMover;

namespace {

class PathMoverTest : public support::EngineTest {
protected:
    void SetUp() override {
        support::EngineTest::SetUp();
        walker = GameObject::Create("Pedestrian");
        mover = walker->AddComponent<PathMover>();
        mover->speed = 2.0f;
        for (glm::vec3 p : {glm::vec3(0, 0, 0), glm::vec3(0, 0, 4), glm::vec3(4, 0, 4)}) {
            GameObject* point = GameObject::Create("Waypoint");
            point->transform()->SetPosition(p);
            mover->waypoints.push_back(point->transform());
        }
    }
    // Frames of 0.1 s, coarse enough to pass a waypoint within one.
    static void Seconds(float s) { support::Seconds(s, 0.1); }
    glm::vec3 position() const { return walker->transform()->position(); }

    GameObject* walker = nullptr;
    PathMover* mover = nullptr;
};

TEST_F(PathMoverTest, WalksTheRouteFacingItsMotion) {
    Seconds(1.0f);
    EXPECT_NEAR(position().z, 2.0f, 1e-4f);
    EXPECT_GT(glm::dot(walker->transform()->forward(), glm::vec3(0, 0, 1)), 0.99f);
    // Four seconds in all make 8 m, which is exactly the length of the two open legs.
    Seconds(3.0f);  // 2 m to the corner, then 4 m along x
    EXPECT_NEAR(position().x, 4.0f, 1e-3f);
    EXPECT_NEAR(position().z, 4.0f, 1e-3f);
    // One more metre runs along the diagonal from (4, 0, 4) to the origin, so x and z both shrink.
    // The route closes without `loop` being set here.
    Seconds(0.5f);  // turned back toward the first point
    EXPECT_LT(position().x, 4.0f);
    EXPECT_LT(position().z, 4.0f);
}

TEST_F(PathMoverTest, StopEndsTheWalkWhereItStands) {
    Seconds(1.0f);
    mover->Stop();
    const glm::vec3 stoppedAt = position();
    Seconds(3.0f);
    EXPECT_TRUE(mover->isStopped());
    EXPECT_EQ(position(), stoppedAt);
}

TEST_F(PathMoverTest, DisabledMoverStandsStillAndResumes) {
    Seconds(0.5f);
    mover->SetEnabled(false);
    const glm::vec3 heldAt = position();
    Seconds(2.0f);
    EXPECT_EQ(position(), heldAt);
    mover->SetEnabled(true);
    Seconds(0.5f);
    EXPECT_GT(glm::distance(position(), heldAt), 0.5f);
}

TEST_F(PathMoverTest, OpenRouteRestsOnItsLastPoint) {
    mover->loop = false;
    // Six seconds would cover 12 m, but the open route is only 8 m long, so the mover has to stay
    // at its end.
    Seconds(6.0f);
    EXPECT_NEAR(glm::distance(position(), glm::vec3(4, 0, 4)), 0.0f, 1e-4f);
}

TEST_F(PathMoverTest, MissingWaypointsAreSkipped) {
    // The null goes between the first and second points, where the mover meets it in the middle of
    // the walk.
    mover->waypoints.insert(mover->waypoints.begin() + 1, nullptr);
    Seconds(3.0f);  // 4 m to the second real point, then 2 m toward the third
    EXPECT_NEAR(position().z, 4.0f, 1e-3f);
    EXPECT_NEAR(position().x, 2.0f, 1e-3f);
}

}  // namespace
