// The trainee: a jointed figure on a physics body, walked by the character package's controller
// and animated by its own controller, with the props the workouts and the selfie show in its hands
// and the water effects that follow it in the pool. Also the on-foot camera that follows it and
// films its workouts.
#include "scenes/gameplay/GamePlayParts.h"

#include "engine/animation/Animation.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/audio/AudioListener.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "game/gameplay/GamePlayScript.h"
#include "game/gameplay/PlayerScript.h"
#include "game/media/SoundManagerScript.h"
#include "packages/character/FollowCamera.h"
#include "packages/character/MovementInput.h"
#include "packages/character/ThirdPersonController.h"
#include "scenes/kit/HumanFigure.h"
#include "scenes/kit/Palette.h"
#include "scenes/kit/SceneKit.h"
#include "scenes/gameplay/TraineeAnimations.h"
#include "scenes/gameplay/WorkoutShots.h"

#include <cmath>
#include <tuple>

namespace scenes {

using engine::GameObject;
using engine::Transform;

namespace {

// The trainee's animation events that make a sound: a fist meeting the bag, each counted
// repetition, and the trainee taking the wheel or leaving it (the events are named after their
// sounds, the repetition after what it counts).
void BindAnimationSounds(game::PlayerScript& player, game::SoundManagerScript& sounds) {
    for (const char* sound : {"punchSound", "robotToCar", "carToRobot"})
        player.RegisterMessage(sound, [&sounds, sound] { sounds.PlayAudioClip(sound); });
    player.RegisterMessage("exerciseCounterValueEvent", [&sounds] { sounds.PlayAudioClip("hitCount"); });
}

constexpr float kBodyRadius = 0.3f;
constexpr float kBodyHeight = 1.8f;
// The rods and dumbbells hang from the right hand; the left hand is this far along -x.
constexpr float kHandsApart = 2.0f * 0.27f;
constexpr float kWaterSurface = 0.5f;

const FigureLook kTraineeLook{palette::kSkin, palette::kHair, palette::kTraineeShirt, palette::kTraineeShorts,
                              palette::kShoes};

// A barbell held in both hands, centred between them.
GameObject* HeldBarbell(const char* name, Transform* rightHand) {
    GameObject* bar = kit::Barbell(name, rightHand, {-kHandsApart * 0.5f, -0.04f, 0.0f});
    bar->SetActive(false);
    return bar;
}

GameObject* Dumbbell(const char* name, Transform* hand) {
    GameObject* bell = kit::Node(name, hand, {0.0f, -0.04f, 0.0f});
    kit::LayAlongX(kit::Cylinder("Grip", bell->transform(), {0, 0, 0}, 0.035f, 0.2f, palette::kDarkSteel));
    for (float end : {-0.11f, 0.11f})
        kit::LayAlongX(kit::Cylinder("Weight", bell->transform(), {end, 0, 0}, 0.12f, 0.06f, palette::kEquipmentBlue));
    bell->SetActive(false);
    return bell;
}

// A slow swell and settle of the object's scale, for the water effects.
engine::AnimationClip Ripple(float seconds, float low, float high) {
    engine::AnimationClip clip;
    clip.name = "Ripple";
    clip.length = seconds;
    clip.wrapMode = engine::WrapMode::Loop;
    clip.scale = engine::KeyframeTrack({{0.0f, glm::vec3(low, 1, low)},
                                        {seconds * 0.5f, glm::vec3(high, 1, high)},
                                        {seconds, glm::vec3(low, 1, low)}});
    return clip;
}

// Foam around the trainee as it slips into the water: two rings of bubbles.
GameObject* IdlePoolRipples(Transform* trainee) {
    GameObject* ripples = kit::Node("IdlePoolParticle", trainee, {0.0f, kWaterSurface, 0.0f});
    for (const auto& [count, radius, size] : {std::tuple{12, 0.85f, 0.12f}, std::tuple{7, 0.55f, 0.09f}}) {
        for (int i = 0; i < count; ++i) {
            const float a = 6.2831853f * static_cast<float>(i) / static_cast<float>(count);
            kit::Ball("Bubble", ripples->transform(), {radius * std::cos(a), 0.03f, radius * std::sin(a)}, size,
                      palette::kFoam);
        }
    }
    ripples->AddComponent<engine::Animation>()->AddClip(Ripple(1.6f, 0.85f, 1.15f));
    ripples->SetActive(false);
    return ripples;
}

// The wake kicked up behind a swimmer.
GameObject* SwimmingWake(Transform* trainee) {
    GameObject* wake = kit::Node("MovePoolParticle", trainee, {0.0f, kWaterSurface, -1.0f});
    for (int i = 0; i < 6; ++i) {
        const float side = (i % 2 == 0) ? -0.18f : 0.18f;
        kit::Ball("Splash", wake->transform(), {side, 0.06f, -0.15f * static_cast<float>(i)},
                  0.22f - 0.025f * static_cast<float>(i), palette::kFoam);
    }
    wake->AddComponent<engine::Animation>()->AddClip(Ripple(0.5f, 0.8f, 1.25f));
    wake->SetActive(false);
    return wake;
}

}  // namespace

void BuildTrainee(GamePlayParts& parts) {
    game::GamePlayScript& gp = *parts.gamePlay;
    GameObject* trainee = GameObject::Create("Trainee");
    trainee->tag = "Player";
    parts.trainee = trainee;
    gp.currentPlayer = trainee;

    const FigureBones bones = BuildHumanFigure(trainee, kTraineeLook);

    // Props shown by the selfie and the workouts.
    GameObject* phone = kit::Node("phone", bones.rightHand, {0.0f, -0.1f, 0.05f});
    kit::Box("Handset", phone->transform(), {0, 0, 0}, {0.075f, 0.15f, 0.012f}, palette::kPhone);
    GameObject* flash = kit::Ball("pointLight", phone->transform(), {0.0f, 0.05f, -0.03f}, 0.14f, palette::kFlash);
    phone->SetActive(false);
    flash->SetActive(false);
    gp.startSquatRod = HeldBarbell("startSquatRod", bones.rightHand);
    gp.OverHeadSquatRod = HeldBarbell("OverHeadSquatRod", bones.rightHand);
    gp.bicepLeft = Dumbbell("bicepLeft", bones.leftHand);
    gp.bicepRight = Dumbbell("bicepRight", bones.rightHand);

    // Body and locomotion.
    parts.traineeBody = trainee->AddComponent<engine::Rigidbody>();
    parts.traineeBody->constraints = engine::RigidbodyConstraints::FreezeRotation;
    parts.traineeCollider = trainee->AddComponent<engine::CapsuleCollider>(kBodyRadius, kBodyHeight,
                                                                           glm::vec3(0, kBodyHeight * 0.5f, 0));
    parts.traineeInput = trainee->AddComponent<pkg::MovementInput>();
    parts.traineeController = trainee->AddComponent<pkg::ThirdPersonController>();
    parts.traineeAnimations = MakeTraineeAnimations();
    auto* animator = trainee->AddComponent<engine::Animator>();
    animator->controller = parts.traineeAnimations;
    parts.traineeController->animator = animator;

    parts.player = trainee->AddComponent<game::PlayerScript>();
    parts.player->gamePlayScript = &gp;
    parts.player->phone = phone;
    parts.player->pointLight = flash;
    parts.player->IdlePoolParticle = IdlePoolRipples(trainee->transform());
    parts.player->MovePoolParticle = SwimmingWake(trainee->transform());
    BindAnimationSounds(*parts.player, *parts.soundManager);

    // The on-foot camera, which also hears the scene.
    GameObject* cameraObject = GameObject::Create("MainCamera");
    cameraObject->tag = "MainCamera";
    parts.mainCamera = cameraObject->AddComponent<engine::Camera>();
    parts.mainCamera->nearClipPlane = 0.1f;
    parts.mainCamera->farClipPlane = 400.0f;
    cameraObject->AddComponent<engine::AudioListener>();
    parts.followCamera = cameraObject->AddComponent<pkg::FollowCamera>();
    parts.followCamera->target = trainee->transform();
    parts.traineeController->cameraTransform = cameraObject->transform();
    FrameWorkouts(parts);
}

}  // namespace scenes
