// The main menu's trainee figure in its four stages (from unfit to athletic) with the hat on the
// first, standing on a round stage in front of the menu's camera.
#include "scenes/menus/MainMenuParts.h"

#include "engine/core/GameObject.h"
#include "engine/render/Mesh.h"
#include "game/menus/MainMenuScript.h"
#include "scenes/gameplay/HumanFigure.h"
#include "scenes/gameplay/Palette.h"
#include "scenes/gameplay/SceneKit.h"

#include <algorithm>

namespace scenes {

using engine::GameObject;
using engine::Transform;
using glm::vec3;

namespace {

constexpr float kStageTop = 0.08f;
constexpr glm::vec4 kHatBand{0.95f, 0.85f, 0.30f, 1.0f};
constexpr glm::vec4 kHatCrown{0.20f, 0.22f, 0.55f, 1.0f};

// Widens a part of the figure about its own centre.
void Widen(Transform* root, const char* path, float x, float z) {
    if (Transform* part = root->Find(path)) part->localScale *= vec3(x, 1.0f, z);
}

// Moves a joint further from the body's middle line.
void Spread(Transform* root, const char* path, float by) {
    if (Transform* joint = root->Find(path)) joint->localPosition.x *= by;
}

void Thicken(Transform* root, const char* path, float by) { Widen(root, path, by, by); }

}  // namespace

GameObject* BuildMenuTrainee(const char* name, Transform* parent, vec3 feet, float girth, float muscle, glm::vec4 top,
                             glm::vec4 legs) {
    GameObject* root = kit::Node(name, parent, feet, 180.0f);  // facing the camera
    const FigureBones bones = BuildHumanFigure(
        root, {palette::kSkin, palette::kHair, top, legs, palette::kShoes});
    Transform* t = root->transform();
    // A ponytail behind the head.
    kit::Ball("Ponytail", bones.head, {0, 0.12f, -0.15f}, 0.12f, palette::kHair);

    // A wider body carries its shoulders and hips further out, so the limbs stay outside it.
    const float shoulders = std::max(girth, 1.0f + 0.3f * muscle);
    for (const char* joint : {"Hips/Spine/LeftArm", "Hips/Spine/RightArm"}) Spread(t, joint, shoulders);
    for (const char* joint : {"Hips/LeftUpLeg", "Hips/RightUpLeg"}) Spread(t, joint, girth);
    Widen(t, "Hips/Pelvis", girth, girth);
    Widen(t, "Hips/Spine/Waist", girth * 1.1f, girth * 1.2f);
    Widen(t, "Hips/Spine/Chest", girth, girth);
    for (const char* thigh : {"Hips/LeftUpLeg/Thigh", "Hips/RightUpLeg/Thigh"}) Thicken(t, thigh, girth);
    for (const char* arm : {"Hips/Spine/LeftArm/UpperArm", "Hips/Spine/RightArm/UpperArm"})
        Thicken(t, arm, std::max(girth, 1.0f + muscle));
    if (girth > 1.2f) kit::Ball("Belly", bones.spine, {0, 0.14f, 0.07f + 0.06f * girth}, 0.24f * girth, top);
    if (muscle > 0.0f) {
        for (const char* joint : {"Hips/Spine/LeftArm", "Hips/Spine/RightArm"})
            if (Transform* shoulder = t->Find(joint)) kit::Ball("Shoulder", shoulder, {0, -0.02f, 0}, 0.15f + 0.06f * muscle, top);
        Widen(t, "Hips/Spine/Chest", 1.0f + 0.2f * muscle, 1.0f + 0.15f * muscle);
    }
    return root;
}

void BuildTraineeFigures(MainMenuParts& parts) {
    game::MainMenuScript& menu = *parts.menu;
    Transform* group = menu.MainMenu_Objects->transform();
    kit::Cylinder("StageRim", group, parts.figureSpot + vec3(0, 0.02f, 0), 1.35f, 0.04f, palette::kAccent);
    kit::Cylinder("Stage", group, parts.figureSpot + vec3(0, 0.05f, 0), 1.2f, 0.06f, palette::kDarkSteel);

    const vec3 feet = parts.figureSpot + vec3(0, kStageTop, 0);
    menu.fatWoman = BuildMenuTrainee("fatWoman", group, feet, 1.55f, 0.0f, {0.55f, 0.55f, 0.60f, 1.0f},
                                     {0.30f, 0.30f, 0.34f, 1.0f});
    menu.OkWoman = BuildMenuTrainee("OkWoman", group, feet, 1.25f, 0.0f, palette::kCalm,
                                    palette::kTraineeShorts);
    menu.SmartWomanWoman = BuildMenuTrainee("SmartWomanWoman", group, feet, 1.0f, 0.0f,
                                            {0.95f, 0.35f, 0.60f, 1.0f}, palette::kTraineeShorts);
    menu.OverSmartWoman = BuildMenuTrainee("OverSmartWoman", group, feet, 0.95f, 1.0f,
                                           palette::kStop, {0.12f, 0.12f, 0.14f, 1.0f});
    for (GameObject* later : {menu.OkWoman, menu.SmartWomanWoman, menu.OverSmartWoman}) later->SetActive(false);

    // The hat sits on the first figure's head (head joint 1.57 m up, the crown of the hair above it).
    GameObject* hat = kit::Node("hat", group, feet + vec3(0, 1.83f, 0), 180.0f);
    kit::Cylinder("Brim", hat->transform(), {0, 0, 0}, 0.42f, 0.03f, kHatCrown);
    kit::Cylinder("Band", hat->transform(), {0, 0.04f, 0}, 0.27f, 0.05f, kHatBand);
    kit::Cylinder("Crown", hat->transform(), {0, 0.12f, 0}, 0.26f, 0.14f, kHatCrown);
    menu.hat = hat;
}

}  // namespace scenes
