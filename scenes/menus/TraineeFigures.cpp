// The main menu's trainee figure in its four stages (from round and unfit to slim and athletic)
// with the hat on the first, standing on a round stage in front of the menu's camera.
#include "scenes/menus/MainMenuParts.h"

#include "engine/core/GameObject.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "game/menus/MainMenuScript.h"
#include "scenes/kit/HumanFigure.h"
#include "scenes/kit/Palette.h"
#include "scenes/kit/SceneKit.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace scenes {

using engine::GameObject;
using engine::Transform;
using glm::vec3;

namespace {

constexpr float kStageTop = 0.08f;
constexpr glm::vec4 kHatBand{0.95f, 0.85f, 0.30f, 1.0f};
constexpr glm::vec4 kHatCrown{0.20f, 0.22f, 0.55f, 1.0f};
// The trainee's own outfit, a little faded on the unfit stages and bright once she is fit.
constexpr glm::vec4 kFadedShirt{0.45f, 0.72f, 0.76f, 1.0f};
constexpr glm::vec4 kFadedShorts{0.30f, 0.34f, 0.50f, 1.0f};
constexpr glm::vec4 kHeadband{0.98f, 0.42f, 0.52f, 1.0f};

// Widens a part of the figure about its own centre.
void Widen(Transform* root, const char* path, float x, float z) {
    if (Transform* part = root->Find(path)) part->localScale *= vec3(x, 1.0f, z);
}

void Thicken(Transform* root, const char* path, float by) { Widen(root, path, by, by); }

// Gives a part of the figure a rounded shape of the given size in place of its box.
void Round(Transform* root, const char* path, vec3 center, vec3 size) {
    Transform* part = root->Find(path);
    if (!part) return;
    if (auto* renderer = part->gameObject()->GetComponent<engine::MeshRenderer>()) renderer->mesh = engine::Mesh::Sphere();
    part->localPosition = center;
    part->localScale = size;
}

}  // namespace

GameObject* BuildMenuTrainee(const char* name, Transform* parent, vec3 feet, float girth, float muscle, glm::vec4 top,
                             glm::vec4 legs) {
    GameObject* root = kit::Node(name, parent, feet, 180.0f);  // facing the camera
    const FigureBones bones = BuildHumanFigure(
        root, {palette::kSkin, palette::kHair, top, legs, palette::kShoes});
    Transform* t = root->transform();
    // Her hair gathered in a bun, high enough to show over her head from the front.
    kit::Ball("Ponytail", bones.head, {0, 0.27f, -0.13f}, 0.14f, palette::kHair);

    // The body is round rather than boxed: a belly that swells with girth and grows up over the
    // chest until the body is one egg (a slim one leaves a waist), a chest that broadens with
    // muscle, the hips between the legs.
    const float extra = std::max(0.0f, girth - 1.0f);
    const vec3 waist{0.36f * std::pow(girth, 1.5f), 0.34f + 0.45f * extra, 0.25f * std::pow(girth, 1.8f)};
    const vec3 chest{0.46f * std::pow(girth, 0.7f) * (1.0f + 0.25f * muscle), 0.34f,
                     0.27f * std::pow(girth, 0.8f) * (1.0f + 0.1f * muscle)};
    Round(t, "Hips/Pelvis", {0, 0.0f, 0}, {0.38f * girth, 0.27f, 0.27f * girth});
    Round(t, "Hips/Spine/Waist", {0, 0.16f + 0.1f * extra, 0.03f * extra}, waist);
    Round(t, "Hips/Spine/Chest", {0, 0.36f, 0.0f}, chest);
    Widen(t, "Hips/Spine/Head/Face", 1.0f + 0.2f * (girth - 1.0f), 1.0f);

    // The shoulders sit at the chest's sides; a belly wider than the chest swings the arms out
    // just enough to hang beside it.
    const float shoulderX = std::max(figure::kRightShoulder.x, chest.x * 0.5f + 0.03f);
    const float clearance = waist.x * 0.5f + 0.08f - shoulderX;
    const float swing = clearance > 0.0f ? glm::degrees(std::atan2(clearance, 0.32f)) : 0.0f;
    for (auto [joint, side] : {std::pair{"Hips/Spine/LeftArm", -1.0f}, std::pair{"Hips/Spine/RightArm", 1.0f}}) {
        Transform* shoulder = t->Find(joint);
        if (!shoulder) continue;
        shoulder->localPosition.x = side * shoulderX;
        shoulder->SetLocalEulerAngles({0.0f, 0.0f, side * swing});
        // A round sleeve caps the shoulder, fuller with muscle.
        Round(shoulder, "Sleeve", {0, -0.04f, 0}, vec3(0.17f * std::pow(girth, 0.6f) + 0.09f * muscle));
    }
    for (const char* joint : {"Hips/LeftUpLeg", "Hips/RightUpLeg"})
        if (Transform* hip = t->Find(joint)) hip->localPosition.x *= girth;
    for (const char* thigh : {"Hips/LeftUpLeg/Thigh", "Hips/RightUpLeg/Thigh"}) Thicken(t, thigh, girth);
    for (const char* arm : {"Hips/Spine/LeftArm/UpperArm", "Hips/Spine/RightArm/UpperArm"})
        Thicken(t, arm, std::max(std::pow(girth, 0.8f), 1.0f + 0.45f * muscle));
    for (const char* arm : {"Hips/Spine/LeftArm/LeftForeArm/Forearm", "Hips/Spine/RightArm/RightForeArm/Forearm"})
        Thicken(t, arm, std::max(std::pow(girth, 0.6f), 1.0f + 0.2f * muscle));
    return root;
}

