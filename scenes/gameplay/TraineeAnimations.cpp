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

void Turn(Pose& p, const char* bone, float x, float y = 0.0f, float z = 0.0f) { p.SetRotation(bone, glm::vec3(x, y, z)); }
// Both arms: `x` swings them forward (negative) or back, `out` raises them sideways.
void Arms(Pose& p, float x, float out = 0.0f) {
    Turn(p, "LeftArm", x, 0.0f, -out);
    Turn(p, "RightArm", x, 0.0f, out);
}
void ForeArms(Pose& p, float x) {
    Turn(p, "LeftForeArm", x);
    Turn(p, "RightForeArm", x);
}
void HipsAt(Pose& p, glm::vec3 offsetFromRest) { p.SetPosition("Hips", figure::kHips + offsetFromRest); }

// Walking and running: legs and arms swinging in opposition.
struct Stride {
    float legSwing, kneeBend, armSwing, lean, bob, foreArm;
};

Pose Striding(float c, const Stride& s) {
    Pose p;
    const float w = Wave(c);
    const float forward = std::cos(kTau * c);  // the left leg swings forward while this is positive
    Turn(p, "LeftUpLeg", -s.legSwing * w);
    Turn(p, "RightUpLeg", s.legSwing * w);
    Turn(p, "LeftLeg", 5.0f + s.kneeBend * std::max(0.0f, forward));
    Turn(p, "RightLeg", 5.0f + s.kneeBend * std::max(0.0f, -forward));
    Turn(p, "LeftArm", s.armSwing * w, 0.0f, -6.0f);
    Turn(p, "RightArm", -s.armSwing * w, 0.0f, 6.0f);
    ForeArms(p, s.foreArm);
    Turn(p, "Spine", s.lean);
    Turn(p, "Head", -s.lean * 0.5f);
    HipsAt(p, {0.0f, s.bob * std::cos(2.0f * kTau * c), 0.0f});
    return p;
}

constexpr Stride kWalk{28.0f, 35.0f, 22.0f, 4.0f, 0.02f, -15.0f};
constexpr Stride kRun{45.0f, 80.0f, 40.0f, 12.0f, 0.04f, -85.0f};

Pose Idle(float c) {
    Pose p;
    const float breath = Wave(c);
    Turn(p, "Spine", 1.5f + breath);
    Arms(p, 2.0f * breath, 5.0f);
    ForeArms(p, -8.0f);
    Turn(p, "Head", -breath);
    return p;
}

// Lying face down at the water's surface, front crawl with a flutter kick.
Pose Swim(float c) {
    Pose p;
    p.SetPosition("Hips", {0.0f, 0.5f, 0.0f});
    Turn(p, "Hips", 90.0f);
    Turn(p, "Spine", 0.0f, 10.0f * Wave(c));
    Turn(p, "LeftArm", 360.0f * c);
    Turn(p, "RightArm", 360.0f * c + 180.0f);
    ForeArms(p, -10.0f);
    const float kick = 12.0f * Wave(2.0f * c);
    Turn(p, "LeftUpLeg", kick);
    Turn(p, "RightUpLeg", -kick);
    Turn(p, "LeftLeg", 10.0f);
    Turn(p, "RightLeg", 10.0f);
    Turn(p, "Head", -35.0f);
    return p;
}

// Takes the rod off the stand in front at shoulder height, then presses it overhead.
Pose SquatStart(float c) {
    Pose p;
    Arms(p, -85.0f * Ease(c / 0.3f) - 90.0f * Ease((c - 0.35f) / 0.45f));
    ForeArms(p, 0.0f);
    return p;
}

// Overhead squat: hips back and down to below the knees, arms kept upright over the feet.
Pose Squat(float c) {
    Pose p;
    const float d = Dip(c);
    HipsAt(p, {0.0f, -0.5f * d, -0.3f * d});
    Turn(p, "LeftUpLeg", -95.0f * d);
    Turn(p, "RightUpLeg", -95.0f * d);
    Turn(p, "LeftLeg", 114.0f * d);
    Turn(p, "RightLeg", 114.0f * d);
    Turn(p, "Spine", 35.0f * d);
    Turn(p, "Head", -25.0f * d);
    Arms(p, -175.0f - 35.0f * d);
    ForeArms(p, 0.0f);
    return p;
}

Pose Bicep(float c) {
    Pose p;
    const float curl = Dip(c);
    Arms(p, -8.0f * curl, 8.0f);
    ForeArms(p, -(5.0f + 130.0f * curl));
    Turn(p, "Spine", 2.0f);
    Turn(p, "LeftUpLeg", 0.0f, 0.0f, -4.0f);
    Turn(p, "RightUpLeg", 0.0f, 0.0f, 4.0f);
    return p;
}

// A left jab, then a right one, from a guard with the fists at the chin.
Pose Punch(float c) {
    Pose p;
    const float left = c < 0.5f ? std::sin(kTau * 0.5f * (c / 0.5f)) : 0.0f;
    const float right = c >= 0.5f ? std::sin(kTau * 0.5f * ((c - 0.5f) / 0.5f)) : 0.0f;
    Turn(p, "LeftArm", -50.0f - 35.0f * left, 0.0f, -12.0f + 7.0f * left);
    Turn(p, "LeftForeArm", -115.0f + 110.0f * left);
    Turn(p, "RightArm", -50.0f - 35.0f * right, 0.0f, 12.0f - 7.0f * right);
    Turn(p, "RightForeArm", -115.0f + 110.0f * right);
    Turn(p, "Spine", 4.0f, 18.0f * (left - right));
    Turn(p, "LeftUpLeg", -12.0f);
    Turn(p, "RightUpLeg", 8.0f);
    Turn(p, "LeftLeg", 12.0f);
    Turn(p, "RightLeg", 12.0f);
    HipsAt(p, {0.0f, -0.03f, 0.0f});
    return p;
}

