// TraineeAnimations: the trainee's animator controller and the motions a player sees.
//
// Its flags are the equipment tags (the trainee's trigger handling raises the flag named by the tag
// of the equipment it stands at), "Water", "selfie" and "headPhone"; the character controller drives
// the floats "InputVertical" and "InputHorizontal". Every exercise raises exerciseCounterValueEvent
// once per cycle, as the movement completes; the squat first takes the rod off its stand
// (StartSquatRod) and presses it overhead (OverHeadSquatRod).
#pragma once

#include <memory>

namespace engine {
class AnimatorController;
}  // namespace engine

namespace scenes {

// The tags of the gym's trigger volumes; the equipment tags double as the trainee's flags.
namespace tags {
inline constexpr const char* kSquat = "squat";
inline constexpr const char* kBicep = "bicep";
inline constexpr const char* kPunch = "punch";
inline constexpr const char* kSitup = "situp";
inline constexpr const char* kPushup = "pushup";
inline constexpr const char* kTreadmill = "treadmill";
inline constexpr const char* kTable = "table";
inline constexpr const char* kWater = "Water";
}  // namespace tags

std::shared_ptr<engine::AnimatorController> MakeTraineeAnimations();

}  // namespace scenes
