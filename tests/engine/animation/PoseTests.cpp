/*
 * Checks how poses set by animator states reach the bones of a test trainee, and how clips and
 * poses store and sample those values. The fixture gives the controller an ordered list of bone
 * names, and poses address bones by their index in that list. Each animator test adds its states
 * first, then builds the trainee and advances the animator by known times, so the expected angle
 * can be worked out by hand. The last two tests use PoseClip and Pose alone, without a scene.
 */
#include "AnimationTestScene.h"

#include "engine/animation/PoseClip.h"
#include "engine/math/Rotation.h"

#include <glm/gtc/quaternion.hpp>

namespace engine::test {
namespace {

float AngleBetween(const glm::quat& a, const glm::quat& b) { return Angle(a, b); }

// The test trainee's bones by index, as its controller names them.
enum Bone : int { kHips, kLeftUpLeg, kTail };

// Both tracks peak at 0.5 s and return to their start at 1 s, so the clip joins up with itself
// when a one-second state repeats.
PoseClip SquatClip() {
    PoseClip clip;
    clip.interpolation = Interpolation::Linear;
    clip.Rotation(kLeftUpLeg, {{0.0f, {0, 0, 0}}, {0.5f, {-80, 0, 0}}, {1.0f, {0, 0, 0}}});
    clip.Position(kHips, {{0.0f, {0, 1, 0}}, {0.5f, {0, 0.6f, 0}}, {1.0f, {0, 1, 0}}});
    return clip;
}

class PoseTest : public AnimationTest {
protected:
    void SetUp() override {
        AnimationTest::SetUp();
        controller->SetBones({"Hips", "LeftUpLeg", "Tail"});
    }
};

TEST_F(PoseTest, StatePoseMovesNamedChildren) {
    controller->AddState("Idle", 1.0f);
    controller->AddState("Squat", 1.0f).pose = SquatClip().AsPoseFunction();
    Animator* animator = MakeTrainee();
    // Set after the trainee is built but before the first Advance, so this rotation has to be what
    // the animator later treats as the leg's rest pose.
    leg->localRotation = Euler(0, 0, 10);  // the rest pose the scene built

    animator->Play("Squat", 0, 0.0f);
    // 0.25 s is halfway to the middle key: the leg is at -80 / 2 = -40 degrees and the hips at 1 -
    // 0.4 / 2 = 0.8.
    animator->Advance(0.25f);
    EXPECT_LT(AngleBetween(leg->localRotation, Euler(-40, 0, 0)), 0.01f);
    EXPECT_NEAR(trainee->transform()->Find("Hips")->localPosition.y, 0.8f, 1e-5f);

    animator->Advance(1.0f);  // the same point of the next cycle
    EXPECT_LT(AngleBetween(leg->localRotation, Euler(-40, 0, 0)), 0.01f);

    animator->Play("Idle", 0, 0.0f);  // a state without a pose gives the bones back their rest pose
    animator->Advance(0.1f);
    EXPECT_LT(AngleBetween(leg->localRotation, Euler(0, 0, 10)), 0.01f);
}

TEST_F(PoseTest, CrossFadeBlendsThePoses) {
    controller->AddState("Idle", 1.0f);
    controller->AddState("Curl", 1.0f).pose = [](float, Pose& p) { p.SetRotation(kLeftUpLeg, glm::vec3(-80, 0, 0)); };
    Animator* animator = MakeTrainee();
    animator->CrossFade("Curl", 0.2f);
    // Half of the 0.2 s fade has passed, so the leg is midway between an unrotated rest pose and
    // -80 degrees. The state info already names the target state during the fade.
    animator->Advance(0.1f);
    EXPECT_TRUE(animator->IsInTransition(0));
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Curl"));
    EXPECT_LT(AngleBetween(leg->localRotation, Euler(-40, 0, 0)), 0.01f);
    // 0.25 s in total is past the 0.2 s fade, so only the new pose counts.
    animator->Advance(0.15f);
    EXPECT_FALSE(animator->IsInTransition(0));
    EXPECT_LT(AngleBetween(leg->localRotation, Euler(-80, 0, 0)), 0.01f);
}

TEST_F(PoseTest, TransitionFadesOverItsDuration) {
    controller->AddBool("bicep");
    controller->AddState("Idle", 1.0f);
    controller->AddState("Bicep", 1.0f).pose = [](float, Pose& p) { p.SetRotation(kLeftUpLeg, glm::vec3(0, 0, 90)); };
    controller->AddTransition("Idle", "Bicep").WhenTrue("bicep").Fade(0.5f);
    Animator* animator = MakeTrainee();
    animator->SetBool("bicep", true);
    animator->Advance(0.01f);  // the transition is taken; the fade begins
    // Half of the 0.5 s fade gives 45 of 90 degrees. The 0.01 s step that took the transition must
    // not count towards it: 0.26 / 0.5 would give 46.8 degrees and miss the tolerance.
    animator->Advance(0.25f);
    EXPECT_LT(AngleBetween(leg->localRotation, Euler(0, 0, 45)), 0.01f);
}

TEST_F(PoseTest, MissingBoneWarnsOnceAndTheRestStillMoves) {
    controller->AddState("Swim", 1.0f).pose = [](float, Pose& p) {
        p.SetRotation(kTail, glm::vec3(10, 0, 0)).SetRotation(kLeftUpLeg, glm::vec3(20, 0, 0));
    };
    Animator* animator = MakeTrainee();
    // The pose is applied again on every frame, so ten frames would show a warning that repeats.
    Frames(10);
    EXPECT_EQ(LinesContaining("\"Tail\""), 1);
    EXPECT_LT(AngleBetween(leg->localRotation, Euler(20, 0, 0)), 0.01f);
    (void)animator;
}

TEST_F(PoseTest, BoneTheControllerDoesNotNameWarnsOnce) {
    controller->AddState("Wave", 1.0f).pose = [](float, Pose& p) {
        // The controller names three bones, so index 7 lies outside the list and the warning can
        // only give the number.
        p.SetRotation(7, glm::vec3(10, 0, 0)).SetRotation(kLeftUpLeg, glm::vec3(20, 0, 0));
    };
    MakeTrainee();
    Frames(10);
    EXPECT_EQ(LinesContaining("bone 7 of the 3"), 1);
    EXPECT_LT(AngleBetween(leg->localRotation, Euler(20, 0, 0)), 0.01f);
}

TEST_F(PoseTest, NewControllerGivesTheOldOnesBonesBackTheirRestPose) {
    controller->AddState("Curl", 1.0f).pose = [](float, Pose& p) { p.SetRotation(kLeftUpLeg, glm::vec3(-80, 0, 0)); };
    Animator* animator = MakeTrainee();
    leg->localRotation = Euler(0, 0, 10);
    animator->Advance(0.1f);
    // An assertion, because the last check on the leg means something only if the first controller
    // really moved it.
    ASSERT_LT(AngleBetween(leg->localRotation, Euler(-80, 0, 0)), 0.01f);
    auto other = std::make_shared<AnimatorController>();
    // The new controller doesn't know the leg at all, so its rest pose must come from what was
    // remembered for the old one.
    other->SetBones({"Hips"});
    other->AddState("Stand", 1.0f).pose = [](float, Pose& p) { p.SetPosition(0, glm::vec3(0, 1, 0)); };
    animator->controller = other;
    animator->Advance(0.1f);
    EXPECT_LT(AngleBetween(leg->localRotation, Euler(0, 0, 10)), 0.01f);
    EXPECT_NEAR(trainee->transform()->Find("Hips")->localPosition.y, 1.0f, 1e-5f);
}

TEST(PoseClipTest, LinearAndSmoothInterpolation) {
    constexpr int kArm = 1, kLeg = 2;
    PoseClip clip;
    clip.Rotation(kArm, {{1.0f, {100, 0, 0}}, {0.0f, {0, 0, 0}}});  // keys in any order
    // Dereferences the result of Find unchecked, which holds only because the clip has a track for
    // this bone.
    auto armAt = [&](float t) {
        Pose pose;
        clip.Sample(t, pose);
        return *pose.Find(kArm)->localRotation;
    };
    clip.interpolation = Interpolation::Linear;
    EXPECT_LT(AngleBetween(armAt(0.25f), Euler(25, 0, 0)), 0.01f);
    clip.interpolation = Interpolation::Smooth;
    // Smooth weighting is 3t² - 2t³: at 0.25 that is 0.1875 - 0.03125 = 0.15625, hence 15.625 of
    // 100 degrees.
    EXPECT_LT(AngleBetween(armAt(0.25f), Euler(15.625f, 0, 0)), 0.01f);
    // Past the last key the clip holds that key's value instead of wrapping or extrapolating.
    EXPECT_LT(AngleBetween(armAt(2.0f), Euler(100, 0, 0)), 0.01f);
    Pose pose;
    clip.Sample(0.5f, pose);
    EXPECT_EQ(pose.Find(kLeg), nullptr);
    EXPECT_EQ(pose.Find(0), nullptr);
}

TEST(PoseStorageTest, ClearedPoseLeavesEveryBoneOutAndKeepsItsSize) {
    Pose pose;
    pose.SetRotation(3, glm::vec3(10, 0, 0)).SetPosition(1, glm::vec3(0, 1, 0));
    // The size is the highest index set plus one, so bones 0 and 2 have places without having
    // values.
    EXPECT_EQ(pose.size(), 4);
    EXPECT_FALSE(pose.empty());
    pose.Clear();
    EXPECT_TRUE(pose.empty());
    EXPECT_EQ(pose.size(), 4);
    // Covers both kinds of absence: -1 and 4 lie outside the storage, while 0, 1 and 3 are inside
    // it but unset.
    for (int bone : {-1, 0, 1, 3, 4}) EXPECT_EQ(pose.Find(bone), nullptr) << bone;
    pose.SetRotation(-1, glm::vec3(10, 0, 0));  // no bone has a negative index
    EXPECT_TRUE(pose.empty());
}

}  // namespace
}  // namespace engine::test
