/*
 * Checks the physics queries against small scenes whose distances can be worked out by hand.
 * Raycast, OverlapBox and CheckSphere read the colliders directly after they are placed, so no
 * test here runs a step. Each query has a case that just hits and one that just misses, and the
 * scenes mix in triggers, disabled colliders or inactive objects that must not be reported.
 */
#include "PhysicsTestScene.h"

namespace engine::test {
namespace {

using QueryTest = PhysicsTest;

TEST_F(QueryTest, RaycastFindsTheNearestSolidColliderAndSkipsTriggers) {
    Box("Water", {0, 0, 3}, glm::vec3(2.0f), true);
    GameObject* near = Box("Near", {0, 0, 6}, glm::vec3(2.0f), false);
    Box("Far", {0, 0, 10}, glm::vec3(2.0f), false);

    RaycastHit hit;
    // The direction has length 2, yet the distance must come back in metres: the near box spans z
    // = 5 to 7, so the hit is at 5. The trigger in front of it is skipped.
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 2}, 100.0f, hit));
    EXPECT_EQ(hit.collider, near->GetComponent<Collider>());
    EXPECT_EQ(hit.transform(), near->transform());
    EXPECT_NEAR(hit.distance, 5.0f, 1e-4f);
    EXPECT_NEAR(hit.point.z, 5.0f, 1e-4f);
    EXPECT_NEAR(hit.normal.z, -1.0f, 1e-4f);
    // The box has no Rigidbody, so the hit reports none.
    EXPECT_EQ(hit.rigidbody(), nullptr);
}

TEST_F(QueryTest, RaycastStopsAtMaxDistanceAndIgnoresWhatItStartsIn) {
    Box("Wall", {0, 0, 6}, glm::vec3(2.0f), false);
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, 4.9f));
    EXPECT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, 5.1f));
    // This ray starts inside the wall, which therefore does not count as a hit.
    EXPECT_FALSE(Physics::Raycast({0, 0, 6}, {0, 0, 1}, 100.0f));
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 0}, 100.0f));  // no direction, no ray
}

TEST_F(QueryTest, RaycastHitsSpheresAndCapsules) {
    GameObject* ball = GameObject::Create("Ball");
    ball->transform()->SetPosition({0, 0, 5});
    ball->AddComponent<SphereCollider>(1.0f);
    GameObject* pillar = GameObject::Create("Pillar");
    pillar->transform()->SetPosition({4, 0, 5});
    pillar->AddComponent<CapsuleCollider>(0.5f, 4.0f);

    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, 100.0f, hit));
    EXPECT_NEAR(hit.distance, 4.0f, 1e-4f);
    // With radius 0.5 and total height 4, the straight part runs from y = -1.5 to 1.5, so a ray at
    // 1.2 meets the side at z = 4.5.
    ASSERT_TRUE(Physics::Raycast({4, 1.2f, 0}, {0, 0, 1}, 100.0f, hit));  // the capsule's straight side
    EXPECT_EQ(hit.collider->gameObject(), pillar);
    EXPECT_NEAR(hit.distance, 4.5f, 1e-4f);
    ASSERT_TRUE(Physics::Raycast({4, 10, 5}, {0, -1, 0}, 100.0f, hit));  // its round top
    EXPECT_NEAR(hit.point.y, 2.0f, 1e-4f);
    EXPECT_NEAR(hit.normal.y, 1.0f, 1e-4f);
}

TEST_F(QueryTest, LayerMaskAndDisabledCollidersAreHonoured) {
    GameObject* wall = Box("Wall", {0, 0, 5}, glm::vec3(2.0f), false);
    wall->layer = 3;
    // The mask has one bit per layer; the second call sets every bit but the wall's.
    EXPECT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, 100.0f, 1u << 3));
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, 100.0f, ~(1u << 3)));
    wall->GetComponent<Collider>()->SetEnabled(false);
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, 100.0f));
}

TEST_F(QueryTest, OverlapAndCheckQueriesSeeSolidCollidersOnly) {
    GameObject* wall = Box("Wall", {0, 0, 0}, glm::vec3(2.0f), false);
    Box("Trigger", {0, 0, 0}, glm::vec3(2.0f), true);
    GameObject* inactive = Box("Hidden", {0, 0, 0}, glm::vec3(2.0f), false);
    inactive->SetActive(false);

    // The second argument holds half extents: this box spans x = 0.9 to 1.9 and reaches the wall's
    // face at 1. At 1.65 an unturned box would begin at 1.15 and miss, but turned by 45 degrees it
    // reaches 0.71 m and begins at 0.94.
    const std::vector<Collider*> found = Physics::OverlapBox({1.4f, 0, 0}, glm::vec3(0.5f));
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0]->gameObject(), wall);
    EXPECT_TRUE(Physics::OverlapBox({2.0f, 0, 0}, glm::vec3(0.5f)).empty());
    // A box turned 45° reaches further along its diagonal.
    EXPECT_EQ(Physics::OverlapBox({1.65f, 0, 0}, glm::vec3(0.5f), glm::angleAxis(glm::radians(45.0f), glm::vec3(0, 1, 0)))
                  .size(),
              1u);
    EXPECT_TRUE(Physics::CheckSphere({1.4f, 0, 0}, 0.5f));
    EXPECT_FALSE(Physics::CheckSphere({1.6f, 0, 0}, 0.5f));
    // Even a box that covers the whole scene finds just the wall, not the trigger or the inactive
    // object.
    EXPECT_EQ(Physics::OverlapBox({0, 0, 0}, glm::vec3(10.0f)).size(), 1u);
}

TEST_F(QueryTest, ClosestPointLiesOnTheSurfaceOrIsThePointInside) {
    GameObject* wall = Box("Wall", {0, 0, 0}, glm::vec3(2.0f), false);
    const Collider* c = wall->GetComponent<Collider>();
    const glm::vec3 outside = c->ClosestPoint({5, 0.5f, 0});
    EXPECT_NEAR(outside.x, 1.0f, 1e-5f);
    EXPECT_NEAR(outside.y, 0.5f, 1e-5f);
    // A point inside is its own closest point and is not moved to the surface.
    const glm::vec3 inside = c->ClosestPoint({0.2f, 0.1f, 0});
    EXPECT_NEAR(inside.x, 0.2f, 1e-5f);
}

}  // namespace
}  // namespace engine::test
