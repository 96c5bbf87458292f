// GamePlayScript: the controller of the "GamePlay" scene and the hub the other gameplay components
// read and write. It sets the chosen level up, fills the exercise bar of the jogging and swimming
// levels and sets the trainee's exercise speed on every physics step, counts repetitions from the
// trainee's animation events, types out the reception story and checks the profile panel, and answers
// the HUD's buttons (objective OK, pause and its panel, selfie, music, sprint, the two tap buttons).
//
// Every reference below is wired by the scene; the controller creates none of them.
// Depends on engine/core, engine/ui, engine/animation, engine/physics, engine/prefs, game/state, the
// character and ad packages, and through its .cpp on game/media, game/vehicles and game/menus.
#pragma once

#include "engine/core/GameObject.h"

#include <cstdint>
#include <string>
#include <vector>

namespace engine {
class Animator;
class AudioSource;
class Button;
class Canvas;
class Text;
}  // namespace engine

namespace pkg {
class Joystick;
}  // namespace pkg

namespace game {

class Countdown;
class GameOverScript;
class IntelligentDistanceCalculator;
class MusicPlayer;
class PlayerScript;
class ScreenRecorder;
class SoundManagerScript;

class GamePlayScript : public engine::Behaviour {
public:
    Countdown* countDown = nullptr;
    engine::GameObject* loadingImages = nullptr;
    // Its object's audio source plays the sound effects, its first child's the background track.
    SoundManagerScript* soundManager_Script = nullptr;
    GameOverScript* gameOverScript = nullptr;
    pkg::Joystick* joyStick = nullptr;
    IntelligentDistanceCalculator* playerIntelligentDistanceCalculator = nullptr;
    // The audio source on its object plays the player's songs while the music panel is open.
    MusicPlayer* musicPlayerScript = nullptr;
    ScreenRecorder* screenRecorder = nullptr;
    engine::GameObject* objective_UI = nullptr;
    engine::Text* objective_Text = nullptr;
    engine::Text* pause_Text = nullptr;
    // The trainee: PlayerScript, Animator, Rigidbody and the character package's locomotion.
    engine::GameObject* currentPlayer = nullptr;
    // One per level; each one's first child is the level's destination.
    std::vector<engine::GameObject*> LevelsObject;
    // Start places of the trainee; only those of levels 2 and 3 are used.
    std::vector<engine::GameObject*> LevelSpawnPoint;
    engine::Canvas* canvas_UI = nullptr;
    engine::GameObject* pauseDialog_UI = nullptr;

    // Repetitions.
    // Encouragement panel; its first child's Text receives the message.
    engine::GameObject* exerciseObjective = nullptr;
    std::int32_t exerciseCounterValue = 0;
    // Set by a tap, lowered by 0.1 on each physics step while not negative; sets the exercise speed.
    float exerciseSpeedCheckTime = 0.0f;
    engine::Text* CounterIncrementText = nullptr;
    engine::Button* IncrementTextButtonRight = nullptr;
    engine::Button* IncrementTextButtonLeft = nullptr;

    // Story and profile.
    engine::GameObject* Player_UI = nullptr;
    // Children 0 to 3 carry the InputFields (name, three numbers); child 4 is the error message.
    engine::GameObject* userInputPannel = nullptr;
    // Its Animator has the bool "idle".
    engine::GameObject* gymOwner = nullptr;
    engine::GameObject* story_Dailoug = nullptr;
    float letterPause = 0.2f;
    // Holds page 1 in the scene until the story starts.
    engine::Text* storyText = nullptr;
    std::string message;
    std::int32_t Story_CheckCount = 0;
    std::string story_Img2Text;
    std::string story_Img3Text;
    std::string story_Img4Text;

    // Equipment props the trainee's triggers and animation events show and hide.
    engine::GameObject* StartExerciseDailoug = nullptr;
    engine::GameObject* startSquatRod = nullptr;
    engine::GameObject* OverHeadSquatRod = nullptr;
    engine::GameObject* bicepRight = nullptr;
    engine::GameObject* bicepLeft = nullptr;

    engine::GameObject* tableCollider = nullptr;
    // Element 0 is the exercise equipment, shown once a profile exists.
    std::vector<engine::GameObject*> exercises;
    engine::GameObject* selfieImage = nullptr;
    // A selfie is under way or its preview waits for save or delete.
    bool selfieCheck = false;
    engine::GameObject* selfieCamera = nullptr;
    engine::GameObject* selfieButton = nullptr;
    engine::GameObject* DestinationImage = nullptr;
    engine::GameObject* arrowImage = nullptr;
    engine::GameObject* sprintButton = nullptr;
    engine::GameObject* musicButton = nullptr;
    engine::GameObject* musicOffButton = nullptr;
    engine::GameObject* musicPlayer = nullptr;
    // Its first child's Image shows the progress as its fill amount.
    engine::GameObject* exericesFilBar = nullptr;
    // The exercise bar may fill (sprint held while moving, or the trainee in the pool).
    bool exericesBarCheck = false;

    void Start() override;
    void InitialValues();
    void FixedUpdate() override;

    void OkObjectiveButton_OnClick();
    void PauseButton_OnClick();
    void ResumeButton_OnClick();
    void RestartButton_OnClick();
    void MainMenuButton_OnClick();
    engine::Coroutine RestartDelay(float delayTime);
    engine::Coroutine MainMenuDelay(float delayTime);
    engine::Coroutine CallLevelComplete(float delayTime);

    void SelfieButtonOnClick();
    engine::Coroutine SelfieButtonOnClickDelay();
    void SaveSelfieButton();
    void DeleteSelfieButton();

    void MusicButtonOnClick();
    engine::Coroutine MusicButtonOnClickDelay();
    void MusicButtonOffClick();

    void SprintButtonDown();
    void SprintButtonUp();

    // The tap buttons: `value` is the speed timer a tap gives, bound in the scene.
    void counterIncrementRight(int value);
    void counterIncrementLeft(int value);
    // One completed exercise cycle (the trainee's animation event).
    void ExerciseCounterValueMethod();

    engine::Coroutine TypeText();
    void Story_Img_NextButton();
    void UserInputPannelOkButton();
    void UserInputPannelSkipButton();

private:
    // The exercise bar has completed the level; the bars fill no more.
    bool levelComplateCheck = false;

    void FillExerciseBar();
    void SetExerciseSpeed();
    void PointGuidanceAtDestination();
    void ShowGuidance();
    void SetTraineeMovement(bool on);
    // The horizontal part of the movement input the trainee's controller holds now.
    float SidewaysInput() const;
    PlayerScript* Trainee() const;
    engine::Animator* TraineeAnimator() const;
    // The gameplay background track: the audio source on the sound player's first child.
    engine::AudioSource* BackgroundTrack() const;
};

}  // namespace game
