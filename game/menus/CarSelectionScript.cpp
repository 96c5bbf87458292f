/*
 * Runs the car choice screen: it shows the selected car's figures, sells it for the saved cash,
 * and leaves for the level or the main menu. currentCar is a zero-based index shared by
 * carSpecification, locked and the ownership keys, while GameConstants::carNo is one-based and
 * moves only to owned cars. Looking at an unowned car thus leaves carNo on the earlier one. A
 * purchase runs from PurchaseCar, which compares cash and price, through a dialog to
 * Yes_BuyCar_Button, which takes the money.
 */
#include "game/menus/CarSelectionScript.h"

#include "game/media/SoundManagerScript.h"
#include "game/state/GameConstants.h"
#include "game/state/LevelConstants.h"
#include "game/state/SavedKeys.h"
#include "game/state/SceneChange.h"

#include "engine/core/Debug.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include <algorithm>
#include <string>

namespace game {

namespace {

using engine::PlayerPrefs;

constexpr glm::vec4 kGreyedArrow{0.5f, 0.5f, 0.5f, 1.0f};

// The level "Let's start" plays: the chosen one, or the highest unlocked one when none is chosen.
std::int32_t LevelToPlay() {
    const std::int32_t chosen = GameConstants::levelNo;
    if (chosen >= 1 && chosen <= LevelConstants::kLevelCount) return chosen;
    // The clamp keeps the saved value in range: a stored 0 gives level 1.
    return std::clamp(PlayerPrefs::GetInt(SavedKeys::kUnlockLevel), 1, LevelConstants::kLevelCount);
}

}  // namespace

void CarSelectionScript::Start() {
    GameConstants::carNo = currentCar + 1;
    InitialValue();
}

void CarSelectionScript::InitialValue() {
    currentCash = PlayerPrefs::GetInt(SavedKeys::kCash);
    dollar_text->text = std::to_string(currentCash);
    currentLevelNumber = LevelToPlay();
    levelNumber_Text->text = "Level " + std::to_string(currentLevelNumber);
    // The starting car is made owned before RemoveLockImages runs, so its lock goes too and the
    // play button shown below is valid for it.
    PlayerPrefs::SetInt(SavedKeys::CarKey(currentCar), SavedKeys::kCarOwned);
    buy_Button->SetActive(false);
    play_Button->SetActive(true);
    RemoveLockImages();
    ChangeCar_Specification();
    carPrev_Button->GetComponent<engine::Image>()->color = kGreyedArrow;
}

void CarSelectionScript::PressedPlayerButton(int Player) {
    PlayClick();
    // Checked before currentCar changes, so a bad index keeps the old selection and never reaches
    // the throwing at() calls.
    if (Player < 0 || Player >= static_cast<int>(carSpecification.size())) {
        engine::Debug::LogError("car selection: no car " + std::to_string(Player) + " (cars 0 to " +
                                std::to_string(static_cast<int>(carSpecification.size()) - 1) + ")");
        return;
    }
    currentCar = Player;
    engine::Debug::Log(std::to_string(Player));
    ChangeCar_Specification();
    if (!IsOwned(currentCar)) {
        play_Button->SetActive(false);
        buy_Button->SetActive(true);
        return;
    }
    play_Button->SetActive(true);
    buy_Button->SetActive(false);
    if (currentCar < static_cast<int>(locked.size())) locked[currentCar]->SetActive(false);
    // Reached only for an owned car; index 2 is stored as car number 3.
    GameConstants::carNo = currentCar + 1;
}

void CarSelectionScript::ChangeHove(engine::Transform* levelButtonObject) {
    hover_Image->SetParent(levelButtonObject);
    // Zeroing the local position puts the highlight at its new parent's origin, whatever offset it
    // had before.
    hover_Image->localPosition = glm::vec3(0.0f);
}

void CarSelectionScript::ChangeCar_Specification() {
    const CarSpecification& car = carSpecification.at(currentCar);
    power_Text->text = car.power;
    weight_Text->text = car.weight;
    torque_Text->text = car.torque;
    damage_Text->text = car.damage + "%";
    // The price label is found as the button's first child, so the order of children in the scene
    // matters.
    buy_Button->transform()->GetChild(0)->gameObject()->GetComponent<engine::Text>()->text = std::to_string(car.price);
}

void CarSelectionScript::RemoveLockImages() {
    // Bounded by both counts, since locked may be shorter than the number of saved cars.
    const int cars = std::min<int>(SavedKeys::kCarCount, static_cast<int>(locked.size()));
    for (int i = 0; i < cars; ++i)
        if (IsOwned(i)) locked[i]->SetActive(false);
}

void CarSelectionScript::PurchaseCar() {
    PlayClick();
    // superHero stays hidden while either dialog is open; the dialogs' button handlers bring it
    // back.
    superHero->SetActive(false);
    const std::int32_t price = carSpecification.at(currentCar).price;
    engine::Debug::Log("total Cash: " + std::to_string(currentCash));
    engine::Debug::Log("current car price: " + std::to_string(price));
    // Cash equal to the price is enough: 500 against 500 opens the purchase dialog.
    if (currentCash < price) {
        notEnoughCash_ForCar_Dialog->SetActive(true);
    } else {
        buyCar_Dailog->SetActive(true);
    }
}

void CarSelectionScript::Yes_BuyCar_Button() {
    PlayClick();
    CarPurchasing_Succussful();
    buyCar_Dailog->SetActive(false);
    superHero->SetActive(true);
}

// Takes the price without comparing again, so it relies on PurchaseCar's check for the same
// currentCar.
void CarSelectionScript::CarPurchasing_Succussful() {
    soundManager_Script->PlayAudioClip("successfullyPurchased");
    PlayerPrefs::SetInt(SavedKeys::CarKey(currentCar), SavedKeys::kCarOwned);
    play_Button->SetActive(true);
    buy_Button->SetActive(false);
    if (currentCar < static_cast<int>(locked.size())) locked[currentCar]->SetActive(false);
    GameConstants::carNo = currentCar + 1;
    // With 1500 in cash and a price of 600, the label and the saved value both become 900.
    currentCash -= carSpecification.at(currentCar).price;
    dollar_text->text = std::to_string(currentCash);
    PlayerPrefs::SetInt(SavedKeys::kCash, currentCash);
}

void CarSelectionScript::No_BuyCar_Button() {
    PlayClick();
    buyCar_Dailog->SetActive(false);
    superHero->SetActive(true);
}

void CarSelectionScript::DialogBackButton_OnClick() {
    PlayClick();
    notEnoughCash_ForCar_Dialog->SetActive(false);
    superHero->SetActive(true);
}

void CarSelectionScript::LetsStart() {
    PlayClick();
    // Writes back the level shown on screen, which matters when none was chosen and LevelToPlay
    // fell back to the unlocked one.
    GameConstants::levelNo = currentLevelNumber;
    PrepareToLeave();
    StartCoroutine(DelayToStart(kLoadingSeconds));
}

void CarSelectionScript::BackButton_OnClick() {
    PlayClick();
    PrepareToLeave();
    StartCoroutine(DelayToBack(kLoadingSeconds));
}

engine::Coroutine CarSelectionScript::DelayToStart(float delayTime) { return LoadSceneAfter(delayTime, "GamePlay"); }

engine::Coroutine CarSelectionScript::DelayToBack(float delayTime) { return LoadSceneAfter(delayTime, "MainMenu"); }

void CarSelectionScript::PlayClick() { soundManager_Script->PlayAudioClip("buttonClick"); }

bool CarSelectionScript::IsOwned(int car) const {
    return PlayerPrefs::GetInt(SavedKeys::CarKey(car)) == SavedKeys::kCarOwned;
}

// Runs before either delayed scene load, so purchases are saved and the loading image is up during
// the wait.
void CarSelectionScript::PrepareToLeave() {
    PlayerPrefs::Save();
    superHero->SetActive(false);
    loading_Image->SetActive(true);
}

}  // namespace game
