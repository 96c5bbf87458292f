#include "scenes/gameplay/WorkoutShots.h"

#include "engine/animation/Animator.h"
#include "game/gameplay/Countdown.h"
#include "game/gameplay/GamePlayScript.h"
#include "game/state/GameConstants.h"
#include "packages/character/FollowCamera.h"
#include "scenes/gameplay/GamePlayParts.h"
#include "scenes/gameplay/TraineeAnimations.h"

namespace scenes {
namespace {

struct WorkoutShot {
    const char* tag;
    pkg::CameraShot shot;
};

// Bearing, distance, camera height, look height, look ahead. The trainee faces a wall or its work at
// each station (GymLayout), so the front views stay short of it; the floor exercises are seen from
// the side, where the whole body shows. Standing, the trainee is framed low in the picture, clear of
// the exercise panel at the top of the screen, the squat's rod overhead included.
constexpr WorkoutShot kShots[] = {
    {tags::kSquat, {25.0f, 3.5f, 1.9f, 1.6f, 0.0f}},
    {tags::kBicep, {-35.0f, 3.0f, 1.7f, 1.45f, 0.0f}},
    {tags::kPunch, {65.0f, 3.0f, 1.8f, 1.45f, 0.45f}},
    {tags::kSitup, {75.0f, 2.6f, 1.4f, 0.35f, -0.4f}},
    {tags::kPushup, {60.0f, 2.6f, 1.3f, 0.35f, 0.0f}},
    {tags::kTreadmill, {60.0f, 3.2f, 1.9f, 1.5f, 0.0f}},
};

}  // namespace

void FrameWorkouts(GamePlayParts& parts) {
    game::GamePlayScript* gamePlay = parts.gamePlay;
    engine::Animator* animator = parts.trainee->GetComponent<engine::Animator>();
    parts.followCamera->closeUp = [gamePlay, animator]() -> const pkg::CameraShot* {
        const game::Countdown* clock = gamePlay->countDown;
        if (!clock || !clock->stratCountDown || game::GameConstants::isGameOver) return nullptr;
        for (const WorkoutShot& workout : kShots)
            if (animator->GetBool(workout.tag)) return &workout.shot;
        return nullptr;
    };
}

}  // namespace scenes
