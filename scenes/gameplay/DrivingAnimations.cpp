#include "scenes/gameplay/DrivingAnimations.h"

#include "engine/animation/AnimatorController.h"
#include "scenes/kit/HumanFigure.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>

namespace scenes {

using engine::Pose;

namespace {

constexpr float kPi = 3.14159265f;
constexpr const char* kReturnState = "Idle";

// Seconds of each phase. The trainee walks 3 m/s and the door swings 250 degrees a second, so:
// climbing in and out leave well over half a second for the metre between handle and seat, and the
// door phases leave a quarter second or more for the 45 degree swing inside their windows.
constexpr float kOpenDoorSeconds = 1.0f;
constexpr float kClimbInSeconds = 1.3f;
constexpr float kPullDoorSeconds = 0.9f;
constexpr float kDriveSeconds = 1.0f;
constexpr float kClimbOutSeconds = 1.3f;
constexpr float kPushDoorSeconds = 1.0f;
constexpr float kGetOnSeconds = 1.2f;
constexpr float kRideSeconds = 1.0f;
constexpr float kGetOffSeconds = 1.2f;

// Where a clip returns the trainee to its feet: after the sequence's last check (a car is done past
// half of its door push, a bike past 0.8 of getting off), so that check always sees the clip.
constexpr float kCarBackOnFeetAt = 0.75f;
constexpr float kBikeBackOnFeetAt = 0.95f;

// The moments control passes from the trainee to the vehicle (seated, door shut) and back (the
// first move out), each raised once as an animation event.
constexpr const char* kAtTheWheel = "robotToCar";
constexpr const char* kOnFootAgain = "carToRobot";
constexpr float kSettledAt = 0.9f;
constexpr float kSettingOffAt = 0.05f;

// Hips over the seat: the feet on the floor, thighs level, shins hanging.
constexpr float kSeatedHipsHeight = 0.42f;
constexpr float kRidingHipsHeight = 0.62f;

float Ease(float x) {
    x = std::clamp(x, 0.0f, 1.0f);
    return x * x * (3.0f - 2.0f * x);
}
// 0 at both ends of `s` in 0..1, 1 in the middle.
float Arch(float s) { return std::sin(kPi * std::clamp(s, 0.0f, 1.0f)); }
float Mix(float a, float b, float s) { return a + (b - a) * s; }

void Turn(Pose& p, int bone, float x, float y = 0.0f, float z = 0.0f) { p.SetRotation(bone, glm::vec3(x, y, z)); }

// Sitting down by `s` (0 standing, 1 seated): hips lowered, thighs raised level, knees bent.
void Sit(Pose& p, float s, float hipsHeight = kSeatedHipsHeight, float thighs = -90.0f, float knees = 90.0f) {
    p.SetPosition(joint::kHips, {0.0f, Mix(figure::kHips.y, hipsHeight, s), -0.1f * s});
    Turn(p, joint::kLeftUpLeg, thighs * s);
    Turn(p, joint::kRightUpLeg, thighs * s);
    Turn(p, joint::kLeftLeg, knees * s);
    Turn(p, joint::kRightLeg, knees * s);
}

// Both hands forward on a wheel or handlebars, by `s`.
void HandsOnWheel(Pose& p, float s, float reach = -55.0f, float elbows = -35.0f) {
    Turn(p, joint::kLeftArm, reach * s, 0.0f, -8.0f * s);
    Turn(p, joint::kRightArm, reach * s, 0.0f, 8.0f * s);
    Turn(p, joint::kLeftForeArm, elbows * s);
    Turn(p, joint::kRightForeArm, elbows * s);
}

// The left hand on the door: reaching out (`reach` 0..1) and swinging it wide (`swing` 0..1).
void LeftHandOnDoor(Pose& p, float reach, float swing) {
    Turn(p, joint::kLeftArm, -65.0f * reach, 0.0f, -10.0f * reach - 45.0f * swing);
    Turn(p, joint::kLeftForeArm, -20.0f * reach);
}

// --- The car -------------------------------------------------------------------------------------

// Standing at the door: reach for the handle, then pull the door wide as it swings.
void OpenDoor(float c, Pose& p) {
    LeftHandOnDoor(p, Ease(c / 0.5f), Ease((c - 0.6f) / 0.35f));
    Turn(p, joint::kSpine, 6.0f * Ease(c / 0.5f));
}

// Turning to face ahead, then ducking under the roof onto the seat.
void ClimbIn(float c, Pose& p) {
    const float s = Ease((c - 0.3f) / 0.6f);
    Sit(p, s);
    Turn(p, joint::kSpine, 25.0f * Arch(s));
    Turn(p, joint::kHead, 10.0f * Arch(s));
    HandsOnWheel(p, Ease((c - 0.75f) / 0.25f));
}

// Seated, the left hand reaches out for the door and pulls it shut.
void PullDoor(float c, Pose& p) {
    Sit(p, 1.0f);
    const float out = c < 0.5f ? Ease(c / 0.45f) : 1.0f - Ease((c - 0.5f) / 0.45f);
    LeftHandOnDoor(p, 0.6f + 0.4f * out, 0.8f * out);
    Turn(p, joint::kRightArm, -55.0f, 0.0f, 8.0f);
    Turn(p, joint::kRightForeArm, -35.0f);
}

// At the wheel, turning it a little one way and the other.
void Drive(float c, Pose& p) {
    Sit(p, 1.0f);
    HandsOnWheel(p, 1.0f);
    const float steer = 6.0f * std::sin(2.0f * kPi * c);
    Turn(p, joint::kLeftArm, -55.0f + steer, 0.0f, -8.0f);
    Turn(p, joint::kRightArm, -55.0f - steer, 0.0f, 8.0f);
    Turn(p, joint::kSpine, -6.0f);
    Turn(p, joint::kHead, 4.0f, 5.0f * std::sin(kPi * c));
}

// Pushing the door open from the seat, then ducking out and standing up beside the car.
void ClimbOut(float c, Pose& p) {
    const float s = 1.0f - Ease((c - 0.3f) / 0.6f);
    Sit(p, s);
    Turn(p, joint::kSpine, 25.0f * Arch(1.0f - s));
    LeftHandOnDoor(p, s * (c < 0.3f ? 1.0f : 0.5f), Ease(c / 0.3f) * s);
}

// Outside again, the left hand pushes the door shut.
void PushDoor(float c, Pose& p) {
    const float push = c < 0.5f ? Ease(c / 0.3f) : 1.0f - Ease((c - 0.5f) / 0.3f);
    Turn(p, joint::kLeftArm, -70.0f * push, 0.0f, -30.0f * push * (1.0f - Ease((c - 0.2f) / 0.3f)));
    Turn(p, joint::kLeftForeArm, -10.0f * push);
    Turn(p, joint::kSpine, 8.0f * push);
}

// --- The bike ------------------------------------------------------------------------------------

// The right leg swings up and over the saddle, then both settle astride with hands on the bars.
void GetOn(float c, Pose& p) {
    const float s = Ease((c - 0.4f) / 0.5f);
    Sit(p, s, kRidingHipsHeight, -65.0f, 75.0f);
    Turn(p, joint::kRightUpLeg, -65.0f * s - 40.0f * Arch(s), 0.0f, 55.0f * Arch(s));
    HandsOnWheel(p, Ease(c / 0.5f), -60.0f, -20.0f);
    Turn(p, joint::kSpine, 12.0f * s);
}

// Astride, leaning into the bars, head up.
void Ride(float c, Pose& p) {
    Sit(p, 1.0f, kRidingHipsHeight, -65.0f, 75.0f);
    HandsOnWheel(p, 1.0f, -60.0f, -20.0f);
    Turn(p, joint::kSpine, 14.0f + 2.0f * std::sin(2.0f * kPi * c));
    Turn(p, joint::kHead, -12.0f);
}

// The reverse: the right leg back over and the trainee stands beside the bike.
void GetOff(float c, Pose& p) {
    const float s = 1.0f - Ease((c - 0.4f) / 0.4f);
    Sit(p, s, kRidingHipsHeight, -65.0f, 75.0f);
    Turn(p, joint::kRightUpLeg, -65.0f * s - 40.0f * Arch(1.0f - s), 0.0f, 55.0f * Arch(1.0f - s));
    HandsOnWheel(p, s, -60.0f, -20.0f);
    Turn(p, joint::kSpine, 12.0f * s);
}

struct Phase {
    const char* state;
    float seconds;
    bool loop;
    void (*pose)(float, Pose&);
    const char* event = nullptr;  // an animation event the phase raises once, at `eventAt`
    float eventAt = 0.0f;
};

// Each phase's state, entered from the one before as the phase number reaches its own.
void AddSequence(engine::AnimatorController& c, const char* phaseNumber, const char* flag,
                 std::initializer_list<Phase> phases, float backOnFeetAt) {
    using Mode = engine::AnimatorCondition::Mode;
    const Phase* before = nullptr;
    float number = 1.0f;
    for (const Phase& phase : phases) {
        engine::AnimatorState& state = c.AddState(phase.state, phase.seconds, phase.loop);
        state.pose = phase.pose;
        if (phase.event) state.AddEvent(phase.eventAt, phase.event);
        if (before) c.AddTransition(before->state, phase.state).When(phaseNumber, Mode::Equals, number).Fade(0.15f);
        before = &phase;
        number += 1.0f;
    }
    // Once out, back to the feet; a frame that skipped the flag's window still gets there at the
    // clip's end.
    c.AddTransition(before->state, kReturnState).WhenFalse(flag).ExitTime(backOnFeetAt).Fade(0.3f);
    c.AddTransition(before->state, kReturnState).ExitTime(1.0f).Fade(0.3f);
}

}  // namespace

void AddDrivingStates(engine::AnimatorController& controller) {
    controller.AddFloat("CarStatus");
    controller.AddFloat("BikeStatus");
    controller.AddBool("DriveCar");
    controller.AddBool("DriveBike");
    AddSequence(controller, "CarStatus", "DriveCar",
                {{"Drive Car", kOpenDoorSeconds, false, OpenDoor},
                 {"Car Climb In", kClimbInSeconds, false, ClimbIn},
                 {"Car Pull Door", kPullDoorSeconds, false, PullDoor, kAtTheWheel, kSettledAt},
                 {"Car Drive", kDriveSeconds, true, Drive},
                 {"Car Climb Out", kClimbOutSeconds, false, ClimbOut, kOnFootAgain, kSettingOffAt},
                 {"Car Push Door", kPushDoorSeconds, false, PushDoor}},
                kCarBackOnFeetAt);
    AddSequence(controller, "BikeStatus", "DriveBike",
                {{"Drive Bike", kGetOnSeconds, false, GetOn, kAtTheWheel, kSettledAt},
                 {"Bike Ride", kRideSeconds, true, Ride},
                 {"Bike Get Off", kGetOffSeconds, false, GetOff, kOnFootAgain, kSettingOffAt}},
                kBikeBackOnFeetAt);
}

}  // namespace scenes
