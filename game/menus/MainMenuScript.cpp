/*
 * Drives the main menu by switching whole groups of objects on and off: opening a panel hides the
 * menu's objects, and closing the exit dialog or the settings brings them back. Start first
 * applies the sound setting, then fills in and shows the saved values, and last decides whether
 * the level selection takes the menu's place. The sound toggles and Start share
 * GameConstants::isSound, which SetMenuSoundSources carries over to the audio sources.
 */
#include "game/menus/MainMenuScript.h"

#include "game/media/SoundManagerScript.h"
#include "game/media/SoundSetting.h"
#include "game/menus/GameUtilities.h"
#include "game/state/CrossSceneFlags.h"
#include "game/state/GameConstants.h"
#include "game/state/SavedKeys.h"

#include "packages/ads/Ads.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Debug.h"
#include "engine/input/Input.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/system/Application.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

#include <string>

namespace game {

namespace {

using engine::PlayerPrefs;

// A missing object and an object without an audio source are both passed over, so a lookup by name
// or tag may come back empty.
void SetSourceEnabled(engine::GameObject* holder, bool on) {
    if (!holder) return;
    if (auto* source = holder->GetComponent<engine::AudioSource>()) source->SetEnabled(on);
}

}  // namespace

void MainMenuScript::Start() {
    exit_Dialog->SetActive(false);
    SetMenuSoundSources(GameConstants::isSound);
    InitialValues();
    // LevelSelectionScript raises this flag when a level is started, so the menu that follows
    // opens on the level selection. Lowering it here makes each request count once.
    if (GameConstants::goingToLevelSelection) {
        mainMenu_UI->SetActive(false);
        MainMenu_Objects->SetActive(false);
        levelSelection_UI->SetActive(true);
        GameConstants::goingToLevelSelection = false;
    }
    if (CrossSceneFlags::needToShow) CrossSceneFlags::needToShow = false;
}

void MainMenuScript::Update() {
    if (engine::Input::GetKeyDown("escape")) Exit_Button();
}

void MainMenuScript::InitialValues() {
    // kInitialValue marks whether the first-run values were written. While it reads 0, the cash,
    // the unlocked level and the rest are overwritten, so the marker has to be stored along with
    // them, or a later start would wipe the player's progress.
    if (PlayerPrefs::GetInt(SavedKeys::kInitialValue, SavedKeys::kInitialValueDefault) == 0) {
        PlayerPrefs::SetInt(SavedKeys::kXpLevel, SavedKeys::kXpLevelFirstRun);
        PlayerPrefs::SetInt(SavedKeys::kCash, SavedKeys::kCashFirstRun);
        PlayerPrefs::SetInt(SavedKeys::kUnlockLevel, SavedKeys::kUnlockLevelFirstRun);
        PlayerPrefs::SetString(SavedKeys::kSteeringMode, SavedKeys::kSteeringModeFirstRun);
        PlayerPrefs::SetInt(SavedKeys::kInitialValue, SavedKeys::kInitialValueFirstRun);
    }
    // Read after the block above, so that a first run shows the cash it has just been given.
    cashText->text = std::to_string(PlayerPrefs::GetInt(SavedKeys::kCash)) + "$";
}

void MainMenuScript::PlayButton_OnClick() {
    PlayClick();
    MainMenu_Objects->SetActive(false);
    mainMenu_UI->SetActive(false);
    levelSelection_UI->SetActive(true);
}

void MainMenuScript::GarageButton_OnClick() {
    PlayClick();
    MainMenu_Objects->SetActive(false);
    mainMenu_UI->SetActive(false);
    carSelection_UI->SetActive(true);
}

void MainMenuScript::Exit_Button() {
    if (pkg::Ads::IsInterstitialReady()) pkg::Ads::ShowInterstitial();
    PlayClick();
    MainMenu_Objects->SetActive(false);
    exit_Dialog->SetActive(true);
}

void MainMenuScript::Yes_ExitButton_OnClick() {
    engine::Debug::Log("*** Application Quit ***");
    PlayClick();
    engine::Application::Quit();
}

void MainMenuScript::No_ExitButton_OnClick() {
    PlayClick();
    MainMenu_Objects->SetActive(true);
    exit_Dialog->SetActive(false);
}

void MainMenuScript::Setting_Button_Onclick() {
    engine::Debug::Log("*** Setting Button ***");
    MainMenu_Objects->SetActive(false);
    PlayClick();
    SettingPannel->SetActive(true);
}

void MainMenuScript::SettingOK_Button_Onclick() {
    engine::Debug::Log("*** Setting Button ***");
    MainMenu_Objects->SetActive(true);
    PlayClick();
    SettingPannel->SetActive(false);
}

void MainMenuScript::SoundEnable() {
    // Turning the other toggle off below may bring in that toggle's handler, which then finds its
    // own toggle off and returns, so the two cannot undo each other.
    if (!SoundEnableToggle->isOn()) return;
    GameConstants::isSound = true;
    SoundDisableToggle->SetIsOn(false);
    SetMenuSoundSources(true);
}

void MainMenuScript::SoundDisable() {
    if (!SoundDisableToggle->isOn()) return;
    GameConstants::isSound = false;
    SoundEnableToggle->SetIsOn(false);
    SetMenuSoundSources(false);
}

void MainMenuScript::MoreAppsButton_OnClick(const std::string& i) {
    PlayClick();
    engine::Application::OpenURL(i);
}

void MainMenuScript::RateUsButton_OnClick() {
    PlayClick();
    GameUtilities::rateUsLink();
}

void MainMenuScript::PrivateUrl(const std::string& i) {
    engine::Application::OpenURL(i);
    PlayClick();
}

void MainMenuScript::WomanScrollBarOnValueChange() {
    const float v = womanScrollbar->value();
    hat->SetActive(false);
    // Each stage that applies overrides the one before, so the highest threshold passed decides;
    // at 0.1 or less the figure stays as it was.
    const auto show = [this](engine::GameObject* stage) {
        for (engine::GameObject* figure : {fatWoman, OkWoman, SmartWomanWoman, OverSmartWoman})
            figure->SetActive(figure == stage);
    };
    // At 0.7 the first three tests pass and SmartWomanWoman is the one left active. The
    // comparisons are strict, so exactly 0.3f still gives fatWoman.
    if (v > 0.1f) show(fatWoman);
    if (v > 0.3f) show(OkWoman);
    if (v > 0.6f) show(SmartWomanWoman);
    if (v > 0.9f) show(OverSmartWoman);
}

// GameConstants::isSound has to hold the same value as the argument before this runs, since
// SoundSetting::Apply is not passed the switch. Start hands over the stored value, and the toggle
// handlers store theirs first.
void MainMenuScript::SetMenuSoundSources(bool on) {
    SetSourceEnabled(engine::GameObject::Find("Audio Source22"), on);
    SetSourceEnabled(engine::GameObject::FindWithTag("soundmanager"), on);
    SoundSetting::Apply();
}

void MainMenuScript::PlayClick() { soundManager_Script->PlayAudioClip("buttonClick"); }

}  // namespace game
