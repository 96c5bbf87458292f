/*
 * Builds a jointed person from primitive shapes as a tree of transforms. Each joint is an empty
 * node placed relative to its parent, and the visible shapes hang from it as children, so rotating
 * the joint carries them along. Parents must exist before their children, so the hips come first,
 * then the legs and spine, then the arms and head. Joint names come from the same table that
 * JointNames hands to an animator, which ties the built objects to the bone numbers used by poses.
 */
#include "scenes/kit/HumanFigure.h"

#include "engine/render/Mesh.h"
#include "scenes/kit/SceneKit.h"

namespace scenes {

using engine::Transform;
using glm::vec3;

namespace {

constexpr glm::vec4 kEyes{0.08f, 0.08f, 0.10f, 1.0f};

Transform* Joint(const char* name, Transform* parent, vec3 at) { return kit::Node(name, parent, at)->transform(); }

// Returns the wrist so that callers can hang props from the hand. The hand's name is not in
// joint::kNames, so poses don't turn it and it simply follows the forearm. Multiplying by side
// mirrors x only: the right shoulder at 0.27 becomes -0.27 on the left.
Transform* BuildArm(Transform* spine, bool left, const FigureLook& look) {
    const float side = left ? -1.0f : 1.0f;
    const char* arm = joint::kNames[left ? joint::kLeftArm : joint::kRightArm];
    const char* foreArm = joint::kNames[left ? joint::kLeftForeArm : joint::kRightForeArm];
    const char* hand = left ? "LeftHand" : "RightHand";
    Transform* shoulder = Joint(arm, spine, figure::kRightShoulder * vec3(side, 1, 1));
    kit::Cylinder("Sleeve", shoulder, {0, -0.05f, 0}, 0.135f, 0.13f, look.shirt);
    kit::Capsule("UpperArm", shoulder, {0, -0.15f, 0}, 0.11f, 0.33f, look.skin);
    Transform* elbow = Joint(foreArm, shoulder, figure::kElbow);
    kit::Capsule("Forearm", elbow, {0, -0.13f, 0}, 0.095f, 0.30f, look.skin);
    Transform* wrist = Joint(hand, elbow, figure::kWrist);
    kit::Ball("Fist", wrist, {0, -0.04f, 0}, 0.105f, look.skin);
    return wrist;
}

void BuildLeg(Transform* hips, bool left, const FigureLook& look) {
    const float side = left ? -1.0f : 1.0f;
    Transform* hip = Joint(joint::kNames[left ? joint::kLeftUpLeg : joint::kRightUpLeg], hips,
                           figure::kRightHip * vec3(side, 1, 1));
    kit::Capsule("Thigh", hip, {0, -0.21f, 0}, 0.165f, 0.48f, look.legs);
    Transform* knee = Joint(joint::kNames[left ? joint::kLeftLeg : joint::kRightLeg], hip, figure::kKnee);
    kit::Capsule("Shin", knee, {0, -0.2f, 0}, 0.13f, 0.44f, look.skin);
    // The shoe hangs from the knee, as there is no ankle joint. Its sole lies 0.43 + 0.04 = 0.47
    // below the knee, so in the rest pose 0.95 - 0.04 - 0.44 - 0.47 = 0 puts it level with the
    // root's origin.
    kit::Box("Shoe", knee, {0, -0.43f, 0.05f}, {0.12f, 0.08f, 0.26f}, look.shoes);
}

}  // namespace

// A name's position is its bone number, so kNames and joint::Index must keep the same order.
std::vector<std::string> JointNames() { return {joint::kNames.begin(), joint::kNames.end()}; }

FigureBones BuildHumanFigure(engine::GameObject* root, const FigureLook& look) {
    FigureBones bones;
    bones.hips = Joint(joint::kNames[joint::kHips], root->transform(), figure::kHips);
    kit::Box("Pelvis", bones.hips, {0, 0.0f, 0}, {0.34f, 0.2f, 0.22f}, look.legs);
    BuildLeg(bones.hips, true, look);
    BuildLeg(bones.hips, false, look);

    bones.spine = Joint(joint::kNames[joint::kSpine], bones.hips, figure::kSpine);
    kit::Box("Waist", bones.spine, {0, 0.13f, 0}, {0.34f, 0.26f, 0.21f}, look.shirt);
    kit::Box("Chest", bones.spine, {0, 0.36f, 0.005f}, {0.45f, 0.26f, 0.25f}, look.shirt);
    kit::Cylinder("Neck", bones.spine, {0, 0.52f, 0}, 0.11f, 0.1f, look.skin);
    bones.leftHand = BuildArm(bones.spine, true, look);
    bones.rightHand = BuildArm(bones.spine, false, look);

    bones.head = Joint(joint::kNames[joint::kHead], bones.spine, figure::kHead);
    kit::Ball("Face", bones.head, {0, 0.13f, 0}, 0.24f, look.skin);
    kit::Shape("Hair", bones.head, engine::Mesh::Sphere(), {0, 0.18f, -0.015f}, {0.255f, 0.18f, 0.255f}, look.hair);
    kit::Ball("LeftEye", bones.head, {-0.05f, 0.14f, 0.112f}, 0.035f, kEyes);
    kit::Ball("RightEye", bones.head, {0.05f, 0.14f, 0.112f}, 0.035f, kEyes);
    return bones;
}

}  // namespace scenes
