#include "game/gameplay/GamePlayHud.h"

#include "engine/core/WeakRef.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/gameplay/Countdown.h"
#include "game/gameplay/GameOverScript.h"
#include "game/gameplay/GamePlayScript.h"
#include "game/gameplay/LevelIndex.h"
#include "game/media/SoundManagerScript.h"
#include "game/state/GameConstants.h"
#include "game/state/LevelConstants.h"
#include "game/state/SavedKeys.h"
#include "game/vehicles/DriveVehicleTPS.h"

#include <cmath>
#include <string>

namespace game {

namespace {

constexpr int kJoggingLevel = 2;
constexpr int kSwimmingLevel = 3;
// A bright bell: the goal is in the bag, the workout goes on until the clock runs out.
constexpr const char* kGoalSound = "successfullyPurchased";

void Show(engine::GameObject* group, bool on) {
    if (group && group->activeSelf() != on) group->SetActive(on);
}

bool IsBarLevel(int levelNo) { return levelNo == kJoggingLevel || levelNo == kSwimmingLevel; }

engine::Image* BarFill(const GamePlayScript& gp) {
    engine::Transform* bar = gp.exericesFilBar ? gp.exericesFilBar->transform() : nullptr;
    if (!bar || bar->childCount() == 0) return nullptr;
    return bar->GetChild(0)->gameObject()->GetComponent<engine::Image>();
}

// On each dialog: tells the HUD the moment the dialog comes or goes.
class DialogWatch : public engine::Behaviour {
public:
    engine::WeakRef<GamePlayHud> hud;

