#include "scenes/gameplay/Townspeople.h"

#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/core/GameObject.h"
#include "engine/math/Scalar.h"
#include "engine/physics/BallJoint.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "game/vehicles/RagdollCue.h"
#include "game/vehicles/humanRigdoll.h"
#include "packages/waypoints/PathMover.h"
#include "scenes/kit/HumanFigure.h"
#include "scenes/kit/Palette.h"
#include "scenes/kit/SceneKit.h"
#include "scenes/gameplay/TownLayout.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace scenes {

using engine::GameObject;
using engine::Pose;
using engine::Transform;
using glm::vec3;
using glm::vec4;

namespace {

constexpr float kTau = 6.2831853f;

// The jogger sprints this long, slumps for the rest of the 3 seconds humanRigdoll gives him, and
// drops where he stands.
constexpr float kJogSeconds = 2.4f;
constexpr float kJogCycle = 0.7f;
constexpr float kSlumpSeconds = 0.6f;

void Turn(Pose& p, int bone, float x, float y = 0.0f, float z = 0.0f) { p.SetRotation(bone, vec3(x, y, z)); }

float Ease(float x) {
    x = std::clamp(x, 0.0f, 1.0f);
    return x * x * (3.0f - 2.0f * x);
}

// Legs and arms swinging in opposition; `swing` degrees at the hips, `knee` at the back kick.
void Stride(float c, float swing, float knee, float arms, float lean, Pose& p) {
    const float w = std::sin(kTau * c);
    const float forward = std::cos(kTau * c);
    Turn(p, joint::kLeftUpLeg, -swing * w);
    Turn(p, joint::kRightUpLeg, swing * w);
    Turn(p, joint::kLeftLeg, 4.0f + knee * std::max(0.0f, forward));
    Turn(p, joint::kRightLeg, 4.0f + knee * std::max(0.0f, -forward));
    Turn(p, joint::kLeftArm, arms * w, 0.0f, -5.0f);
    Turn(p, joint::kRightArm, -arms * w, 0.0f, 5.0f);
    Turn(p, joint::kLeftForeArm, -arms * 1.5f);
    Turn(p, joint::kRightForeArm, -arms * 1.5f);
    Turn(p, joint::kSpine, lean);
}

// Bent double, hands dropping to the knees, legs folding as he sinks toward the grass.
void Slump(float c, Pose& p) {
    const float s = Ease(c);
    Stride(0.0f, 0.0f, 0.0f, 0.0f, 0.0f, p);
    p.SetPosition(joint::kHips, {0.0f, figure::kHips.y - 0.45f * s, 0.0f});
    Turn(p, joint::kLeftUpLeg, -80.0f * s);
    Turn(p, joint::kRightUpLeg, -70.0f * s, 0.0f, 8.0f * s);
    Turn(p, joint::kLeftLeg, 15.0f * s);
    Turn(p, joint::kRightLeg, 25.0f * s);
    Turn(p, joint::kSpine, 40.0f * s);
    Turn(p, joint::kHead, 20.0f * s);
    Turn(p, joint::kLeftArm, -30.0f * s, 0.0f, -15.0f * s);
    Turn(p, joint::kRightArm, -25.0f * s, 0.0f, 15.0f * s);
    Turn(p, joint::kLeftForeArm, -20.0f * s);
    Turn(p, joint::kRightForeArm, -20.0f * s);
}

std::shared_ptr<engine::AnimatorController> StrollAnimations() {
    static const auto controller = [] {
        auto c = std::make_shared<engine::AnimatorController>();
        c->SetBones(JointNames());
        c->AddState("Stroll", 1.1f).pose = [](float t, Pose& p) { Stride(t, 24.0f, 30.0f, 18.0f, 2.0f, p); };
        return c;
    }();
    return controller;
}

std::shared_ptr<engine::AnimatorController> JoggerAnimations() {
    auto c = std::make_shared<engine::AnimatorController>();
    c->SetBones(JointNames());
    c->AddState("Jog", kJogCycle).pose = [](float t, Pose& p) { Stride(t, 42.0f, 75.0f, 38.0f, 10.0f, p); };
    c->AddState("Slump", kSlumpSeconds, false).pose = Slump;
    c->AddTransition("Jog", "Slump").ExitTime(kJogSeconds / kJogCycle).Fade(0.2f);
    return c;
}

struct Walker {
    FigureLook look;
    float speed;
    bool clockwise;
    float startAlong;  // 0..1 round the pavement loop
};

// The pavement's middle line round the block, corner by corner, clockwise seen from above.
std::vector<vec3> PavementCorners() {
    const float in = town::kPavementWidth * 0.5f;
    const float x0 = town::kBlockMin.x + in, x1 = town::kBlockMax.x - in;
    const float z0 = town::kBlockMin.y + in, z1 = town::kBlockMax.y - in;
    return {{x0, 0, z1}, {x1, 0, z1}, {x1, 0, z0}, {x0, 0, z0}};
}

// A point `along` (0..1) the loop through `corners`, and the index of the corner it walks to next.
vec3 AlongLoop(const std::vector<vec3>& corners, float along, int& next) {
    float total = 0.0f;
    for (size_t i = 0; i < corners.size(); ++i) total += glm::distance(corners[i], corners[(i + 1) % corners.size()]);
    float left = along * total;
    for (size_t i = 0; i < corners.size(); ++i) {
        const vec3 a = corners[i], b = corners[(i + 1) % corners.size()];
        const float length = glm::distance(a, b);
        if (left <= length) {
            next = static_cast<int>((i + 1) % corners.size());
            return a + (b - a) * (left / length);
        }
        left -= length;
    }
    next = 0;
    return corners.front();
}

void BuildWalker(Transform* town, const char* name, const Walker& w, const std::vector<Transform*>& clockwise) {
    std::vector<Transform*> route = clockwise;
    if (!w.clockwise) std::reverse(route.begin(), route.end());
    std::vector<vec3> corners;
    for (Transform* t : route) corners.push_back(t->position());
    int next = 0;
    const vec3 at = AlongLoop(corners, w.startAlong, next);

    GameObject* person = kit::Node(name, town, at);
    BuildHumanFigure(person, w.look);
    person->AddComponent<engine::Animator>()->controller = StrollAnimations();
    auto* mover = person->AddComponent<pkg::PathMover>();
    std::rotate(route.begin(), route.begin() + next, route.end());
    mover->waypoints = route;
    mover->speed = w.speed;
}

// A rigid body on each limb of the figure, with the collider of what hangs from its joint, tied
// to the limb above by a ball joint that lets it swing as far as a body bends. Held kinematic
// until humanRigdoll hands it to physics; then it slumps where it stands.
struct Limb {
    const char* path;
    float mass;
    float swing;  // degrees the limb may swing from how it hung when it fell
};

void AddSkeleton(GameObject* person) {
    const Limb limbs[] = {
        {"Hips", 12.0f, 0.0f},           {"Hips/Spine", 20.0f, 50.0f},         {"Hips/Spine/Head", 5.0f, 40.0f},
        {"Hips/Spine/LeftArm", 3.0f, 120.0f}, {"Hips/Spine/RightArm", 3.0f, 120.0f},
        {"Hips/LeftUpLeg", 9.0f, 80.0f}, {"Hips/RightUpLeg", 9.0f, 80.0f},
    };
    for (const Limb& limb : limbs) {
        Transform* t = person->transform()->Find(limb.path);
        GameObject* go = t->gameObject();
        auto* body = go->AddComponent<engine::Rigidbody>();
        body->mass = limb.mass;
        body->isKinematic = true;
        body->drag = 0.4f;
        body->angularDrag = 2.5f;
        if (limb.swing <= 0.0f) continue;
        auto* joint = go->AddComponent<engine::BallJoint>();
        joint->connectedBody = t->parent()->GetComponent<engine::Rigidbody>();
        joint->swingLimit = limb.swing;
    }
    // Clothes and skin grip the grass and the tarmac: the limbs come to rest where they fall.
    auto limb = [person](const char* path) { return person->transform()->Find(path)->gameObject(); };
    std::vector<engine::Collider*> colliders{
        limb("Hips")->AddComponent<engine::BoxCollider>(vec3(0.34f, 0.2f, 0.22f)),
        limb("Hips/Spine")->AddComponent<engine::BoxCollider>(vec3(0.45f, 0.5f, 0.25f), vec3(0.0f, 0.25f, 0.0f)),
        limb("Hips/Spine/Head")->AddComponent<engine::SphereCollider>(0.13f, vec3(0.0f, 0.13f, 0.0f))};
    for (const char* arm : {"Hips/Spine/LeftArm", "Hips/Spine/RightArm"})
        colliders.push_back(limb(arm)->AddComponent<engine::CapsuleCollider>(0.06f, 0.62f, vec3(0.0f, -0.31f, 0.0f)));
    for (const char* leg : {"Hips/LeftUpLeg", "Hips/RightUpLeg"})
        colliders.push_back(limb(leg)->AddComponent<engine::CapsuleCollider>(0.08f, 0.91f, vec3(0.0f, -0.45f, 0.0f)));
    for (engine::Collider* c : colliders) c->friction = 0.9f;
}

// The jogger waits out of sight until the trainee steps out of the gym, then runs across the front
// of the car park and drops in the trainee's way.
void BuildWindedJogger(Transform* town) {
    const FigureLook look{palette::kSkin, palette::kHair, palette::kWallStripe, palette::kTraineeShorts, palette::kShoes};
    const vec3 run = town::kJoggerEnd - town::kJoggerStart;
    const float yaw = std::atan2(run.x, run.z) * engine::kRad2Deg;
    GameObject* jogger = kit::Node("WindedJogger", town, town::kJoggerStart, yaw);
    BuildHumanFigure(jogger, look);
    AddSkeleton(jogger);
    jogger->AddComponent<engine::Animator>()->controller = JoggerAnimations();
    auto* mover = jogger->AddComponent<pkg::PathMover>();
    mover->waypoints = {kit::Node("JogFinish", town, town::kJoggerEnd)->transform()};
    mover->loop = false;
    mover->speed = glm::distance(town::kJoggerStart, town::kJoggerEnd) / kJogSeconds;
    jogger->AddComponent<game::humanRigdoll>();
    jogger->SetActive(false);

    GameObject* cue = kit::Node("JoggerCue", town, town::kJoggerCue);
    kit::AddTrigger(cue, town::kJoggerCueSize, vec3(0.0f, town::kJoggerCueSize.y * 0.5f, 0.0f));
    cue->AddComponent<game::RagdollCue>()->townsperson = jogger;
}

}  // namespace

