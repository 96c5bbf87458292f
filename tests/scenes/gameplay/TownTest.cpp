// The town round the gym as a player meets it: closed all round, nothing lost below the ground,
// traffic that gets round a car left in its way, and the jogger who collapses in the trainee's way.
#include "tests/support/GamePlayScene.h"

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/math/Rotation.h"
#include "engine/physics/BallJoint.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "packages/vehicles/AIVehicle.h"
#include "scenes/gameplay/TownLayout.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace scenes::test {
namespace {

using namespace support;  // the scene fixture and its helpers

using engine::GameObject;

// Puts the trainee, standing, at a place on the ground.
void PlaceTrainee(glm::vec3 at) {
    GameObject* trainee = Find("Trainee");
    trainee->transform()->SetPosition(at);
    trainee->GetComponent<engine::Rigidbody>()->velocity = glm::vec3(0.0f);
}

bool InsideTown(glm::vec3 p, float margin = 0.0f) {
    return p.x >= town::kTownMin.x - margin && p.x <= town::kTownMax.x + margin && p.z >= town::kTownMin.y - margin &&
           p.z <= town::kTownMax.y + margin;
}

TEST_F(GamePlaySceneTest, SomethingSolidStandsInEveryWayOutOfTheTown) {
    Play(1);
    // From the car park, the ring road's corners and the park, at a car's and a walker's height:
    // whichever way one looks, a house or the hedge stops the way out.
    const glm::vec2 from[] = {{14.5f, -27.0f}, {39.0f, -41.0f}, {-39.0f, 53.0f}, {-39.0f, -41.0f}, {0.0f, 30.0f}};
    for (glm::vec2 f : from) {
        for (float height : {0.4f, 1.2f}) {
            for (int degrees = 0; degrees < 360; ++degrees) {
                const float a = glm::radians(static_cast<float>(degrees));
                const glm::vec3 origin{f.x, height, f.y};
                const glm::vec3 way{std::sin(a), 0.0f, std::cos(a)};
                engine::RaycastHit hit;
                ASSERT_TRUE(engine::Physics::Raycast(origin, way, 400.0f, hit))
                    << "open from (" << f.x << ", " << f.y << ") at " << degrees << " degrees";
                EXPECT_TRUE(InsideTown(hit.point, town::kHedgeThickness))
                    << "from (" << f.x << ", " << f.y << ") at " << degrees << " degrees, stopped only at (" << hit.point.x
                    << ", " << hit.point.z << ")";
            }
        }
    }
}

TEST_F(GamePlaySceneTest, TheTraineeFallenOffTheGroundIsBackWhereItLastStood) {
    Play(1);
    PlaceTrainee({0.0f, 0.05f, -14.0f});
    Seconds(2.0f);
    GameObject* trainee = Find("Trainee");
    trainee->transform()->SetPosition({200.0f, 1.0f, 0.0f});  // beyond the ground's edge
    Seconds(4.0f);
    const glm::vec3 at = trainee->transform()->position();
    EXPECT_TRUE(InsideTown(at)) << at.x << ", " << at.z;
    EXPECT_NEAR(at.y, 0.0f, 0.3f) << "on the ground again";
    EXPECT_TRUE(engine::Debug::Contains("Trainee fell out of the world"));
}

TEST_F(GamePlaySceneTest, TheJoggerCollapsesInAHeapInTheTraineesWayOnceTheTraineeStepsOut) {
    SaveProfile();
    Play(1);
    GameObject* jogger = Find("WindedJogger");
    ASSERT_NE(jogger, nullptr);
    Seconds(5.0f);
    EXPECT_FALSE(jogger->activeSelf()) << "nobody sees a collapse inside the gym";

    PlaceTrainee(town::kJoggerCue + glm::vec3(0.0f, 0.05f, 0.0f));
    Seconds(0.5f);
    ASSERT_TRUE(jogger->activeSelf()) << "the trainee stepping out brings him on";
    Seconds(9.0f);

    std::vector<engine::Rigidbody*> limbs = jogger->GetComponentsInChildren<engine::Rigidbody>();
    ASSERT_EQ(limbs.size(), 7u);
    GameObject* hips = Find("WindedJogger/Hips");
    const glm::vec3 fell = hips->transform()->position();
    EXPECT_LT(glm::distance(glm::vec2(fell.x, fell.z), glm::vec2(town::kJoggerEnd.x, town::kJoggerEnd.z)), 2.0f)
        << "drops where he stopped running";
    for (engine::Rigidbody* limb : limbs) {
        SCOPED_TRACE(limb->gameObject()->name);
        EXPECT_FALSE(limb->isKinematic);
        const glm::vec3 at = limb->transform()->position();
        EXPECT_LT(at.y, 0.7f) << "on the ground";
        EXPECT_GT(at.y, -0.05f) << "not in it";
        EXPECT_LT(glm::distance(at, fell), 1.0f) << "in a heap round his hips";
        if (auto* joint = limb->GetComponent<engine::BallJoint>()) {
            const glm::vec3 own = limb->transform()->TransformPoint(joint->anchor);
            const glm::vec3 held = joint->connectedBody->transform()->TransformPoint(joint->connectedAnchor);
            EXPECT_LT(glm::distance(own, held), 0.05f) << "still attached";
        }
    }

    std::vector<glm::vec3> before;
    for (engine::Rigidbody* limb : limbs) before.push_back(limb->transform()->position());
    Seconds(2.0f);
    float moved = 0.0f;
    for (size_t i = 0; i < limbs.size(); ++i)
        moved = std::max(moved, glm::distance(before[i], limbs[i]->transform()->position()));
    EXPECT_LT(moved, 0.02f) << "and lies still";
}

// Car1 left standing in the clockwise lane of the ring road's north side: every traffic car still
// goes round and round, never standing for long.
TEST_F(GamePlaySceneTest, ACarLeftOnTheRingRoadHoldsNoTrafficUpForLong) {
    Play(1);
    GameObject* parked = Find("Car1");
    const glm::vec2 lo = town::kBlockMin - glm::vec2(town::kRoadWidth * 0.5f);
    const glm::vec2 hi = town::kBlockMax + glm::vec2(town::kRoadWidth * 0.5f);
    parked->transform()->SetPosition({(lo.x + hi.x) * 0.5f, 0.0f, hi.y - town::kLaneOffset});
    parked->transform()->SetRotation(engine::Euler(0.0f, 90.0f, 0.0f));
    std::vector<pkg::AIVehicle*> traffic;
    for (const char* name : {"Traffic1", "Traffic2", "Traffic3", "Traffic4"})
        traffic.push_back(Find(name)->GetComponent<pkg::AIVehicle>());

    std::vector<float> standing(traffic.size(), 0.0f), longest(traffic.size(), 0.0f), travelled(traffic.size(), 0.0f);
    std::vector<glm::vec3> last;
    for (pkg::AIVehicle* car : traffic) last.push_back(car->transform()->position());
    for (int frame = 0; frame < 120 * 60; ++frame) {
        Frames(1);
        for (size_t i = 0; i < traffic.size(); ++i) {
            const glm::vec3 at = traffic[i]->transform()->position();
            const float step = glm::distance(at, last[i]);
            travelled[i] += step;
            standing[i] = step < 0.3f / 60.0f ? standing[i] + 1.0f / 60.0f : 0.0f;
            longest[i] = std::max(longest[i], standing[i]);
            last[i] = at;
        }
    }
    for (size_t i = 0; i < traffic.size(); ++i) {
        SCOPED_TRACE(traffic[i]->gameObject()->name);
        // A lap of the ring is some 370 m; two minutes at traffic pace make more than one.
        EXPECT_GT(travelled[i], 370.0f);
        EXPECT_LT(longest[i], 10.0f);
    }
}

}  // namespace
}  // namespace scenes::test
