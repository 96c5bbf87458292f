// GamePlayParts: the key objects of the "GamePlay" scene, handed from one part of its construction
// to the next. BuildGamePlay raises the gym, the trainee with its camera, the HUD and the dialogs,
// then lets the town and the media add theirs. Each part reads what it stands on here and wires what
// it builds into the controller (`gamePlay`), whose fields the gameplay components share.
//
// Order: BuildTrainee, BuildGym, BuildHud, BuildPanels, BuildTown, BuildMedia, then the controller's
// wiring is checked. No object wakes while the scene is built (Awake, Start and the first frame come
// after the last part), so a later part may still change what an earlier one made: the town adds the
// driving states to the trainee's animator controller, for one.
//
// World layout, in metres (x east, y up, z north; the ground's top is y = 0 out to ±groundHalfSize):
// - the gym is the walled hall gymMin..gymMax (x, z), entered through the doorway in its south wall;
// - the jogging track of level 2 lies in the park north of the gym, joggingTrackMin..joggingTrackMax;
// - the rest of the ground is the town's: keep roads and parked vehicles off the other two.
#pragma once

#include <glm/glm.hpp>

#include <memory>

namespace engine {
class AnimatorController;
class Camera;
class Canvas;
class CapsuleCollider;
class GameObject;
class Rigidbody;
class Transform;
}  // namespace engine

namespace game {
class GamePlayHud;
class GamePlayScript;
class IntelligentDistanceCalculator;
class PlayerScript;
class SoundManagerScript;
}  // namespace game

namespace pkg {
class FollowCamera;
class MovementInput;
class ThirdPersonController;
}  // namespace pkg

namespace scenes {

struct GamePlayParts {
    // The hub every part wires its objects into.
    game::GamePlayScript* gamePlay = nullptr;
    // Plays the named sounds; its first child plays the gym's background track.
    game::SoundManagerScript* soundManager = nullptr;

    // --- The world ----------------------------------------------------------------------------
    engine::GameObject* gym = nullptr;
    glm::vec2 gymMin{0.0f};  // inner faces of the walls, x and z
    glm::vec2 gymMax{0.0f};
    glm::vec3 gymDoor{0.0f};  // the middle of the doorway, on the ground
    float gymDoorWidth = 0.0f;
    glm::vec2 joggingTrackMin{0.0f};
    glm::vec2 joggingTrackMax{0.0f};
    float groundHalfSize = 0.0f;

    // --- The trainee ("Trainee", feet at its origin, facing its forward axis) -------------------
    engine::GameObject* trainee = nullptr;
    game::PlayerScript* player = nullptr;
    engine::Rigidbody* traineeBody = nullptr;
    engine::CapsuleCollider* traineeCollider = nullptr;
    pkg::MovementInput* traineeInput = nullptr;
    pkg::ThirdPersonController* traineeController = nullptr;
    // Shared with the trainee's Animator. Bones are the trainee's children by name: Hips, Spine,
    // Head, LeftArm, LeftForeArm, LeftHand, RightArm, RightForeArm, RightHand, LeftUpLeg, LeftLeg,
    // RightUpLeg, RightLeg (see HumanFigure.h).
    std::shared_ptr<engine::AnimatorController> traineeAnimations;

    // The on-foot camera ("MainCamera", tagged "MainCamera"), following the trainee.
    engine::Camera* mainCamera = nullptr;
    pkg::FollowCamera* followCamera = nullptr;

    // --- Screens (canvases laid out for 1280×720) ----------------------------------------------
    // canvas_UI: the in-game HUD; the controller hides it outside level 1 until the objective's OK.
    engine::Canvas* hud = nullptr;
    // gamePlay_UI: the HUD's controls, hidden when a level ends. Driving controls belong here.
    engine::GameObject* gamePlayUi = nullptr;
    // Player_UI: the trainee's movement controls (the joystick), hidden while it works out.
    engine::GameObject* playerUi = nullptr;
    // The dialogs' canvas, drawn in front of the HUD (objective, pause, story, results, ...).
    engine::Canvas* dialogs = nullptr;

    // --- HUD states (GamePlayHud.h) -------------------------------------------------------------
    // Shows the group of controls that fits the moment. Every part that builds a dialog adds it
    // (`hudStates->AddDialog`), so the HUD is hidden while it is up.
    game::GamePlayHud* hudStates = nullptr;
    // The controls of the trainee on foot (joystick, selfie, music and its panel).
    engine::Transform* walkingControls = nullptr;
    // The guidance on foot and in a vehicle; each keeps its marker clear of the HUD's controls
    // (`keepClearOf`), to which every part adds the controls it builds.
    game::IntelligentDistanceCalculator* onFootGuide = nullptr;
    game::IntelligentDistanceCalculator* vehicleGuide = nullptr;
};

// The scene's parts, in the order BuildGamePlay calls them.
// The trainee and its camera; then the gym, which places the trainee at the entrance.
void BuildTrainee(GamePlayParts& parts);
void BuildGym(GamePlayParts& parts);
void BuildHud(GamePlayParts& parts);
void BuildPanels(GamePlayParts& parts);
// Roads, parked cars and bikes, traffic, townspeople and the trainee's vehicle boarding.
void BuildTown(GamePlayParts& parts);
// The selfie camera and its preview, the music player's panel.
void BuildMedia(GamePlayParts& parts);

}  // namespace scenes
