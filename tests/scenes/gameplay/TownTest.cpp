// The town round the gym as a player meets it: the jogger who collapses in the trainee's way.
#include "GamePlaySceneFixture.h"

#include "engine/physics/BallJoint.h"
#include "engine/physics/Rigidbody.h"
#include "scenes/gameplay/TownLayout.h"

#include <algorithm>
#include <vector>

namespace scenes::test {
namespace {

using engine::GameObject;

// Puts the trainee, standing, at a place on the ground.
void PlaceTrainee(glm::vec3 at) {
    GameObject* trainee = Find("Trainee");
    trainee->transform()->SetPosition(at);
    trainee->GetComponent<engine::Rigidbody>()->velocity = glm::vec3(0.0f);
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

}  // namespace
}  // namespace scenes::test