    void OnEnable() override {
        if (GamePlayHud* h = hud.get()) h->Refresh();
    }
    // Not while the scene ends: the HUD and the controller may be on their way out too.
    void OnDisable() override {
        GamePlayHud* h = hud.get();
        if (h && !destroyRequested() && !h->destroyRequested()) h->Refresh(gameObject());
    }
};

}  // namespace

void GamePlayHud::AddDialog(engine::GameObject* dialog) {
    dialogs_.push_back(dialog);
    dialog->AddComponent<DialogWatch>()->hud = this;
}

HudState GamePlayHud::Decide(bool dialogUp, bool driving, bool workingOut, bool barLevel) {
    if (dialogUp) return HudState::Dialog;
    if (driving) return HudState::Driving;
    if (workingOut) return HudState::Workout;
    if (barLevel) return HudState::BarLevel;
    return HudState::Walking;
}

const char* GamePlayHud::BarInstruction(int levelNo, bool profileDone, bool barShown) {
    if (!profileDone) return "First meet the gym owner at the reception desk";
    if (levelNo == kJoggingLevel)
        return barShown ? "Steer left or right, then hold SPRINT to fill the bar" : "Tap \u266B to start your run";
    return barShown ? "Steer left or right to swim and fill the bar" : "Walk into the pool to start swimming";
}

// The level is read once: a completed level moves the shared level number on before the results show.
void GamePlayHud::Start() {
    started_ = true;
    level_ = NearestPlayableLevel(GameConstants::levelNo);
    if (repetitionTarget) repetitionTarget->text = "/ " + std::to_string(TargetRepetitions());
    if (goalReached) goalReached->SetActive(false);
    if (resultRepetitions) resultRepetitions->text.clear();
}

int GamePlayHud::TargetRepetitions() const { return LevelConstants::totalCount[LevelIndex(level_)]; }

void GamePlayHud::Refresh(const engine::GameObject* closing) {
    // Before its start the level is not known yet; the first late update settles the state.
    if (!started_) return;
    const GamePlayScript& gp = *gamePlayScript;
    const bool workingOut = gp.countDown && gp.countDown->stratCountDown;
    const HudState next = Decide(AnyDialogUp(closing), Driving(), workingOut, IsBarLevel(level_));
    if (applied_ && next == state_) return;
    if (next == HudState::Workout && !timeLimitShown_) ShowTimeLimit();
    state_ = next;
    applied_ = true;
    Apply(next);
    if (state_ == HudState::BarLevel) UpdateBarInstruction();
}

void GamePlayHud::LateUpdate() {
    Refresh();
    const GamePlayScript& gp = *gamePlayScript;
    if (state_ == HudState::Workout) MarkGoal();
    if (state_ == HudState::BarLevel) UpdateBarInstruction();
    if (!resultsWritten_ && gp.gameOverScript && gp.gameOverScript->gameOver_Dialog &&
        gp.gameOverScript->gameOver_Dialog->activeInHierarchy())
        WriteResults();
}

bool GamePlayHud::AnyDialogUp(const engine::GameObject* closing) const {
    for (const engine::GameObject* dialog : dialogs_)
        if (dialog != closing && dialog->activeInHierarchy()) return true;
    return false;
}

bool GamePlayHud::Driving() const { return driver && (driver->gettingOnCar || driver->gettingOnBike); }

void GamePlayHud::Apply(HudState state) {
    Show(playGroup, state != HudState::Dialog);
    Show(guidanceGroup, state == HudState::Walking || state == HudState::Driving);
    Show(walkingGroup, state == HudState::Walking || state == HudState::BarLevel);
    Show(workoutGroup, state == HudState::Workout);
    Show(barGroup, state == HudState::BarLevel);
    if (clockFace) {
        engine::Transform* face = clockFace->transform();
        for (int i = 0; i < face->childCount(); ++i) Show(face->GetChild(i)->gameObject(), state == HudState::Workout);
    }
    barInstructionDue_ = true;
}

// Until the clock's first refresh after it starts, it shows the level's time limit rather than
// the "0:00" it holds from the scene's start.
void GamePlayHud::ShowTimeLimit() {
    timeLimitShown_ = true;
    Countdown* clock = gamePlayScript->countDown;
    if (!clock || !clock->text) return;
    const float limit = static_cast<float>(LevelConstants::levelTime[LevelIndex(level_)]);
    clock->text->text = Countdown::ClockText(std::floor(limit / 60.0f), std::fmod(limit, 60.0f));
}

void GamePlayHud::MarkGoal() {
    if (goalMarked_ || gamePlayScript->exerciseCounterValue < TargetRepetitions()) return;
    goalMarked_ = true;
    if (goalReached) goalReached->SetActive(true);
    if (gamePlayScript->soundManager_Script) gamePlayScript->soundManager_Script->PlayAudioClip(kGoalSound);
}

// Written again only when the bar comes or goes, or the state is entered anew (the profile is
// finished behind a dialog).
void GamePlayHud::UpdateBarInstruction() {
    if (!barInstruction) return;
    const bool barShown = gamePlayScript->exericesFilBar && gamePlayScript->exericesFilBar->activeSelf();
    if (!barInstructionDue_ && barShown == barShownBefore_) return;
    barInstructionDue_ = false;
    barShownBefore_ = barShown;
    const bool profileDone = engine::PlayerPrefs::GetInt(SavedKeys::kPlayerInfo, SavedKeys::kPlayerInfoDefault) != 0;
    barInstruction->text = BarInstruction(level_, profileDone, barShown);
}

void GamePlayHud::WriteResults() {
    resultsWritten_ = true;
    if (!resultRepetitions) return;
    const GamePlayScript& gp = *gamePlayScript;
    if (IsBarLevel(level_)) {
        const engine::Image* fill = BarFill(gp);
        const int percent = fill ? static_cast<int>(std::lround(fill->fillAmount() * 100.0f)) : 0;
        resultRepetitions->text = "Exercise bar: " + std::to_string(percent) + "%";
        return;
    }
    resultRepetitions->text =
        "Repetitions: " + std::to_string(gp.exerciseCounterValue) + " / " + std::to_string(TargetRepetitions());
}

}  // namespace game