void BuildTraineeFigures(MainMenuParts& parts) {
    game::MainMenuScript& menu = *parts.menu;
    Transform* group = menu.MainMenu_Objects->transform();
    kit::Cylinder("StageRim", group, parts.figureSpot + vec3(0, 0.02f, 0), 1.35f, 0.04f, palette::kAccent);
    kit::Cylinder("Stage", group, parts.figureSpot + vec3(0, 0.05f, 0), 1.2f, 0.06f, palette::kDarkSteel);

    // One trainee at four stages of her training: the same woman in the same outfit, rounder to
    // slimmer, her kit brighter as she gets fitter, a headband once she is an athlete.
    struct Stage {
        const char* name;
        GameObject* game::MainMenuScript::*field;
        float girth;
        float muscle;
        float fitness;  // 0 unfit .. 1 athletic: how bright her kit is
    };
    const Stage stages[] = {{"fatWoman", &game::MainMenuScript::fatWoman, 1.5f, 0.0f, 0.0f},
                            {"OkWoman", &game::MainMenuScript::OkWoman, 1.25f, 0.0f, 0.35f},
                            {"SmartWomanWoman", &game::MainMenuScript::SmartWomanWoman, 1.0f, 0.0f, 0.7f},
                            {"OverSmartWoman", &game::MainMenuScript::OverSmartWoman, 0.95f, 0.8f, 1.0f}};
    const vec3 feet = parts.figureSpot + vec3(0, kStageTop, 0);
    for (const Stage& stage : stages) {
        GameObject* figure = BuildMenuTrainee(stage.name, group, feet, stage.girth, stage.muscle,
                                              glm::mix(kFadedShirt, palette::kTraineeShirt, stage.fitness),
                                              glm::mix(kFadedShorts, palette::kTraineeShorts, stage.fitness));
        menu.*stage.field = figure;
    }
    if (Transform* head = menu.OverSmartWoman->transform()->Find("Hips/Spine/Head"))
        kit::Cylinder("Headband", head, {0, 0.2f, -0.01f}, 0.27f, 0.05f, kHeadband);
    for (GameObject* later : {menu.OkWoman, menu.SmartWomanWoman, menu.OverSmartWoman}) later->SetActive(false);

    // The hat sits on the first figure's head (head joint 1.57 m up, the crown of the hair above it).
    GameObject* hat = kit::Node("hat", group, feet + vec3(0, 1.83f, 0), 180.0f);
    kit::Cylinder("Brim", hat->transform(), {0, 0, 0}, 0.42f, 0.03f, kHatCrown);
    kit::Cylinder("Band", hat->transform(), {0, 0.04f, 0}, 0.27f, 0.05f, kHatBand);
    kit::Cylinder("Crown", hat->transform(), {0, 0.12f, 0}, 0.26f, 0.14f, kHatCrown);
    menu.hat = hat;
}

}  // namespace scenes
