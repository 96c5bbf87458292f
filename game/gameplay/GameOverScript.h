// GameOverScript: the end of a level. It decides complete or failed when the clock runs out, pays the
// reward into the saved cash, unlocks the next level, shows the results dialog, asks for a store
// rating now and then, can offer a revive, and runs the dialog's next, restart and main-menu buttons.
// Every result ends with an interstitial advert when one is ready: once the player has had a few
// seconds to see it, or as the results are left if that comes first; one result, one advert.
// Depends on engine/core, engine/ui, engine/prefs, engine/system, game/state, the ad package, and
// through its .cpp on the gameplay controller, the clock, the sound player and the main menu.
#pragma once

#include "engine/core/GameObject.h"

#include <cstdint>

namespace engine {
class Text;
}  // namespace engine

namespace game {

class Countdown;
class GamePlayScript;
class SoundManagerScript;

class GameOverScript : public engine::Behaviour {
public:
    // Its exerciseCounterValue is the verdict's count; its canvas_UI is hidden at a result.
    GamePlayScript* gamePlayScript = nullptr;
    SoundManagerScript* soundManager_Script = nullptr;
    engine::GameObject* loading_Image = nullptr;
    engine::GameObject* gamePlay_UI = nullptr;
    engine::GameObject* gameOver_Dialog = nullptr;
    engine::GameObject* rateUs_Dialog = nullptr;
    engine::GameObject* revive_Dialog = nullptr;
    // Both carry a RectTransform: restart takes next's place when there is no next level.
    engine::GameObject* next_Button = nullptr;
    engine::GameObject* restart_Button = nullptr;
    engine::Text* gameOverTitle_text = nullptr;
    engine::Text* missionReward_Text = nullptr;
    engine::Text* TotalMissionReward_Text = nullptr;
    // Set in the scene: a failure through FailChecker first offers a revive.
    bool IsLoaded = false;

private:
    std::int32_t currentCash = 0;

public:
    Countdown* timer = nullptr;

    void CountCheck();
    void LevelComplete();
    void LevelFailed();
    void ChangeTitle();
    void FailChecker();
    void GetMoreTime();
    void Revive_Yes();
    void Revive_No();
    void RateUs_Yes();
    void RateUs_No();
    void NextButton_OnClick();
    void RestartButton_OnClick();
    void MainMenuButton_OnClick();

private:
    engine::Coroutine NextDelay(float delayTime);
    engine::Coroutine RestartDelay(float delayTime);
    engine::Coroutine MainMenuDelay(float delayTime);
    engine::Coroutine TimeScaleDelay(int timeScale);
    engine::Coroutine ResultAdvertDelay();

    void ShowResults(const char* title);
    // Adds currentCash to the saved cash and shows the reward and the new total.
    void PayReward();
    void PutRestartInPlaceOfNext();
    // An answered revive offer also calls off the freeze it had scheduled.
    void CloseReviveOffer();
    // The result's advert: asked for at a result, shown by ShowResultAdvert.
    void AdvertAfterTheResult();
    void ShowResultAdvert();

    engine::CoroutineHandle reviveFreeze_ = 0;
    engine::CoroutineHandle resultAdvert_ = 0;
    bool resultAdvertDue_ = false;
    bool resultAdvertAsked_ = false;
};

}  // namespace game