// On the back, knees up, hands behind the head; the trunk curls up and lies back down.
Pose Situp(float c) {
    Pose p;
    const float up = Dip(c);
    p.SetPosition("Hips", {0.0f, 0.13f, 0.0f});
    Turn(p, "Hips", -90.0f);
    Turn(p, "LeftUpLeg", -50.0f);
    Turn(p, "RightUpLeg", -50.0f);
    Turn(p, "LeftLeg", 100.0f);
    Turn(p, "RightLeg", 100.0f);
    Turn(p, "Spine", 75.0f * up);
    Turn(p, "Head", -10.0f - 10.0f * up);
    Arms(p, -165.0f, 30.0f);
    ForeArms(p, -115.0f);
    return p;
}

// A plank on the toes that lowers toward the floor and pushes back up, the hands staying planted.
Pose Pushup(float c) {
    Pose p;
    const float down = Dip(c);
    const float tilt = 20.0f - 13.0f * down;  // the body's angle above the floor
    const float sinTilt = std::sin(tilt / kRadToDeg);
    const float cosTilt = std::cos(tilt / kRadToDeg);
    const float legs = figure::kLegLength;
    const glm::vec3 hips{0.0f, 0.05f + legs * sinTilt, -legs + legs * cosTilt};
    p.SetPosition("Hips", hips);
    Turn(p, "Hips", 90.0f - tilt);
    // Forearms upright on the floor; the upper arms angle back to reach the shoulders.
    const float shoulderHeight = hips.y + (figure::kSpine.y + figure::kRightShoulder.y) * sinTilt;
    const float upperArm = -figure::kElbow.y;
    const float foreArm = figure::kArmLength - upperArm;
    const float back = std::acos(std::clamp((shoulderHeight - foreArm) / upperArm, -1.0f, 1.0f)) * kRadToDeg;
    Arms(p, back - (90.0f - tilt), 12.0f);
    ForeArms(p, -back);
    Turn(p, "Head", -30.0f);
    return p;
}

// Phone raised at arm's length, head turned to it, the other hand on the hip.
Pose Selfie(float c) {
    Pose p;
    const float a = Ease(c / 0.15f);
    Turn(p, "RightArm", -125.0f * a, 0.0f, 20.0f * a);
    Turn(p, "RightForeArm", -45.0f * a);
    Turn(p, "LeftArm", 15.0f * a, 0.0f, -30.0f * a);
    Turn(p, "LeftForeArm", -60.0f * a);
    Turn(p, "Head", -8.0f * a, 18.0f * a);
    Turn(p, "Spine", -3.0f * a);
    return p;
}

// Both hands up to the ears, settling the headphones.
Pose HeadPhone(float c) {
    Pose p;
    const float a = Ease(c / 0.5f);
    Turn(p, "LeftArm", -15.0f * a, 0.0f, -100.0f * a);
    Turn(p, "LeftForeArm", 0.0f, 0.0f, -145.0f * a);
    Turn(p, "RightArm", -15.0f * a, 0.0f, 100.0f * a);
    Turn(p, "RightForeArm", 0.0f, 0.0f, 145.0f * a);
    Turn(p, "Head", 5.0f * a);
    return p;
}

void AddExercise(engine::AnimatorController& c, const char* state, float seconds, Pose (*pose)(float)) {
    engine::AnimatorState& s = c.AddState(state, seconds);
    s.pose = pose;
    s.AddEvent(kRepetitionAt, kRepetitionEvent);
}

}  // namespace

std::shared_ptr<engine::AnimatorController> MakeTraineeAnimations() {
    auto c = std::make_shared<engine::AnimatorController>();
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
    c->AddState("Walk", 1.0f).pose = [](float t) { return Striding(t, kWalk); };
    c->AddState("Run", 0.66f).pose = [](float t) { return Striding(t, kRun); };
    c->AddState("Selfie", 2.3f, false).pose = Selfie;
    c->AddState("HeadPhone", 0.8f, false).pose = HeadPhone;
    c->AddState("Swim", 1.4f).pose = Swim;

    engine::AnimatorState& squatStart = c->AddState("Squat Start", 1.4f, false);
    squatStart.pose = SquatStart;
    squatStart.AddEvent(0.3f, "StartSquatRod").AddEvent(0.8f, "OverHeadSquatRod");
    AddExercise(*c, "Squat", kSquatSeconds, Squat);
    AddExercise(*c, "Bicep", kBicepSeconds, Bicep);
    AddExercise(*c, "Punch", kPunchSeconds, Punch);
    AddExercise(*c, "Situp", kSitupSeconds, Situp);
    AddExercise(*c, "Pushup", kPushupSeconds, Pushup);
    engine::AnimatorState& treadmill = c->AddState("Treadmill", kTreadmillSeconds);
    treadmill.pose = [](float t) { return Striding(t, kRun); };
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