void BuildTownspeople(Transform* town) {
    std::vector<Transform*> corners;
    for (const vec3& c : PavementCorners()) corners.push_back(kit::Node("PavementCorner", town, c)->transform());

    const vec4 denim{0.22f, 0.32f, 0.55f, 1.0f};
    const vec4 khaki{0.62f, 0.56f, 0.40f, 1.0f};
    const vec4 grey{0.45f, 0.46f, 0.50f, 1.0f};
    const Walker walkers[] = {
        {{palette::kSkin, palette::kHair, palette::kEquipmentYellow, denim, palette::kShoes}, 1.3f, true, 0.05f},
        {{palette::kDarkSkin, palette::kHair, palette::kEquipmentBlue, khaki, palette::kPhone}, 1.5f, false, 0.2f},
        {{palette::kSkin, palette::kWood, palette::kPlant, grey, palette::kShoes}, 1.2f, true, 0.45f},
        {{palette::kDarkSkin, palette::kPhone, palette::kOwnerShirt, denim, palette::kShoes}, 1.4f, false, 0.6f},
    };
    int i = 0;
    for (const Walker& w : walkers) {
        const std::string name = "Townsperson" + std::to_string(++i);
        BuildWalker(town, name.c_str(), w, corners);
    }
    BuildWindedJogger(town);
}

}  // namespace scenes
