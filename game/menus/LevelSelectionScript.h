// LevelSelectionScript: the level selection screen of the "MainMenu" scene. The player leafs
// through four pages of level buttons, picks an unlocked level (a locked one brings up the lock
// dialog) and starts it: the level is stored in GameConstants, the saved progress flushed and
// "GamePlay" loaded after two seconds. The cheat-day button offers a rewarded video that unlocks one
// more level; `_instance` lets the ad controller pay that reward while this screen still exists.
// Depends on engine/core, engine/ui, engine/audio, engine/prefs, game/state, game/media (the sound
// player), and the ad and tween packages.
#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/WeakRef.h"

#include <cstdint>
#include <vector>

namespace engine {
class Button;
class Text;
}  // namespace engine

namespace game {

class SoundManagerScript;

class LevelSelectionScript : public engine::Behaviour {
public:
    // The live screen, or null once it is destroyed (the main menu unloaded, or a newer screen).
    static inline engine::WeakRef<LevelSelectionScript> _instance;

    SoundManagerScript* soundManager_Script = nullptr;
    engine::GameObject* loadingImage = nullptr;
    engine::GameObject* mainMenu_Objects = nullptr;
    engine::GameObject* levelSelection_UI = nullptr;
    engine::GameObject* mainMenu_UI = nullptr;
    engine::GameObject* lockDialog = nullptr;
    // Entry i covers level i + 1's button while that level is locked.
    std::vector<engine::GameObject*> locked_Images;
    // The strip carrying every page side by side, 1000 units apart in local x.
    engine::GameObject* levelImage_Child = nullptr;
    // Entry i starts level i + 1.
    std::vector<engine::Button*> levelButton;
    // Page arrows; each carries an Image, greyed at its end of the pages.
    engine::GameObject* prevLevel_Button = nullptr;
    engine::GameObject* nextLevel_Button = nullptr;
    engine::GameObject* cheatButtonText = nullptr;
    engine::GameObject* CheatDayButton = nullptr;
    engine::Text* cashText = nullptr;

    void Awake() override;
    void Start() override;
    void Update() override;

    void InitialValue();
    void StartButton_OnClick();
    void BackButton_OnClick();
    void NextButton_OnClick();
    void PreviousButton_OnClick();
    void makeReadyToClick();
    void PressedLeveButton_OnClick(int pressedLeveNumber);
    void Locked_OKBUtton_OnClick();
    void RemoveLockImages();
    void CheatDay();
    void VideoReward();
    engine::Coroutine cheatButtonTextDelay();
    engine::Coroutine StartDelay(float delayTime);

    // What the screen holds, for the scene's tests.
    std::int32_t selectedLevel() const { return currentLevelNumber; }
    std::int32_t unlockedLevel() const { return UnLockedLevelNumber; }
    std::int32_t page() const { return ii; }
    bool isReadyToClick() const { return readyToClick; }

private:
    void PlayClick();
    // Moves the strip one page: -1 towards the next page, +1 towards the previous one.
    void MoveStrip(int direction);

    std::int32_t currentLevelNumber = 0;
    std::int32_t UnLockedLevelNumber = 1;
    std::int32_t ii = 0;
    bool readyToClick = true;
};

}  // namespace game
