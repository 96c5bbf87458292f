// Bodies that turn, slide and hang: joints, friction, rotation from off-centre contacts, and the
// fall guard that puts a body that left the world back where it last stood.
#include "PhysicsTestScene.h"

#include "engine/physics/BallJoint.h"

#include <cmath>
#include <limits>

namespace engine::test {
namespace {

// Adds a floor, limbs and falling bodies to the shared fixture. Body leaves gravity off, so a test
// that needs a fall switches it on through Falling.
class DynamicsTest : public PhysicsTest {
protected:
    // The fall limit is static and outlives a test. Putting it back to minus infinity keeps one
    // test's limit from catching bodies that fall in another.
    void TearDown() override {
        Physics::fallLimit = -std::numeric_limits<float>::infinity();
        PhysicsTest::TearDown();
    }

    GameObject* Floor(float friction = 0.0f, float size = 40.0f) {
        GameObject* floor = Box("Floor", {0, -0.5f, 0}, {size, 1.0f, size}, false);  // top face at y = 0
        floor->GetComponent<Collider>()->friction = friction;
        return floor;
    }

    // The object must already have a Rigidbody. Returning it lets a caller set more on the same
    // line.
    static Rigidbody* Falling(GameObject* go) {
        auto* body = go->GetComponent<Rigidbody>();
        body->useGravity = true;
        return body;
    }

