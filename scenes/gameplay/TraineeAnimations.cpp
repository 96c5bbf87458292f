#include "scenes/gameplay/TraineeAnimations.h"

#include "engine/animation/AnimatorController.h"
#include "scenes/kit/HumanFigure.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <string>

namespace scenes {

using engine::Pose;

namespace {

constexpr float kTau = 6.2831853f;
constexpr float kRadToDeg = 57.29578f;
constexpr const char* kRepetitionEvent = "exerciseCounterValueEvent";
// Where in each exercise cycle the repetition counts: the movement is complete, the trainee back
// at its starting position.
constexpr float kRepetitionAt = 0.95f;
constexpr float kFade = 0.25f;
// Each punch cycle throws the left, then the right; a fist meets the bag at full reach.
constexpr const char* kPunchLands = "punchSound";
constexpr float kLeftPunchLandsAt = 0.25f;
constexpr float kRightPunchLandsAt = 0.75f;

// Seconds of one cycle at speed 1. The taps speed these up (up to 2.5 times) and an untapped
// exercise idles at 0.2, so steady tapping beats each level's goal and no tapping falls short.
constexpr float kSquatSeconds = 1.2f;
constexpr float kBicepSeconds = 1.5f;
constexpr float kPunchSeconds = 1.0f;
constexpr float kSitupSeconds = 1.2f;
constexpr float kPushupSeconds = 1.2f;
constexpr float kTreadmillSeconds = 0.8f;

float Wave(float c) { return std::sin(kTau * c); }
// 0 at the start of the cycle, 1 half way, 0 again at its end.
float Dip(float c) { return 0.5f - 0.5f * std::cos(kTau * c); }
float Ease(float x) {
    x = std::clamp(x, 0.0f, 1.0f);
    return x * x * (3.0f - 2.0f * x);
}

void Turn(Pose& p, int bone, float x, float y = 0.0f, float z = 0.0f) { p.SetRotation(bone, glm::vec3(x, y, z)); }
// Both arms: `x` swings them forward (negative) or back, `out` raises them sideways.
void Arms(Pose& p, float x, float out = 0.0f) {
    Turn(p, joint::kLeftArm, x, 0.0f, -out);
    Turn(p, joint::kRightArm, x, 0.0f, out);
}
void ForeArms(Pose& p, float x) {
    Turn(p, joint::kLeftForeArm, x);
    Turn(p, joint::kRightForeArm, x);
}
void HipsAt(Pose& p, glm::vec3 offsetFromRest) { p.SetPosition(joint::kHips, figure::kHips + offsetFromRest); }

// Walking and running: legs and arms swinging in opposition.
struct Stride {
    float legSwing, kneeBend, armSwing, lean, bob, foreArm;
};

void Striding(float c, const Stride& s, Pose& p) {
    const float w = Wave(c);
    const float forward = std::cos(kTau * c);  // the left leg swings forward while this is positive
    Turn(p, joint::kLeftUpLeg, -s.legSwing * w);
    Turn(p, joint::kRightUpLeg, s.legSwing * w);
    Turn(p, joint::kLeftLeg, 5.0f + s.kneeBend * std::max(0.0f, forward));
    Turn(p, joint::kRightLeg, 5.0f + s.kneeBend * std::max(0.0f, -forward));
    Turn(p, joint::kLeftArm, s.armSwing * w, 0.0f, -6.0f);
    Turn(p, joint::kRightArm, -s.armSwing * w, 0.0f, 6.0f);
    ForeArms(p, s.foreArm);
    Turn(p, joint::kSpine, s.lean);
    Turn(p, joint::kHead, -s.lean * 0.5f);
    HipsAt(p, {0.0f, s.bob * std::cos(2.0f * kTau * c), 0.0f});
}

constexpr Stride kWalk{28.0f, 35.0f, 22.0f, 4.0f, 0.02f, -15.0f};
constexpr Stride kRun{45.0f, 80.0f, 40.0f, 12.0f, 0.04f, -85.0f};

void Idle(float c, Pose& p) {
    const float breath = Wave(c);
    Turn(p, joint::kSpine, 1.5f + breath);
    Arms(p, 2.0f * breath, 5.0f);
    ForeArms(p, -8.0f);
    Turn(p, joint::kHead, -breath);
}

// Lying face down at the water's surface, front crawl with a flutter kick.
void Swim(float c, Pose& p) {
    p.SetPosition(joint::kHips, {0.0f, 0.5f, 0.0f});
    Turn(p, joint::kHips, 90.0f);
    Turn(p, joint::kSpine, 0.0f, 10.0f * Wave(c));
    Turn(p, joint::kLeftArm, 360.0f * c);
    Turn(p, joint::kRightArm, 360.0f * c + 180.0f);
    ForeArms(p, -10.0f);
    const float kick = 12.0f * Wave(2.0f * c);
    Turn(p, joint::kLeftUpLeg, kick);
    Turn(p, joint::kRightUpLeg, -kick);
    Turn(p, joint::kLeftLeg, 10.0f);
    Turn(p, joint::kRightLeg, 10.0f);
    Turn(p, joint::kHead, -35.0f);
}

// Takes the rod off the stand in front at shoulder height, then presses it overhead.
void SquatStart(float c, Pose& p) {
    Arms(p, -85.0f * Ease(c / 0.3f) - 90.0f * Ease((c - 0.35f) / 0.45f));
    ForeArms(p, 0.0f);
}

// Overhead squat: hips back and down to below the knees, arms kept upright over the feet.
void Squat(float c, Pose& p) {
    const float d = Dip(c);
    HipsAt(p, {0.0f, -0.5f * d, -0.3f * d});
    Turn(p, joint::kLeftUpLeg, -95.0f * d);
    Turn(p, joint::kRightUpLeg, -95.0f * d);
    Turn(p, joint::kLeftLeg, 114.0f * d);
    Turn(p, joint::kRightLeg, 114.0f * d);
    Turn(p, joint::kSpine, 35.0f * d);
    Turn(p, joint::kHead, -25.0f * d);
    Arms(p, -175.0f - 35.0f * d);
    ForeArms(p, 0.0f);
}

void Bicep(float c, Pose& p) {
    const float curl = Dip(c);
    Arms(p, -8.0f * curl, 8.0f);
    ForeArms(p, -(5.0f + 130.0f * curl));
    Turn(p, joint::kSpine, 2.0f);
    Turn(p, joint::kLeftUpLeg, 0.0f, 0.0f, -4.0f);
    Turn(p, joint::kRightUpLeg, 0.0f, 0.0f, 4.0f);
}

// A left jab, then a right one, from a guard with the fists at the chin.
void Punch(float c, Pose& p) {
    const float left = c < 0.5f ? std::sin(kTau * 0.5f * (c / 0.5f)) : 0.0f;
    const float right = c >= 0.5f ? std::sin(kTau * 0.5f * ((c - 0.5f) / 0.5f)) : 0.0f;
    Turn(p, joint::kLeftArm, -50.0f - 35.0f * left, 0.0f, -12.0f + 7.0f * left);
    Turn(p, joint::kLeftForeArm, -115.0f + 110.0f * left);
    Turn(p, joint::kRightArm, -50.0f - 35.0f * right, 0.0f, 12.0f - 7.0f * right);
    Turn(p, joint::kRightForeArm, -115.0f + 110.0f * right);
    Turn(p, joint::kSpine, 4.0f, 18.0f * (left - right));
    Turn(p, joint::kLeftUpLeg, -12.0f);
    Turn(p, joint::kRightUpLeg, 8.0f);
    Turn(p, joint::kLeftLeg, 12.0f);
    Turn(p, joint::kRightLeg, 12.0f);
    HipsAt(p, {0.0f, -0.03f, 0.0f});
}

// On the back, knees up, hands behind the head; the trunk curls up and lies back down.
void Situp(float c, Pose& p) {
    const float up = Dip(c);
    p.SetPosition(joint::kHips, {0.0f, 0.13f, 0.0f});
    Turn(p, joint::kHips, -90.0f);
    Turn(p, joint::kLeftUpLeg, -50.0f);
    Turn(p, joint::kRightUpLeg, -50.0f);
    Turn(p, joint::kLeftLeg, 100.0f);
    Turn(p, joint::kRightLeg, 100.0f);
    Turn(p, joint::kSpine, 75.0f * up);
    Turn(p, joint::kHead, -10.0f - 10.0f * up);
    Arms(p, -165.0f, 30.0f);
    ForeArms(p, -115.0f);
}

// A plank on the toes that lowers toward the floor and pushes back up, the hands staying planted.
void Pushup(float c, Pose& p) {
    const float down = Dip(c);
    const float tilt = 20.0f - 13.0f * down;  // the body's angle above the floor
    const float sinTilt = std::sin(tilt / kRadToDeg);
    const float cosTilt = std::cos(tilt / kRadToDeg);
    const float legs = figure::kLegLength;
    const glm::vec3 hips{0.0f, 0.05f + legs * sinTilt, -legs + legs * cosTilt};
    p.SetPosition(joint::kHips, hips);
    Turn(p, joint::kHips, 90.0f - tilt);
    // Forearms upright on the floor; the upper arms angle back to reach the shoulders.
    const float shoulderHeight = hips.y + (figure::kSpine.y + figure::kRightShoulder.y) * sinTilt;
    const float upperArm = -figure::kElbow.y;
    const float foreArm = figure::kArmLength - upperArm;
    const float back = std::acos(std::clamp((shoulderHeight - foreArm) / upperArm, -1.0f, 1.0f)) * kRadToDeg;
    Arms(p, back - (90.0f - tilt), 12.0f);
    ForeArms(p, -back);
    Turn(p, joint::kHead, -30.0f);
}

// Phone raised at arm's length, head turned to it, the other hand on the hip.
void Selfie(float c, Pose& p) {
    const float a = Ease(c / 0.15f);
    Turn(p, joint::kRightArm, -125.0f * a, 0.0f, 20.0f * a);
    Turn(p, joint::kRightForeArm, -45.0f * a);
    Turn(p, joint::kLeftArm, 15.0f * a, 0.0f, -30.0f * a);
    Turn(p, joint::kLeftForeArm, -60.0f * a);
    Turn(p, joint::kHead, -8.0f * a, 18.0f * a);
    Turn(p, joint::kSpine, -3.0f * a);
}

// Both hands up to the ears, settling the headphones.
void HeadPhone(float c, Pose& p) {
    const float a = Ease(c / 0.5f);
    Turn(p, joint::kLeftArm, -15.0f * a, 0.0f, -100.0f * a);
    Turn(p, joint::kLeftForeArm, 0.0f, 0.0f, -145.0f * a);
    Turn(p, joint::kRightArm, -15.0f * a, 0.0f, 100.0f * a);
    Turn(p, joint::kRightForeArm, 0.0f, 0.0f, 145.0f * a);
    Turn(p, joint::kHead, 5.0f * a);
}

engine::AnimatorState& AddExercise(engine::AnimatorController& c, const char* state, float seconds,
                                   void (*pose)(float, Pose&)) {
    engine::AnimatorState& s = c.AddState(state, seconds);
    s.pose = pose;
    s.AddEvent(kRepetitionAt, kRepetitionEvent);
    return s;
}

}  // namespace

std::shared_ptr<engine::AnimatorController> MakeTraineeAnimations() {
    auto c = std::make_shared<engine::AnimatorController>();
    c->SetBones(JointNames());
    const std::initializer_list<const char*> exerciseFlags{tags::kSquat,  tags::kBicep,  tags::kPunch,
                                                           tags::kSitup,  tags::kPushup, tags::kTreadmill};
    for (const char* flag : exerciseFlags) c->AddBool(flag);
    c->AddBool(tags::kTable);  // raised at the reception table, which plays no motion of its own
    c->AddBool(tags::kWater);
    c->AddBool("selfie");
    c->AddBool("headPhone");
    c->AddFloat("InputVertical");
    c->AddFloat("InputHorizontal");

    c->AddState("Idle", 3.0f).pose = Idle;
    c->AddState("Walk", 1.0f).pose = [](float t, Pose& p) { Striding(t, kWalk, p); };
    c->AddState("Run", 0.66f).pose = [](float t, Pose& p) { Striding(t, kRun, p); };
    c->AddState("Selfie", 2.3f, false).pose = Selfie;
    c->AddState("HeadPhone", 0.8f, false).pose = HeadPhone;
    c->AddState("Swim", 1.4f).pose = Swim;

    engine::AnimatorState& squatStart = c->AddState("Squat Start", 1.4f, false);
    squatStart.pose = SquatStart;
    squatStart.AddEvent(0.3f, "StartSquatRod").AddEvent(0.8f, "OverHeadSquatRod");
    AddExercise(*c, "Squat", kSquatSeconds, Squat);
    AddExercise(*c, "Bicep", kBicepSeconds, Bicep);
    AddExercise(*c, "Punch", kPunchSeconds, Punch)
        .AddEvent(kLeftPunchLandsAt, kPunchLands)
        .AddEvent(kRightPunchLandsAt, kPunchLands);
    AddExercise(*c, "Situp", kSitupSeconds, Situp);
    AddExercise(*c, "Pushup", kPushupSeconds, Pushup);
    engine::AnimatorState& treadmill = c->AddState("Treadmill", kTreadmillSeconds);
    treadmill.pose = [](float t, Pose& p) { Striding(t, kRun, p); };
    treadmill.AddEvent(kRepetitionAt, kRepetitionEvent);

    // An exercise or the pool takes over from whatever the trainee was doing on its feet; once
    // there the trainee stays until the level ends.
    const std::initializer_list<const char*> onFoot{"Idle", "Walk", "Run", "Selfie", "HeadPhone"};
    const std::initializer_list<std::pair<const char*, const char*>> takeOvers{
        {tags::kWater, "Swim"},         {tags::kSquat, "Squat Start"}, {tags::kBicep, "Bicep"},
        {tags::kPunch, "Punch"},        {tags::kSitup, "Situp"},       {tags::kPushup, "Pushup"},
        {tags::kTreadmill, "Treadmill"}};
    for (const char* from : onFoot)
        for (const auto& [flag, to] : takeOvers) c->AddTransition(from, to).WhenTrue(flag).Fade(kFade);
    c->AddTransition("Squat Start", "Squat").ExitTime(1.0f).Fade(0.1f);

    using Mode = engine::AnimatorCondition::Mode;
    for (const char* from : {"Idle", "Walk", "Run"}) {
        c->AddTransition(from, "Selfie").WhenTrue("selfie");
        c->AddTransition(from, "HeadPhone").WhenTrue("headPhone");
    }
    c->AddTransition("Selfie", "Idle").WhenFalse("selfie");
    c->AddTransition("HeadPhone", "Idle").WhenFalse("headPhone");

    c->AddTransition("Idle", "Walk").When("InputVertical", Mode::Greater, 0.15f);
    c->AddTransition("Idle", "Walk").When("InputHorizontal", Mode::Greater, 0.3f);
    c->AddTransition("Idle", "Walk").When("InputHorizontal", Mode::Less, -0.3f);
    c->AddTransition("Walk", "Run").When("InputVertical", Mode::Greater, 1.3f);
    c->AddTransition("Run", "Walk").When("InputVertical", Mode::Less, 1.2f);
    c->AddTransition("Walk", "Idle")
        .When("InputVertical", Mode::Less, 0.1f)
        .When("InputHorizontal", Mode::Less, 0.1f)
        .When("InputHorizontal", Mode::Greater, -0.1f);
    return c;
}

}  // namespace scenes
