// HumanFigure: a person built of primitives, jointed so an animator's poses move it. Each joint is
// an empty child object named as the poses name it; the limbs hang from their joints, so turning a
// joint swings everything below it. The figure stands with its feet on its root's origin, facing
// the root's forward axis, 1.8 m tall.
//
//   Hips ─┬─ Spine ─┬─ Head
//         │         ├─ LeftArm ── LeftForeArm ── LeftHand
//         │         └─ RightArm ── RightForeArm ── RightHand
//         ├─ LeftUpLeg ── LeftLeg
//         └─ RightUpLeg ── RightLeg
//
// Rest pose: every joint unrotated, arms hanging, legs straight. Turning a hanging limb by a
// positive angle about x swings it backward; the spine's positive x leans it forward.
#pragma once

#include "engine/core/GameObject.h"

#include <glm/glm.hpp>

#include <array>
#include <string>
#include <vector>

namespace scenes {

// The joints the poses move, named by index (a pose's bone number): AnimatorController::SetBones
// with JointNames() lets a figure's animator find them.
namespace joint {
enum Index : int {
    kHips,
    kSpine,
    kHead,
    kLeftArm,
    kLeftForeArm,
    kRightArm,
    kRightForeArm,
    kLeftUpLeg,
    kLeftLeg,
    kRightUpLeg,
    kRightLeg,
    kCount
};
inline constexpr std::array<const char*, kCount> kNames{"Hips",      "Spine",     "Head",       "LeftArm",
                                                        "LeftForeArm", "RightArm", "RightForeArm", "LeftUpLeg",
                                                        "LeftLeg",   "RightUpLeg", "RightLeg"};
}  // namespace joint

// The joints' object names in joint::Index order, for a controller's bone list.
std::vector<std::string> JointNames();

// Where the joints sit in the rest pose, in metres, each relative to its parent joint.
namespace figure {
inline constexpr glm::vec3 kHips{0.0f, 0.95f, 0.0f};  // from the feet
inline constexpr glm::vec3 kSpine{0.0f, 0.08f, 0.0f};
inline constexpr glm::vec3 kHead{0.0f, 0.54f, 0.0f};
inline constexpr glm::vec3 kRightShoulder{0.27f, 0.45f, 0.0f};  // the left one mirrors x
inline constexpr glm::vec3 kElbow{0.0f, -0.30f, 0.0f};
inline constexpr glm::vec3 kWrist{0.0f, -0.27f, 0.0f};
inline constexpr glm::vec3 kRightHip{0.10f, -0.04f, 0.0f};
inline constexpr glm::vec3 kKnee{0.0f, -0.44f, 0.0f};
inline constexpr float kArmLength = 0.62f;  // shoulder to the middle of the hand
inline constexpr float kLegLength = 0.91f;  // hip joint to the sole
}  // namespace figure

struct FigureLook {
    glm::vec4 skin;
    glm::vec4 hair;
    glm::vec4 shirt;
    glm::vec4 legs;
    glm::vec4 shoes;
};

struct FigureBones {
    engine::Transform* hips = nullptr;
    engine::Transform* spine = nullptr;
    engine::Transform* head = nullptr;
    engine::Transform* leftHand = nullptr;
    engine::Transform* rightHand = nullptr;
};

// Builds the figure's joints and limbs under `root`.
FigureBones BuildHumanFigure(engine::GameObject* root, const FigureLook& look);

}  // namespace scenes
