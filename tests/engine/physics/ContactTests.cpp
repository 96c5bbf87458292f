/*
 * Runs small scenes through the fixed steps and checks how overlapping bodies are separated. Each
 * test places objects, usually already overlapping, advances the world with Steps and compares
 * positions with the overlap worked out by hand. A step lasts 0.02 s: ten of them carry a body
 * moving at 1 m/s by 0.2 m. Bodies built with Body are spheres of radius 0.5 without gravity, so
 * two of them touch when their centres are 1 m apart.
 */
#include "PhysicsTestScene.h"

namespace engine::test {
namespace {

using ContactTest = PhysicsTest;

TEST_F(ContactTest, MovingBodyIsPushedOutOfAWallAlongTheShortestAxis) {
    // The sphere reaches x = -0.3 and the wall starts at -0.5, so it begins 0.2 m deep. The way
    // out along -x is by far the shortest and leaves the centre at -1.
    GameObject* trainee = Body("Trainee", {-0.8f, 0, 0}, false);
    auto* body = trainee->GetComponent<Rigidbody>();
    body->velocity = {2.0f, 0.0f, 1.0f};
    Box("Wall", {0, 0, 0}, {1.0f, 4.0f, 4.0f}, false);  // spans x -0.5..0.5

    Steps(10);
    // The sphere (radius 0.5) rests against the wall's -x face and keeps sliding along z.
    EXPECT_NEAR(trainee->transform()->position().x, -1.0f, 1e-4f);
    // The contact takes away the speed into the wall and leaves the speed along it.
    EXPECT_FLOAT_EQ(body->velocity.x, 0.0f);
    EXPECT_FLOAT_EQ(body->velocity.z, 1.0f);
    EXPECT_NEAR(trainee->transform()->position().z, 0.2f, 1e-4f);
}

TEST_F(ContactTest, KinematicBodyIsNeverPushed) {
    GameObject* trainee = Body("Trainee", {-0.2f, 0, 0}, true);
    Box("Wall", {0, 0, 0}, {1.0f, 4.0f, 4.0f}, false);
    Steps(5);
    // The sphere overlaps the wall from the start, yet a kinematic body stays where code put it.
    EXPECT_FLOAT_EQ(trainee->transform()->position().x, -0.2f);
}

TEST_F(ContactTest, KinematicBodyPushesAMovingOne) {
    GameObject* mover = Body("Mover", {0, 0, 0}, true);
    GameObject* ball = Body("Ball", {0.9f, 0, 0}, false);
    // At x = 0.3 the mover is 0.6 m from the ball, an overlap of 0.4 m. The ball takes the whole
    // push and ends at 0.9 + 0.4 = 1.3.
    mover->GetComponent<Rigidbody>()->MovePosition({0.3f, 0, 0});
    Steps();
    EXPECT_FLOAT_EQ(mover->transform()->position().x, 0.3f);
    EXPECT_NEAR(ball->transform()->position().x, 1.3f, 1e-4f);
}

// Each body moves by the other's share of the total mass. For 9 and 1 the left one gives way by
// 0.2 * 1/10 = 0.02 and the right one by 0.2 * 9/10 = 0.18.
TEST_F(ContactTest, TwoMovingBodiesShareThePushByTheirMasses) {
    struct Case {
        float leftMass, rightMass, leftEnds, rightEnds;
    };
    // Overlapping by 0.2 m: equal bodies give way alike, the lighter of 1 to 9 takes nine tenths.
    for (const Case& c : {Case{1.0f, 1.0f, -0.5f, 0.5f}, Case{9.0f, 1.0f, -0.42f, 0.58f}}) {
        SCOPED_TRACE(c.leftMass);
        // Each case gets a fresh world, with the frame systems installed again before the first
        // step.
        Runtime::Reset();
        scenes::InstallFrameSystems();
        GameObject* left = Body("Left", {-0.4f, 0, 0}, false);
        GameObject* right = Body("Right", {0.4f, 0, 0}, false);
        left->GetComponent<Rigidbody>()->mass = c.leftMass;
        right->GetComponent<Rigidbody>()->mass = c.rightMass;
        Steps();
        EXPECT_NEAR(left->transform()->position().x, c.leftEnds, 1e-4f);
        EXPECT_NEAR(right->transform()->position().x, c.rightEnds, 1e-4f);
    }
}

TEST_F(ContactTest, TriggerMadeSolidBlocksFromTheNextStep) {
    GameObject* trainee = Body("Trainee", {0, 0, 0}, false);
    // The box begins at x = 0.3 and the sphere reaches 0.5, so once the box is solid the push is
    // 0.2 m.
    GameObject* pool = Box("poolCollider", {0.8f, 0, 0}, {1.0f, 4.0f, 4.0f}, true);
    Listen(trainee);
    Steps();
    EXPECT_FLOAT_EQ(trainee->transform()->position().x, 0.0f);  // a trigger holds nobody back
    EXPECT_EQ(Count("Trainee enter poolCollider"), 1);

    pool->GetComponent<Collider>()->isTrigger = false;
    Steps();
    EXPECT_NEAR(trainee->transform()->position().x, -0.2f, 1e-4f);
    EXPECT_EQ(Count("Trainee exit poolCollider"), 1);  // solid now: no longer a trigger overlap
}

TEST_F(ContactTest, CapsuleWalkerRestsOnTheFloorUnderGravity) {
    GameObject* trainee = GameObject::Create("Trainee");
    trainee->transform()->SetPosition({0, 2, 0});
    auto* body = trainee->AddComponent<Rigidbody>();
    // The centre sits at half the height, which puts the object's origin at the capsule's foot.
    // Resting on the floor therefore means y = 0.
    trainee->AddComponent<CapsuleCollider>(0.3f, 1.8f, glm::vec3(0, 0.9f, 0));
    Box("Floor", {0, -0.5f, 0}, {40.0f, 1.0f, 40.0f}, false);  // top face at y = 0

    Steps(200);
    EXPECT_NEAR(trainee->transform()->position().y, 0.0f, 0.01f);
    // Gravity adds about 0.2 m/s in a single step, so the tolerance has to leave room for that.
    EXPECT_NEAR(body->velocity.y, 0.0f, 0.25f);
}

TEST_F(ContactTest, BodiesFallAtOneRateWhateverTheirNesting) {
    // A ragdoll's limbs: each has its own body, children of one another.
    GameObject* hips = Body("Hips", {0, 10, 0}, false);
    GameObject* leg = Body("Leg", {0, 8, 0}, false);
    // The expected height below counts from 8, so reparenting must keep the leg's world position.
    // If the falling parent also carried its child, the leg would drop by more than the hips.
    leg->transform()->SetParent(hips->transform());
    for (GameObject* limb : {hips, leg}) limb->GetComponent<Rigidbody>()->useGravity = true;

    Steps(10);
    const float fallen = 10.0f - hips->transform()->position().y;
    EXPECT_GT(fallen, 0.0f);
    EXPECT_NEAR(8.0f - leg->transform()->position().y, fallen, 1e-4f);
}

TEST_F(ContactTest, LimbsOfOneSkeletonDoNotPushEachOtherButLandOnTheFloor) {
    GameObject* hips = Body("Hips", {0, 1.0f, 0}, false);
    // The centres are 0.4 m apart, so the spheres overlap by 0.6 m. Both can end at the same
    // height of 0.5 only because they ignore each other.
    GameObject* thigh = Body("Thigh", {0, 0.6f, 0}, false);  // overlaps the hips at the joint
    thigh->transform()->SetParent(hips->transform());
    Box("Floor", {0, -0.5f, 0}, {40.0f, 1.0f, 40.0f}, false);
    for (GameObject* limb : {hips, thigh}) limb->GetComponent<Rigidbody>()->useGravity = true;

    Steps(150);
    // Both collapse straight down onto the floor; nothing flings them sideways.
    for (GameObject* limb : {hips, thigh}) {
        EXPECT_NEAR(limb->transform()->position().y, 0.5f, 0.01f);
        EXPECT_NEAR(limb->transform()->position().x, 0.0f, 1e-4f);
    }
}

TEST_F(ContactTest, FrozenAxesAndDisabledBodiesStayPut) {
    GameObject* frozen = Body("Frozen", {0, 0, 0}, false);
    auto* body = frozen->GetComponent<Rigidbody>();
    body->velocity = {1, 1, 0};
    // Freezing y cancels the upward speed while x stays free: 5 steps at 1 m/s give 0.1 m.
    body->constraints = RigidbodyConstraints::FreezePositionY | RigidbodyConstraints::FreezeRotation;
    GameObject* off = Body("Off", {10, 0, 0}, false);
    off->GetComponent<Rigidbody>()->velocity = {1, 0, 0};
    off->GetComponent<Rigidbody>()->SetEnabled(false);

    Steps(5);
    EXPECT_NEAR(frozen->transform()->position().x, 0.1f, 1e-5f);
    EXPECT_FLOAT_EQ(frozen->transform()->position().y, 0.0f);
    EXPECT_FLOAT_EQ(off->transform()->position().x, 10.0f);
}

TEST_F(ContactTest, ColliderFollowsRotationAndScaleOfItsObject) {
    GameObject* wall = Box("Wall", {0, 0, 0}, {1.0f, 1.0f, 1.0f}, false);
    wall->transform()->localScale = {4.0f, 1.0f, 1.0f};
    // The bounds are aligned to the world axes, so the quarter turn swaps the extents: the scaled
    // 4 m side shows up in z.
    wall->transform()->SetEulerAngles({0, 90, 0});  // the long side now runs along z
    const Bounds b = wall->GetComponent<Collider>()->bounds();
    EXPECT_NEAR(b.size().x, 1.0f, 1e-4f);
    EXPECT_NEAR(b.size().z, 4.0f, 1e-4f);
}

}  // namespace
}  // namespace engine::test
