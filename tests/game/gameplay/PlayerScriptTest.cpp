/*
 * Checks how the trainee reacts to tagged trigger volumes and to animation events sent by name. A
 * test starts a level with Play, usually puts a trigger box around the trainee with Volume, and
 * runs physics steps so that the contact is noticed. The effects are then read from the shared
 * scene: movement, body, clock, animator and panels. Play has to come before Volume, since the box
 * is placed relative to the current player.
 */
#include "tests/game/gameplay/GamePlayFixture.h"

#include "engine/animation/Animation.h"
#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "game/gameplay/Countdown.h"
#include "game/gameplay/GamePlayScript.h"
#include "game/gameplay/PlayerScript.h"
#include "game/state/GameConstants.h"
#include "game/state/LevelConstants.h"
#include "game/vehicles/IntelligentDistanceCalculator.h"
#include "packages/character/MovementInput.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace game::test {
namespace {

class PlayerScriptTest : public GamePlayTest {
protected:
    // A trigger volume of `tag` around the trainee, `offset` away from it.
    GameObject* Volume(const std::string& tag, glm::vec3 offset = {0, 0, 0}) {
        GameObject* go = GameObject::Create(tag + "Volume");
        go->tag = tag;
        // The trainee's position is read once, at the call: the volume does not follow later
        // moves, and one made after a move lands at the new place.
        go->transform()->SetPosition(scene.gp->currentPlayer->transform()->position() + offset);
        go->transform()->SetEulerAngles({0, 45, 0});
        go->AddComponent<engine::BoxCollider>(glm::vec3(3.0f))->isTrigger = true;
        return go;
    }

};

TEST_F(PlayerScriptTest, EquipmentHoldsTheTraineeAndRunsTheClockWithTheLevelLimit) {
    Play(5);
    scene.gp->musicButton->SetActive(true);
    // A nearly spent clock shows that entry refills it: 3 seconds become the 120 of this level,
    // less the little that has run by the check, hence the tolerance of 0.1.
    scene.clock->timeLeft = 3.0f;
    GameObject* bench = Volume("bicep", {0.5f, 0, 0});
    Steps(1);
    EXPECT_TRUE(scene.movement->ignoreInput);
    EXPECT_TRUE(scene.traineeBody->isKinematic);
    EXPECT_FALSE(scene.gp->musicButton->activeSelf());
    EXPECT_TRUE(scene.gp->StartExerciseDailoug->activeSelf());
    EXPECT_TRUE(scene.gp->bicepLeft->activeSelf());
    EXPECT_TRUE(scene.gp->bicepRight->activeSelf());
    EXPECT_TRUE(scene.clock->stratCountDown);
    EXPECT_FALSE(scene.clock->stop);
    EXPECT_NEAR(scene.clock->timeLeft, 120.0f, 0.1f);
    EXPECT_TRUE(scene.traineeAnimator->GetBool("bicep"));
    EXPECT_FLOAT_EQ(scene.traineeAnimator->speed, 0.2f);
    // The bench stands half a unit to the side, so exact equality means the trainee was moved onto
    // it.
    EXPECT_EQ(scene.gp->currentPlayer->transform()->position(), bench->transform()->position());
    EXPECT_FALSE(scene.gp->playerIntelligentDistanceCalculator->enabled());
    EXPECT_FALSE(scene.gp->Player_UI->activeSelf());
    EXPECT_FALSE(scene.gp->DestinationImage->activeSelf());
}

TEST_F(PlayerScriptTest, TapsSpeedTheExerciseUpUntilTheTimerRunsOut) {
    Play(1);
    Volume("squat");
    Steps(1);
    scene.gp->counterIncrementRight(1);
    Steps(1);
    EXPECT_FLOAT_EQ(scene.traineeAnimator->speed, 2.5f);
    // The tap's pace of 2.5 lasts for a limited time, which ten more steps outlast.
    Steps(10);
    EXPECT_FLOAT_EQ(scene.traineeAnimator->speed, 0.2f) << "the idle pace returns once the timer is spent";
}

TEST_F(PlayerScriptTest, PunchingBagSwingsOnEntry) {
    Play(6);
    engine::AnimationClip swing;
    swing.name = "Swing";
    scene.player->punchingBagAnimation->AddClip(swing);
    Volume("punch");
    Steps(1);
    EXPECT_TRUE(scene.player->punchingBagAnimation->isPlaying());
}

TEST_F(PlayerScriptTest, EquipmentIsIgnoredOnceTheLevelIsOverButWaterIsNot) {
    Play(3);
    // Set after Play, so the level is already running when it is declared over.
    GameConstants::isGameOver = true;
    Volume("squat");
    Steps(2);
    EXPECT_FALSE(scene.movement->ignoreInput);
    EXPECT_FALSE(scene.clock->stratCountDown);

    // The squat volume is still in place, so the move to the pool is a reaction to the water's tag
    // alone.
    Volume("Water", {0, 0, 1});
    Steps(1);
    EXPECT_EQ(scene.gp->currentPlayer->transform()->position(), scene.player->poolPostion->transform()->position());
    EXPECT_TRUE(scene.gp->exericesBarCheck);
    EXPECT_TRUE(scene.gp->exericesFilBar->activeSelf());
    EXPECT_TRUE(scene.player->IdlePoolParticle->activeSelf());
    EXPECT_TRUE(scene.traineeAnimator->GetBool("Water"));
}

TEST_F(PlayerScriptTest, PoolBoundaryTurnsSolidASecondAfterTheTraineeIsIn) {
    Play(3);
    GameObject* boundary = scene.player->poolCollider;
    // Collected before the hidden wall is added, so the loops below cover the rim alone and the
    // wall is checked by itself.
    const std::vector<engine::Collider*> rim = boundary->GetComponentsInChildren<engine::Collider>();
    ASSERT_GE(rim.size(), 2u) << "the pool's rim is its boundary's colliders";
    GameObject* hidden = GameObject::Create("Hidden", boundary->transform());
    auto* hiddenWall = hidden->AddComponent<engine::BoxCollider>();
    hiddenWall->isTrigger = true;
    hidden->SetActive(false);

    Volume("Water");
    Steps(1);
    // 0.9 and then 0.2 seconds straddle the delay of one second: the rim is still a trigger at 0.9
    // and solid at 1.1.
    Seconds(0.9f);
    for (engine::Collider* side : rim) EXPECT_TRUE(side->isTrigger) << side->gameObject()->name;
    Seconds(0.2f);
    for (engine::Collider* side : rim) EXPECT_FALSE(side->isTrigger) << side->gameObject()->name;
    EXPECT_TRUE(hiddenWall->isTrigger) << "only active colliders";
}

TEST_F(PlayerScriptTest, EveryEntryRestartsTheClockWithTheFullLimit) {
    Play(1);
    GameObject* rack = Volume("squat");
    Steps(1);
    Seconds(5.0f);
    EXPECT_NEAR(scene.clock->timeLeft, 55.0f, 0.1f);
    // Switching the rack off for a step ends the contact, so switching it on again counts as a new
    // entry: the clock goes from about 55 back to 60 instead of running on.
    rack->SetActive(false);
    Steps(1);
    rack->SetActive(true);
    Steps(1);
    EXPECT_NEAR(scene.clock->timeLeft, 60.0f, 0.05f);
}

TEST_F(PlayerScriptTest, VolumesThatNameNoExerciseAreNotEquipment) {
    Play(1);
    // Shown beforehand because equipment hides it; finding it still shown afterwards proves that
    // neither volume was taken for equipment.
    scene.gp->musicButton->SetActive(true);
    const glm::vec3 start = scene.gp->currentPlayer->transform()->position();
    Volume("HandleTrigger");
    Volume("Untagged", {0, 0, 0.5f});
    Steps(3);
    EXPECT_FALSE(scene.movement->ignoreInput);
    EXPECT_FALSE(scene.traineeBody->isKinematic);
    EXPECT_FALSE(scene.clock->stratCountDown);
    EXPECT_TRUE(scene.gp->musicButton->activeSelf());
    EXPECT_EQ(scene.gp->currentPlayer->transform()->position(), start);
}

TEST_F(PlayerScriptTest, SquatRodEventsOnlySwapVisibility) {
    Play(1);
    // The handler has run by the time SendMessage returns, so visibility is checked without a step
    // in between.
    scene.gp->currentPlayer->SendMessage("StartSquatRod");
    EXPECT_FALSE(scene.player->startSquatRodOrignal->activeSelf());
    EXPECT_TRUE(scene.gp->startSquatRod->activeSelf());
    scene.gp->currentPlayer->SendMessage("OverHeadSquatRod");
    EXPECT_FALSE(scene.gp->startSquatRod->activeSelf());
    EXPECT_TRUE(scene.gp->OverHeadSquatRod->activeSelf());
    EXPECT_FALSE(scene.player->startSquatRodOrignal->activeSelf());
}

}  // namespace
}  // namespace game::test
