/*
 * Turns the trainee's trigger contacts into changes on the gameplay controller. Entering equipment
 * or the table does the one-time work: it holds the trainee, then loads the clock or starts the
 * story. The stay steps that follow keep the trainee on the trigger with the tag's animator flag
 * on and the guidance hidden. Water takes its own path, without a hold or a clock. Start has to
 * find the animator before a trigger arrives, since both handlers use it unchecked.
 */
#include "game/gameplay/PlayerScript.h"

#include "engine/animation/Animation.h"
#include "engine/animation/Animator.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/Text.h"
#include "game/gameplay/Countdown.h"
#include "game/gameplay/GamePlayScript.h"
#include "game/gameplay/LevelIndex.h"
#include "game/state/GameConstants.h"
#include "game/state/LevelConstants.h"
#include "game/vehicles/IntelligentDistanceCalculator.h"
#include "packages/character/Joystick.h"
#include "packages/character/MovementInput.h"

#include <string>

namespace game {

using engine::GameObject;

namespace {

constexpr std::string_view kWaterTag = "Water";
constexpr std::string_view kTableTag = "table";
constexpr std::string_view kBicepTag = "bicep";
constexpr std::string_view kPunchTag = "punch";
// The exercise's pace at equipment while no tap speeds it up.
constexpr float kIdleExerciseSpeed = 0.2f;

}  // namespace

void PlayerScript::Awake() {
    RegisterMessage("StartSquatRod", [this] { StartSquatRod(); });
    RegisterMessage("OverHeadSquatRod", [this] { OverHeadSquatRod(); });
    RegisterMessage("exerciseCounterValueEvent", [this] { exerciseCounterValueEvent(); });
}

void PlayerScript::Start() { myAnimator = GetComponent<engine::Animator>(); }

// An animator parameter named like the tag makes a trigger equipment. Water is ruled out by name
// because the animator has a flag of that name too.
bool PlayerScript::IsEquipment(const std::string& tag) const {
    return tag != kWaterTag && tag != kTableTag && myAnimator->HasParameter(tag);
}

void PlayerScript::OnTriggerEnter(engine::Collider& other) {
    const std::string& tag = other.gameObject()->tag;
    GamePlayScript& gp = *gamePlayScript;
    // Water is handled before the game-over test, so the pool still reacts once the game is over.
    if (tag == kWaterTag) {
        gp.selfieButton->SetActive(false);
        gp.musicButton->SetActive(false);
        gp.currentPlayer->transform()->SetPosition(poolPostion->transform()->position());
        gp.exericesBarCheck = true;
        gp.exericesFilBar->SetActive(true);
        IdlePoolParticle->SetActive(true);
        StartCoroutine(PoolColliderDelay());
        myAnimator->SetBool("Water", true);
        return;
    }
    if (GameConstants::isGameOver) return;
    const bool table = tag == kTableTag;
    if (!table && !IsEquipment(tag)) return;

    gp.selfieButton->SetActive(false);
    gp.musicButton->SetActive(false);
    HoldTrainee();
    // An animator float keeps its last value, so the walking input is zeroed by hand now that
    // movement input is ignored.
    myAnimator->SetFloat("InputVertical", 0.0f);

    if (!table) {
        // LevelIndex clamps the number: level 3 reads element 2, and a leftover 11 reads element
        // 9, the last level's limit.
        const auto limit = LevelConstants::levelTime[LevelIndex(GameConstants::levelNo)];
        gp.countDown->startTimer(static_cast<float>(limit));
        gp.StartExerciseDailoug->SetActive(true);
        if (tag == kBicepTag) {
            gp.bicepLeft->SetActive(true);
            gp.bicepRight->SetActive(true);
        }
        if (tag == kPunchTag) punchingBagAnimation->Play();
        return;
    }

    gp.gymOwner->GetComponent<engine::Animator>()->SetBool("idle", true);
    gp.story_Dailoug->SetActive(true);
    // The page has to be copied to message before the label is cleared, or its text would be lost
    // before TypeText runs.
    gp.message = gp.storyText->text;
    gp.storyText->text.clear();
    ++gp.Story_CheckCount;
    gp.StartCoroutine(gp.TypeText());
    // With the trigger's object gone, walking up to the table again cannot restart the story.
    engine::Object::Destroy(other.gameObject());
}

void PlayerScript::OnTriggerStay(engine::Collider& other) {
    const std::string& tag = other.gameObject()->tag;
    if (GameConstants::isGameOver || tag == kWaterTag) return;
    const bool table = tag == kTableTag;
    if (!table && !IsEquipment(tag)) return;
    GamePlayScript& gp = *gamePlayScript;

    // The slow pace applies only once the tap timer has run down to zero or below, so a tap's
    // speed is not overwritten while it lasts.
    if (gp.exerciseSpeedCheckTime <= 0.0f && !table) myAnimator->speed = kIdleExerciseSpeed;
    myAnimator->SetBool(tag, true);
    engine::Transform* trainee = gp.currentPlayer->transform();
    trainee->SetPosition(other.transform()->position());
    trainee->SetRotation(other.transform()->rotation());
    gp.playerIntelligentDistanceCalculator->SetEnabled(false);
    gp.DestinationImage->SetActive(false);
    gp.arrowImage->SetActive(false);
    gp.Player_UI->SetActive(false);
    if (!table) gp.countDown->stratCountDown = true;
}

engine::Coroutine PlayerScript::PoolColliderDelay() {
    co_await engine::WaitForSeconds{1.0f};
    // Disabled colliders keep their trigger setting; the enabled ones stop letting bodies through.
    for (engine::Collider* boundary : poolCollider->GetComponentsInChildren<engine::Collider>())
        if (boundary->enabled()) boundary->isTrigger = false;
}

void PlayerScript::StartSquatRod() {
    startSquatRodOrignal->SetActive(false);
    gamePlayScript->startSquatRod->SetActive(true);
}

void PlayerScript::OverHeadSquatRod() {
    gamePlayScript->startSquatRod->SetActive(false);
    gamePlayScript->OverHeadSquatRod->SetActive(true);
}

void PlayerScript::exerciseCounterValueEvent() { gamePlayScript->ExerciseCounterValueMethod(); }

// The input and body components are optional, but the joystick must be wired. Nothing in this
// class releases the hold again.
void PlayerScript::HoldTrainee() {
    GameObject* trainee = gamePlayScript->currentPlayer;
    if (auto* input = trainee->GetComponent<pkg::MovementInput>()) input->ignoreInput = true;
    if (auto* body = trainee->GetComponent<engine::Rigidbody>()) body->isKinematic = true;
    gamePlayScript->joyStick->ResetToRest();
}

}  // namespace game
