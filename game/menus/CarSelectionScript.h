// CarSelectionScript: the car shop. Five cars, each with its details panel and price; owned
// cars are chosen (GameConstants::carNo) and played with, others bought with the saved cash after
// a confirmation, or refused with the not-enough-cash dialog. Ownership is the saved "car0" ...
// "car4"; the first car is always owned. Start and back each flush the saved progress and load
// "GamePlay" or "MainMenu" after two seconds behind the loading indicator.
//
// Opened with no level chosen (levelNo outside 1..10, as it is on the main menu), the shop plays
// the player's highest unlocked level, so "Let's start" always leads to a playable level and the
// caption says which one.
// Depends on engine/core, engine/ui, engine/prefs, game/state, game/media (the sound player).
#pragma once

#include "game/menus/CarSpecification.h"

#include "engine/core/GameObject.h"

#include <cstdint>
#include <vector>

namespace engine {
class Text;
}  // namespace engine

namespace game {

class SoundManagerScript;

class CarSelectionScript : public engine::Behaviour {
public:
    SoundManagerScript* soundManager_Script = nullptr;
    engine::GameObject* loading_Image = nullptr;
    // The five cars, index 0 to 4.
    std::vector<CarSpecification> carSpecification;
    // Shown with the screen, hidden while a dialog or the loading indicator is up.
    engine::GameObject* superHero = nullptr;
    // Shown for an owned car, the buy button for the others; the buy button's first child is the
    // price label.
    engine::GameObject* play_Button = nullptr;
    engine::GameObject* buy_Button = nullptr;
    // Car arrows, each with an Image; the previous one is greyed at the first car.
    engine::GameObject* carPrev_Button = nullptr;
    engine::GameObject* carNext_Button = nullptr;
    engine::Text* levelNumber_Text = nullptr;
    engine::Text* dollar_text = nullptr;
    // The highlight frame that sits on the chosen car's button.
    engine::Transform* hover_Image = nullptr;
    engine::GameObject* notEnoughCash_ForCar_Dialog = nullptr;
    engine::Text* power_Text = nullptr;
    engine::Text* weight_Text = nullptr;
    engine::Text* torque_Text = nullptr;
    engine::Text* damage_Text = nullptr;
    // Lock overlay of each car, index 0 to 4.
    std::vector<engine::GameObject*> locked;
    engine::GameObject* buyCar_Dailog = nullptr;

    void Start() override;

    void InitialValue();
    // `Player` is the car index, 0 to 4.
    void PressedPlayerButton(int Player);
    void ChangeHove(engine::Transform* levelButtonObject);
    void ChangeCar_Specification();
    void RemoveLockImages();
    void PurchaseCar();
    void Yes_BuyCar_Button();
    void No_BuyCar_Button();
    void CarPurchasing_Succussful();
    void DialogBackButton_OnClick();
    void LetsStart();
    void BackButton_OnClick();
    engine::Coroutine DelayToStart(float delayTime);
    engine::Coroutine DelayToBack(float delayTime);

    // What the screen holds, for the car arrows and the tests.
    int currentCarIndex() const { return currentCar; }
    std::int32_t heldCash() const { return currentCash; }
    std::int32_t levelToStart() const { return currentLevelNumber; }

private:
    void PlayClick();
    bool IsOwned(int car) const;
    // Shows the loading indicator and flushes the saved progress before a scene load.
    void PrepareToLeave();

    std::int32_t currentCash = 0;
    std::int32_t currentLevelNumber = 0;
    int currentCar = 0;
};

}  // namespace game