    // A limb: a capsule hanging `length` metres below its object's origin (its joint).
    GameObject* Limb(const std::string& name, Transform* parent, glm::vec3 position, float length) {
        GameObject* go = GameObject::Create(name, parent);
        go->transform()->SetPosition(position);
        auto* body = go->AddComponent<Rigidbody>();
        body->mass = 4.0f;
        // The centre lies half the length below the origin, so the capsule's top end sits at the
        // joint and turning the object swings it from there.
        go->AddComponent<CapsuleCollider>(0.08f, length, glm::vec3(0, -length * 0.5f, 0))->friction = 0.8f;
        return go;
    }
};

// How far the object goes in the next `steps` steps: still is less than a hair.
float Drift(GameObject* go, int steps) {
    const glm::vec3 from = go->transform()->position();
    const glm::quat facing = go->transform()->rotation();
    support::Steps(steps);
    // Adds the distance moved in metres to a tenth of the turn in radians, so a turn of 0.1 rad
    // counts like 1 cm. One limit thus catches both sliding and spinning. The call itself advances
    // the world by the given steps.
    return glm::distance(from, go->transform()->position()) + glm::length(glm::vec3(glm::eulerAngles(go->transform()->rotation() * glm::inverse(facing)))) * 0.1f;
}

// Degrees between the object's up axis and world up. Rounding can push the dot just past 1, where
// acos would return NaN, hence the clamp.
float Tilt(const Transform* t) { return glm::degrees(std::acos(std::clamp(glm::dot(t->up(), glm::vec3(0, 1, 0)), -1.0f, 1.0f))); }

TEST_F(DynamicsTest, AJointKeepsALimbOnItsBodyThroughAFallAndALanding) {
    Floor(0.8f);
    GameObject* hips = Body("Hips", {0, 2.0f, 0}, false);
    Falling(hips)->mass = 8.0f;
    hips->GetComponent<Rigidbody>()->angularDrag = 3.0f;
    hips->GetComponent<Collider>()->friction = 0.8f;
    GameObject* leg = Limb("Leg", hips->transform(), {0.1f, 1.8f, 0}, 0.9f);
    // The local rotation starts the leg 50 degrees off the vertical, so the joint is loaded from
    // the first step.
    leg->transform()->localRotation = glm::angleAxis(glm::radians(50.0f), glm::vec3(0, 0, 1));  // kicked out sideways
    leg->GetComponent<Rigidbody>()->angularDrag = 3.0f;
    auto* hip = leg->AddComponent<BallJoint>();
    hip->connectedBody = hips->GetComponent<Rigidbody>();

    float widest = 0.0f;
    for (int i = 0; i < 250; ++i) {
        Steps();
        // Both anchors are mapped into world space, where a perfect joint would make them one
        // point. The widest gap over all 250 steps counts, so a brief stretch on landing fails the
        // test as well.
        const glm::vec3 onLeg = leg->transform()->TransformPoint(hip->anchor);
        const glm::vec3 onHips = hips->transform()->TransformPoint(hip->connectedAnchor);
        widest = std::max(widest, glm::distance(onLeg, onHips));
    }
    EXPECT_LT(widest, 0.05f) << "the leg stays on the hips";
    EXPECT_NEAR(hips->transform()->position().y, 0.5f, 0.05f) << "landed on the floor";
    EXPECT_LT(leg->transform()->position().y, 0.6f);
    EXPECT_GT(Tilt(leg->transform()), 45.0f) << "the leg has swung down onto the floor";
    EXPECT_LT(Drift(leg, 50), 0.01f) << "and lies still";
}

TEST_F(DynamicsTest, AJointToTheWorldHoldsAPendulumAtItsLengthUntilDragStopsIt) {
    GameObject* bob = Body("Bob", {1.0f, 3.0f, 0}, false);
    auto* body = Falling(bob);
    body->drag = 0.6f;
    auto* pivot = bob->AddComponent<BallJoint>();
    // The anchor is in the bob's own space: from (1, 3, 0) it lands on (0, 3, 0). No connected
    // body is set, so the joint holds on to that world point.
    pivot->anchor = {-1.0f, 0.0f, 0.0f};  // one metre to its side: swings from a level start

    for (int i = 0; i < 600; ++i) {
        Steps();
        // Checked at every step, and ASSERT stops at the first one that is out, so the message
        // tells when the joint gave way.
        ASSERT_NEAR(glm::distance(bob->transform()->TransformPoint(pivot->anchor), glm::vec3(0, 3, 0)), 0.0f, 0.02f)
            << "step " << i;
    }
    const glm::vec3 at = bob->transform()->position();
    // After 600 steps, 12 seconds, drag has used up the swing and the bob hangs 1 m straight below
    // the pivot.
    EXPECT_NEAR(at.x, 0.0f, 0.1f);
    EXPECT_NEAR(at.y, 2.0f, 0.05f) << "hangs a metre below the pivot";
}

TEST_F(DynamicsTest, ASwingLimitKeepsTheHangWithinItsAngle) {
    GameObject* arm = Limb("Arm", nullptr, {0, 3.0f, 0}, 0.6f);
    auto* shoulder = arm->AddComponent<BallJoint>();
    shoulder->swingLimit = 30.0f;
    // The joint gets one step with the arm hanging straight before the kick.
    Steps();
    arm->GetComponent<Rigidbody>()->velocity = {6.0f, 0, 0};
    float widest = 0.0f;
    for (int i = 0; i < 120; ++i) {
        Steps();
        widest = std::max(widest, Tilt(arm->transform()));
    }
    // Without this lower bound, an arm that never moved would pass. The upper bound allows 3
    // degrees of overshoot past the limit of 30.
    EXPECT_GT(widest, 20.0f) << "the kick swings it";
    EXPECT_LT(widest, 33.0f);
}

// One floor and crate pairing. A single rough surface is enough to stop the crate, so a product or
// minimum of the two frictions would fail the last two cases.
struct SlideCase {
    const char* name;
    float floorFriction;
    float bodyFriction;
    bool stops;
};

TEST_F(DynamicsTest, FrictionBringsASlidingBodyToRestAndIceLetsItGo) {
    const SlideCase cases[] = {
        {"ice", 0.0f, 0.0f, false},
        {"rough floor", 0.6f, 0.0f, true},
        {"rubber body", 0.0f, 0.6f, true},
    };
    for (const SlideCase& c : cases) {
        SCOPED_TRACE(c.name);
        Runtime::Reset();
        scenes::InstallFrameSystems();
        // The floor reaches 100 m each way; on ice the crate covers about 12 m in the 150 steps
        // and stays on it.
        Floor(c.floorFriction, 200.0f);
        GameObject* crate = Box("Crate", {0, 0.5f, 0}, {1, 1, 1}, false);
        crate->GetComponent<Collider>()->friction = c.bodyFriction;
        auto* body = crate->AddComponent<Rigidbody>();
        body->velocity = {4.0f, 0, 0};
        Steps(150);
        if (c.stops) {
            // Sliding friction of 0.6 g stops 4 m/s within 4² / (2 · 0.6 · 9.81) = 1.36 m; a little
            // sooner here, as the drag at its foot leans the crate onto its leading edge.
            EXPECT_LT(Drift(crate, 50), 0.01f);
            EXPECT_NEAR(crate->transform()->position().x, 1.3f, 0.12f);
        } else {
            // Without friction nothing slows the crate, so it must keep its full speed while
            // resting on the floor.
            EXPECT_NEAR(body->velocity.x, 4.0f, 1e-3f);
        }
        EXPECT_NEAR(crate->transform()->position().y, 0.5f, 0.01f) << "on the floor, not in it";
        EXPECT_LT(Tilt(crate->transform()), 0.5f) << "a flat face pressed evenly does not tip";
    }
}

TEST_F(DynamicsTest, ABodyAtRestStaysPutUntilCodeOrABodyMovesIt) {
    Floor(0.8f);
    GameObject* crate = Box("Crate", {0, 0.5f, 0}, {1, 1, 1}, false);
    auto* body = crate->AddComponent<Rigidbody>();
    Steps(60);
    // ASSERT, because the rest of the test is about waking a body that sleeps.
    ASSERT_TRUE(body->IsSleeping());
    EXPECT_NEAR(crate->transform()->position().y, 0.5f, 0.01f);

    // Writing the velocity is enough to wake the body. At 3 m/s one step covers at most 0.06 m, so
    // 0.03 shows that it moved at once.
    body->velocity = {3.0f, 0, 0};  // a shove from code
    Steps();
    EXPECT_FALSE(body->IsSleeping());
    EXPECT_GT(crate->transform()->position().x, 0.03f);
    Steps(120);
    ASSERT_TRUE(body->IsSleeping()) << "friction stops it and it rests again";
    const float restedAt = crate->transform()->position().x;

    // With the ball's radius and half the crate taken off, 2 m lie between them. At 5 m/s that
    // takes about 20 steps, which leaves another 20 for the push.
    GameObject* ball = Body("Ball", {restedAt - 3.0f, 0.5f, 0}, false);
    ball->GetComponent<Rigidbody>()->velocity = {5.0f, 0, 0};
    Steps(40);
    EXPECT_GT(crate->transform()->position().x, restedAt + 0.2f) << "a body that runs into it moves it on";
}

TEST_F(DynamicsTest, ABoxOnItsEdgeTopplesOntoAFace) {
    Floor(0.8f);
    GameObject* crate = Box("Crate", {0, 0.8f, 0}, {1, 1, 1}, false);
    // Turned by 30 degrees, the crate's lowest edge is 0.68 m below its centre, so from 0.8 m it
    // drops a little over 0.1 m before it lands on that edge.
    crate->transform()->SetRotation(glm::angleAxis(glm::radians(30.0f), glm::vec3(0, 0, 1)));
    crate->AddComponent<Rigidbody>();
    Steps(200);
    const Transform* t = crate->transform();
    // The crate may settle on any of the four faces around z, so either its up or its right axis
    // must be vertical, pointing up or down. 0.999 allows a lean of about 2.5 degrees.
    const float upright = std::max({std::abs(glm::dot(t->up(), glm::vec3(0, 1, 0))), std::abs(glm::dot(t->right(), glm::vec3(0, 1, 0)))});
    EXPECT_GT(upright, 0.999f) << "lies on a face";
    EXPECT_NEAR(t->position().y, 0.5f, 0.02f);
    EXPECT_LT(Drift(crate, 50), 0.01f);
}

TEST_F(DynamicsTest, FrozenRotationKeepsABodyUprightWhateverMeetsIt) {
    Floor(0.8f);
    GameObject* trainee = GameObject::Create("Trainee");
    trainee->transform()->SetPosition({0, 0.1f, 0});
    auto* body = trainee->AddComponent<Rigidbody>();
    body->constraints = RigidbodyConstraints::FreezeRotation;
    trainee->AddComponent<CapsuleCollider>(0.3f, 1.8f, glm::vec3(0, 0.9f, 0));
    // The kerb's top is at y = 0.2, far below the capsule's centre at about 0.9, so the hit would
    // tip a body that is free to turn.
    Box("Kerb", {0.6f, 0.1f, 0}, {0.4f, 0.2f, 4.0f}, false);  // catches the capsule's foot off centre
    body->velocity = {2.0f, 0, 0};
    Steps(60);
    // Compared exactly: a frozen body must not pick up even a tiny turn.
    EXPECT_EQ(trainee->transform()->rotation(), glm::quat(1, 0, 0, 0));
    EXPECT_EQ(body->angularVelocity, glm::vec3(0.0f));
}

TEST_F(DynamicsTest, ABodyThatFallsOffTheWorldIsPutBackWhereItLastStood) {
    // Turns the guard on for this test; TearDown turns it off again.
    Physics::fallLimit = -10.0f;
    Floor(0.0f, 20.0f);  // the edge at x = 10
    GameObject* car = Box("Car", {0, 0.5f, 0}, {2, 1, 4}, false);
    auto* body = car->AddComponent<Rigidbody>();
    body->constraints = RigidbodyConstraints::FreezeRotation;
    body->velocity = {8.0f, 0, 0};

    float lowest = 0.0f;
    bool back = false;
    for (int i = 0; i < 200 && !back; ++i) {
        Steps();
        const glm::vec3 at = car->transform()->position();
        lowest = std::min(lowest, at.y);
        // The car starts above 0, so its height alone proves nothing. It counts as back once it
        // has been below -5 and is above 0 again.
        back = lowest < -5.0f && at.y > 0.0f;
    }
    ASSERT_TRUE(back) << "fell and came back";
    const glm::vec3 at = car->transform()->position();
    EXPECT_NEAR(at.y, 0.5f, 0.05f);
    EXPECT_GT(at.x, 1.0f) << "near where it left";
    EXPECT_LT(at.x, 8.0f) << "back from the brink";
    // The speed must be cleared too, or on this frictionless floor the car would drive off the
    // edge again.
    EXPECT_EQ(body->velocity, glm::vec3(0.0f));
    EXPECT_TRUE(Debug::Contains("Car fell out of the world")) << "one line says so";

    Steps(60);
    EXPECT_NEAR(car->transform()->position().y, 0.5f, 0.05f) << "and stays on the floor";
}

TEST_F(DynamicsTest, WithoutAFallLimitABodyFallsOnAndOn) {
    GameObject* ball = Body("Ball", {0, 0, 0}, false);
    Falling(ball);
    Steps(100);
    // Two seconds of free fall come to about 19.6 m, so -15 leaves some margin.
    EXPECT_LT(ball->transform()->position().y, -15.0f);
}

}  // namespace
}  // namespace engine::test
