#include "AnimationTestScene.h"

#include "engine/animation/PoseClip.h"
#include "engine/math/Rotation.h"

#include <glm/gtc/quaternion.hpp>

namespace engine::test {
namespace {

float AngleBetween(const glm::quat& a, const glm::quat& b) { return Angle(a, b); }

PoseClip SquatClip() {
    PoseClip clip;
    clip.interpolation = Interpolation::Linear;
    clip.Rotation("LeftUpLeg", {{0.0f, {0, 0, 0}}, {0.5f, {-80, 0, 0}}, {1.0f, {0, 0, 0}}});
    clip.Position("Hips", {{0.0f, {0, 1, 0}}, {0.5f, {0, 0.6f, 0}}, {1.0f, {0, 1, 0}}});
    return clip;
}

TEST_F(AnimationTest, StatePoseMovesNamedChildren) {
    controller->AddState("Idle", 1.0f);
    controller->AddState("Squat", 1.0f).pose = SquatClip().AsPoseFunction();
    Animator* animator = MakeTrainee();
    leg->localRotation = Euler(0, 0, 10);  // the rest pose the scene built

    animator->Play("Squat", 0, 0.0f);
    animator->Advance(0.25f);
    EXPECT_LT(AngleBetween(leg->localRotation, Euler(-40, 0, 0)), 0.01f);
    EXPECT_NEAR(trainee->transform()->Find("Hips")->localPosition.y, 0.8f, 1e-5f);

    animator->Advance(1.0f);  // the same point of the next cycle
    EXPECT_LT(AngleBetween(leg->localRotation, Euler(-40, 0, 0)), 0.01f);

    animator->Play("Idle", 0, 0.0f);  // a state without a pose gives the bones back their rest pose
    animator->Advance(0.1f);
    EXPECT_LT(AngleBetween(leg->localRotation, Euler(0, 0, 10)), 0.01f);
}

TEST_F(AnimationTest, CrossFadeBlendsThePoses) {
    controller->AddState("Idle", 1.0f);
    controller->AddState("Curl", 1.0f).pose = [](float) { return Pose().SetRotation("LeftUpLeg", glm::vec3(-80, 0, 0)); };
    Animator* animator = MakeTrainee();
    animator->CrossFade("Curl", 0.2f);
    animator->Advance(0.1f);
    EXPECT_TRUE(animator->IsInTransition(0));
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Curl"));
    EXPECT_LT(AngleBetween(leg->localRotation, Euler(-40, 0, 0)), 0.01f);
    animator->Advance(0.15f);
    EXPECT_FALSE(animator->IsInTransition(0));
    EXPECT_LT(AngleBetween(leg->localRotation, Euler(-80, 0, 0)), 0.01f);
}

TEST_F(AnimationTest, TransitionFadesOverItsDuration) {
    controller->AddBool("bicep");
    controller->AddState("Idle", 1.0f);
    controller->AddState("Bicep", 1.0f).pose = [](float) { return Pose().SetRotation("LeftUpLeg", glm::vec3(0, 0, 90)); };
    controller->AddTransition("Idle", "Bicep").WhenTrue("bicep").Fade(0.5f);
    Animator* animator = MakeTrainee();
    animator->SetBool("bicep", true);
    animator->Advance(0.01f);  // the transition is taken; the fade begins
    animator->Advance(0.25f);
    EXPECT_LT(AngleBetween(leg->localRotation, Euler(0, 0, 45)), 0.01f);
}

TEST_F(AnimationTest, MissingBoneWarnsOnceAndTheRestStillMoves) {
    controller->AddState("Swim", 1.0f).pose = [](float) {
        return Pose().SetRotation("Tail", glm::vec3(10, 0, 0)).SetRotation("LeftUpLeg", glm::vec3(20, 0, 0));
    };
    Animator* animator = MakeTrainee();
    Frames(10);
    EXPECT_EQ(LinesContaining("\"Tail\""), 1);
    EXPECT_LT(AngleBetween(leg->localRotation, Euler(20, 0, 0)), 0.01f);
    (void)animator;
}

TEST(PoseClipTest, LinearAndSmoothInterpolation) {
    PoseClip clip;
    clip.Rotation("Arm", {{1.0f, {100, 0, 0}}, {0.0f, {0, 0, 0}}});  // keys in any order
    clip.interpolation = Interpolation::Linear;
    EXPECT_LT(AngleBetween(*clip.Sample(0.25f).Find("Arm")->localRotation, Euler(25, 0, 0)), 0.01f);
    clip.interpolation = Interpolation::Smooth;
    EXPECT_LT(AngleBetween(*clip.Sample(0.25f).Find("Arm")->localRotation, Euler(15.625f, 0, 0)), 0.01f);
    EXPECT_LT(AngleBetween(*clip.Sample(2.0f).Find("Arm")->localRotation, Euler(100, 0, 0)), 0.01f);
    EXPECT_EQ(clip.Sample(0.5f).Find("Leg"), nullptr);
}

}  // namespace
}  // namespace engine::test
