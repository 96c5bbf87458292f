/*
 * Lets the player leaf through the levels and pick one, then hands the choice to gameplay through
 * GameConstants::levelNo. InitialValue loads the saved unlocked count, which decides both which
 * lock overlays go and which presses are accepted. Paging is gated by readyToClick, which
 * MoveStrip lowers and the tween's completion raises again. A reward arrives through VideoReward,
 * which writes the saved count first and then refreshes the screen from it.
 */
#include "game/menus/LevelSelectionScript.h"

#include "game/media/SoundManagerScript.h"
#include "game/state/CrossSceneFlags.h"
#include "game/state/GameConstants.h"
#include "game/state/SaturatingAdd.h"
#include "game/state/SavedKeys.h"
#include "game/state/SceneChange.h"

#include "packages/ads/Ads.h"
#include "packages/tween/Tween.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Debug.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include <algorithm>
#include <string>

namespace game {

namespace {

using engine::PlayerPrefs;

constexpr glm::vec4 kGreyedArrow{0.5f, 0.5f, 0.5f, 1.0f};
constexpr glm::vec4 kLitArrow{1.0f, 1.0f, 1.0f, 1.0f};
constexpr int kLastPage = 3;
constexpr float kPageWidth = 1000.0f;
constexpr float kPageMoveSeconds = 0.5f;

void Tint(engine::GameObject* arrow, const glm::vec4& colour) { arrow->GetComponent<engine::Image>()->color = colour; }

}  // namespace

// A newer screen ends the older one and takes over _instance. The comparison with this keeps a
// screen from destroying itself if it meets its own reference.
void LevelSelectionScript::Awake() {
    if (LevelSelectionScript* older = _instance.get(); older && older != this) engine::Object::Destroy(older);
    _instance = this;
}

void LevelSelectionScript::Start() {
    lockDialog->SetActive(false);
    CrossSceneFlags::comingFromLS = true;
    InitialValue();
}

void LevelSelectionScript::Update() {
    if (pkg::Ads::IsRewardedVideoAvailable()) CheatDayButton->SetActive(true);
}

void LevelSelectionScript::InitialValue() {
    // levelNo is 0 while no level has been chosen, and level 1 is then preselected; any other
    // value is kept as the choice.
    currentLevelNumber = GameConstants::levelNo == 0 ? 1 : GameConstants::levelNo;
    UnLockedLevelNumber = PlayerPrefs::GetInt(SavedKeys::kUnlockLevel);
    cashText->text = std::to_string(PlayerPrefs::GetInt(SavedKeys::kCash)) + "$";
    RemoveLockImages();
    // With every level unlocked (11 after the last one, more after rewarded videos) the last
    // button is the highest one there is; with none saved yet, the first.
    if (!levelButton.empty()) {
        // With ten buttons, a saved 11 clamps to 10 and selects index 9, while a saved 0 clamps to
        // 1 and selects index 0. The emptiness check above is needed because clamp requires an
        // upper bound no lower than the lower one.
        const int highest = std::clamp(UnLockedLevelNumber, 1, static_cast<int>(levelButton.size()));
        levelButton[highest - 1]->Select();
    }
    Tint(prevLevel_Button, kGreyedArrow);
}

void LevelSelectionScript::StartButton_OnClick() {
    PlayClick();
    loadingImage->SetActive(true);
    if (pkg::Ads::IsInterstitialReady()) pkg::Ads::ShowInterstitial();
    GameConstants::levelNo = currentLevelNumber;
    // Read by the next start of the main menu, which then opens straight on the level selection.
    GameConstants::goingToLevelSelection = true;
    PlayerPrefs::Save();
    StartCoroutine(StartDelay(kLoadingSeconds));
}

void LevelSelectionScript::BackButton_OnClick() {
    PlayClick();
    engine::AudioSource* music = soundManager_Script->audioSource_Component;
    music->clip = soundManager_Script->mainmenu_Clip;
    music->Play();
    mainMenu_Objects->SetActive(true);
    mainMenu_UI->SetActive(true);
    levelSelection_UI->SetActive(false);
}

void LevelSelectionScript::NextButton_OnClick() {
    PlayClick();
    Tint(prevLevel_Button, kLitArrow);
    // Besides stopping at the last page, this ignores a press while the strip is still moving.
    if (ii > kLastPage - 1 || !readyToClick) return;
    ++ii;
    if (ii == kLastPage) Tint(nextLevel_Button, kGreyedArrow);
    engine::Debug::Log("1");
    MoveStrip(-1);
}

void LevelSelectionScript::PreviousButton_OnClick() {
    PlayClick();
    Tint(nextLevel_Button, kLitArrow);
    if (ii <= 0 || !readyToClick) return;
    --ii;
    if (ii == 0) Tint(prevLevel_Button, kGreyedArrow);
    MoveStrip(+1);
}

// The target is counted from where the strip stands: from x = 0 a direction of -1 ends at -1000. A
// second move begun halfway, at -500, would end at -1500, between two pages, so readyToClick stays
// false until the tween completes.
void LevelSelectionScript::MoveStrip(int direction) {
    glm::vec3 target = levelImage_Child->transform()->localPosition;
    target.x += static_cast<float>(direction) * kPageWidth;
    // The strip may outlive this component (a newer screen ends an older one on its own).
    engine::WeakRef<LevelSelectionScript> self(this);
    pkg::Tween::MoveLocal(levelImage_Child, target, kPageMoveSeconds, pkg::Ease::Linear).OnComplete([self] {
        if (LevelSelectionScript* screen = self.get()) screen->makeReadyToClick();
    });
    readyToClick = false;
}

void LevelSelectionScript::makeReadyToClick() {
    engine::Debug::Log("making it click");
    readyToClick = true;
}

void LevelSelectionScript::PressedLeveButton_OnClick(int pressedLeveNumber) {
    PlayClick();
    // With 3 levels unlocked, pressing 4 brings up the dialog and keeps the earlier choice, while
    // pressing 3 makes it the choice. Nothing loads until the start button is pressed.
    if (UnLockedLevelNumber < pressedLeveNumber) {
        lockDialog->SetActive(true);
        return;
    }
    currentLevelNumber = pressedLeveNumber;
}

void LevelSelectionScript::Locked_OKBUtton_OnClick() {
    PlayClick();
    lockDialog->SetActive(false);
}

void LevelSelectionScript::RemoveLockImages() {
    // "unlocklevel" is unbounded (11 after the last level, +1 per rewarded video): stop at the
    // last overlay there is.
    const int unlocked = std::min(UnLockedLevelNumber, static_cast<int>(locked_Images.size()));
    for (int n = 1; n <= unlocked; ++n) locked_Images[n - 1]->SetActive(false);
}

void LevelSelectionScript::CheatDay() {
    PlayClick();
    CheatDayButton->SetActive(false);
    if (pkg::Ads::IsRewardedVideoAvailable()) pkg::Ads::ShowRewardedVideo();
}

void LevelSelectionScript::VideoReward() {
    engine::Debug::Log("This is my  reward function");
    CheatDayButton->SetActive(false);
    const int unlocked = PlayerPrefs::GetInt(SavedKeys::kUnlockLevel);
    StartCoroutine(cheatButtonTextDelay());
    PlayerPrefs::SetInt(SavedKeys::kUnlockLevel, SaturatingAdd(unlocked, 1));
    // Reread after the write, since the lock check and the overlays go by this copy and not by the
    // saved value.
    UnLockedLevelNumber = PlayerPrefs::GetInt(SavedKeys::kUnlockLevel);
    RemoveLockImages();
}

engine::Coroutine LevelSelectionScript::cheatButtonTextDelay() {
    co_await engine::WaitForSeconds{1.0f};
    cheatButtonText->SetActive(true);
    co_await engine::WaitForSeconds{2.0f};
    cheatButtonText->SetActive(false);
}

engine::Coroutine LevelSelectionScript::StartDelay(float delayTime) { return LoadSceneAfter(delayTime, "GamePlay"); }

void LevelSelectionScript::PlayClick() { soundManager_Script->PlayAudioClip("buttonClick"); }

}  // namespace game
