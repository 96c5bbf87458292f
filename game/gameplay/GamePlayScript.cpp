/*
 * Runs a gym level from its opening objective to the moment it counts as won. InitialValues
 * settles the level number first, because objectives, spawn points and guidance are looked up by
 * it. After that the button handlers mostly set flags and timers, and FixedUpdate acts on them
 * each physics step: exericesBarCheck lets the exercise bar fill, exerciseSpeedCheckTime sets the
 * pace of the trainee's animation. A full bar, or CallLevelComplete after its delay, hands the
 * level over to gameOverScript. The story pages lead to the profile panel, and either of its
 * answers is saved and opens up the equipment and the guidance.
 */
#include "game/gameplay/GamePlayScript.h"

#include "engine/animation/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Debug.h"
#include "engine/core/Time.h"
#include "engine/physics/Rigidbody.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "game/gameplay/Countdown.h"
#include "game/gameplay/GameOverScript.h"
#include "game/gameplay/LeaveForMainMenu.h"
#include "game/gameplay/LevelIndex.h"
#include "game/gameplay/PlayerScript.h"
#include "game/media/MusicPlayer.h"
#include "game/media/ScreenRecorder.h"
#include "game/media/SoundManagerScript.h"
#include "game/media/SoundSetting.h"
#include "game/state/GameConstants.h"
#include "game/state/LevelConstants.h"
#include "game/state/SceneChange.h"
#include "game/state/SavedKeys.h"
#include "game/vehicles/IntelligentDistanceCalculator.h"
#include "packages/ads/Ads.h"
#include "packages/character/MovementInput.h"

#include <algorithm>
#include <array>
#include <charconv>

namespace game {

using engine::Debug;
using engine::GameObject;
using engine::PlayerPrefs;
using engine::Time;

namespace {

// The exercise bar fills by this much a physics step: 1429 steps from empty to full.
constexpr float kExerciseBarStep = 0.0007f;
// Taken off once a physics step, not once a second: a timer set to 1 is below zero after ten
// steps.
constexpr float kSpeedTimerDecay = 0.1f;
// Animation speeds of the trainee's exercise while the speed timer runs down after a tap.
constexpr float kNormalSpeed = 1.0f;
constexpr float kFastestSpeed = 2.5f;
constexpr float kFastSpeed = 2.0f;
constexpr float kWindDownSpeed = 0.5f;

constexpr int kJoggingLevel = 2;
constexpr int kSwimmingLevel = 3;
constexpr int kEncouragementCount = 20;
constexpr float kEncouragementSeconds = 10.0f;

// The profile panel: children 0..3 hold the input fields, child 4 the error message.
constexpr int kNameField = 0;
constexpr int kDetailFieldCount = 3;
constexpr int kProfileErrorMessage = 4;

constexpr std::string_view kSkippedProfileAdvice =
    "it seems like you didn't fill up the requirements. Well i would like to suggest you to start with 30 Air "
    "squat workout.";

// On these levels progress is the exercise bar; the arrow and destination marker stay hidden, and
// the trainee starts at a spawn point of the level.
bool IsBarLevel(int levelNo) { return levelNo == kJoggingLevel || levelNo == kSwimmingLevel; }

// With no advert ready the button that called this simply carries on; nothing waits for one to
// load.
void ShowInterstitialIfReady() {
    if (pkg::Ads::IsInterstitialReady()) pkg::Ads::ShowInterstitial();
}

// For objects that may be absent, such as a level without its own element or an empty exercises
// list. Objects called directly elsewhere in this class have to be set in the scene.
void SetActive(GameObject* object, bool active) {
    if (object) object->SetActive(active);
}

// The saved name, a blank, then `text`: how every objective addresses the trainee.
std::string Addressed(std::string_view text) {
    return PlayerPrefs::GetString(SavedKeys::kPlayerName) + " " + std::string(text);
}

// Gives the fewest digits that read back as the same float, so 0.1f becomes "0.1". 32 characters
// hold the longest such text, which is why the result's error code is not looked at.
std::string ShortestText(float value) {
    std::array<char, 32> buffer{};
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
    return std::string(buffer.data(), result.ptr);
}

// Bytes of the UTF-8 character that starts with `lead` (a stray byte counts as one), so a typed
// story never shows half a letter.
std::size_t CharacterLength(unsigned char lead) {
    // Tested from the highest range down, so the first match is the right one: a musical note that
    // starts with 0xE2 fails the first test, passes the second and counts as three bytes.
    if (lead >= 0xF0) return 4;
    if (lead >= 0xE0) return 3;
    if (lead >= 0xC0) return 2;
    return 1;
}

// The child has to exist. One without an InputField reads as empty text, which fails both the name
// and the detail test.
std::string FieldText(GameObject* panel, int child) {
    auto* field = panel->transform()->GetChild(child)->gameObject()->GetComponent<engine::InputField>();
    return field ? field->text() : std::string();
}

// The patterns "^[a-zA-Z'.]{1,40}$" and "^[0-9]+(\.[0-9][0-9]?)?", checked in one pass over the
// text: a recursive matcher runs out of stack on a long enough field.
bool IsValidName(const std::string& name) {
    const auto allowed = [](char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '\'' || c == '.'; };
    return !name.empty() && name.size() <= 40 && std::all_of(name.begin(), name.end(), allowed);
}

// Only the beginning is looked at, and with no end to the pattern, a first digit is the whole test:
// "12.5kg" passes, ".5" and "" do not.
bool IsValidDetail(const std::string& detail) { return !detail.empty() && detail.front() >= '0' && detail.front() <= '9'; }

}  // namespace

void GamePlayScript::Start() {
    InitialValues();
    SoundSetting::Apply();
}

// Prepares the scene for the current level. The level number is corrected before anything else,
// since the lookups below use it as an index.
void GamePlayScript::InitialValues() {
    if (!IsPlayableLevel(GameConstants::levelNo)) {
        const int playable = NearestPlayableLevel(GameConstants::levelNo);
        Debug::LogWarning("GamePlay has no level " + std::to_string(GameConstants::levelNo) + "; playing level " +
                          std::to_string(playable));
        GameConstants::levelNo = playable;
    }
    const int n = GameConstants::levelNo;
    SetActive(LevelElement(LevelsObject, n), true);

    GameObject* equipment = exercises.empty() ? nullptr : exercises.front();
    // The desk and the equipment take turns: without a saved profile tableCollider is on and the
    // first exercise off, until the OK or Skip button of the profile panel turns the exercise on.
    if (PlayerPrefs::GetInt(SavedKeys::kPlayerInfo, SavedKeys::kPlayerInfoDefault) != 0) {
        tableCollider->SetActive(false);
        SetActive(equipment, true);
        objective_UI->SetActive(true);
    } else {
        tableCollider->SetActive(true);
        SetActive(equipment, false);
    }

    GameConstants::isGameStarted = true;
    pauseDialog_UI->SetActive(false);

    const std::string& objective = LevelConstants::levelObjective[LevelIndex(n)];
    objective_Text->text = Addressed(objective);
    pause_Text->text = objective;

    // Levels other than 1 open on the objective with the canvas hidden; OkObjectiveButton_OnClick
    // brings the canvas back. On level 1 without a profile, the objective waits for the profile
    // panel.
    if (n != 1) {
        canvas_UI->gameObject()->SetActive(false);
        objective_UI->SetActive(true);
    }
    if (IsBarLevel(n)) {
        DestinationImage->SetActive(false);
        arrowImage->SetActive(false);
        // A bar level without a spawn point leaves the trainee where the scene placed them.
        if (GameObject* spawn = LevelElement(LevelSpawnPoint, n)) {
            engine::Transform* trainee = currentPlayer->transform();
            trainee->SetPosition(spawn->transform()->position());
            trainee->SetRotation(spawn->transform()->rotation());
        }
    }
}

void GamePlayScript::FixedUpdate() {
    const int n = GameConstants::levelNo;
    // Repeated each step rather than left to InitialValues, because ShowGuidance turns both back
    // on when the profile panel closes, whatever the level.
    if (IsBarLevel(n)) {
        DestinationImage->SetActive(false);
        arrowImage->SetActive(false);
    }

    // Jogging fills on the flag alone; steering was checked when the sprint button went down.
    if (exericesBarCheck && !levelComplateCheck && n == kJoggingLevel) FillExerciseBar();

    const float sideways = SidewaysInput();
    GameObject* swimEffect = Trainee() ? Trainee()->MovePoolParticle : nullptr;
    if (sideways == 0.0f && n == kSwimmingLevel) SetActive(swimEffect, false);
    // Swimming also needs sideways input in this very step, so the bar pauses whenever the trainee
    // stops steering, and the test above then hides the pool effect.
    if (exericesBarCheck && !levelComplateCheck && sideways != 0.0f && n == kSwimmingLevel) {
        SetActive(swimEffect, true);
        FillExerciseBar();
    }

    SetExerciseSpeed();
}

void GamePlayScript::FillExerciseBar() {
    auto* fill = exericesFilBar->transform()->GetChild(0)->gameObject()->GetComponent<engine::Image>();
    fill->SetFillAmount(fill->fillAmount() + kExerciseBarStep);
    // The test is for exactly 1, so it relies on the image holding its fill at 1; steps of 0.0007
    // would not land there by themselves. The flag goes up before the call, so FixedUpdate stops
    // filling and the level completes once from here.
    if (fill->fillAmount() == 1.0f) {
        levelComplateCheck = true;
        gameOverScript->LevelComplete();
    }
}

// Counts the timer down and picks the animation speed from what is left. Normal speed is set first
// and stays for values outside the bands, such as 0.3.
void GamePlayScript::SetExerciseSpeed() {
    float t = exerciseSpeedCheckTime;
    if (t < 0.0f) return;  // the trainee's equipment trigger holds the idle pace meanwhile
    t -= kSpeedTimerDecay;
    exerciseSpeedCheckTime = t;
    engine::Animator* animator = TraineeAnimator();
    animator->speed = kNormalSpeed;

    float band = 0.0f;
    // Rounding decides the edges. From 1, the steps give about 0.9, 0.8, 0.7 and 0.6 at the
    // fastest speed; the next lands a hair under 0.5 and gets the fast one. Just under 0.4 and 0.3
    // run at normal speed, just under 0.2 winds down, and just under 0.1 is normal again.
    if (t >= 0.5f) band = kFastestSpeed;
    else if (t >= 0.4f) band = kFastSpeed;
    else if (t >= 0.1f && t <= 0.2f) band = kWindDownSpeed;
    if (band == 0.0f) return;
    animator->speed = band;
    Debug::Log(ShortestText(t) + "speed");
}

void GamePlayScript::OkObjectiveButton_OnClick() {
    soundManager_Script->PlayAudioClip("buttonClick");
    Time::timeScale = 1.0f;
    canvas_UI->gameObject()->SetActive(true);
    selfieButton->SetActive(true);
    PointGuidanceAtDestination();
    objective_UI->SetActive(false);
    musicButton->SetActive(true);
}

void GamePlayScript::PauseButton_OnClick() {
    soundManager_Script->PlayAudioClip("buttonClick");
    pauseDialog_UI->SetActive(true);
    Time::timeScale = 0.0f;
}

void GamePlayScript::ResumeButton_OnClick() {
    Time::timeScale = 1.0f;
    soundManager_Script->PlayAudioClip("buttonClick");
    ShowInterstitialIfReady();
    GameConstants::isGamePause = false;
    pauseDialog_UI->SetActive(false);
}

void GamePlayScript::RestartButton_OnClick() {
    soundManager_Script->PlayAudioClip("buttonClick");
    ShowInterstitialIfReady();
    GameConstants::ResetAllStatic2();
    // Undoes the 0 set by PauseButton_OnClick before the delayed load is started.
    Time::timeScale = 1.0f;
    loadingImages->SetActive(true);
    StartCoroutine(RestartDelay(kLoadingSeconds));
}

void GamePlayScript::MainMenuButton_OnClick() {
    Time::timeScale = 1.0f;
    soundManager_Script->PlayAudioClip("buttonClick");
    ShowInterstitialIfReady();
    LeaveForMainMenu(loadingImages);
    StartCoroutine(MainMenuDelay(kLoadingSeconds));
}

engine::Coroutine GamePlayScript::RestartDelay(float delayTime) { return LoadSceneAfter(delayTime, "GamePlay"); }

engine::Coroutine GamePlayScript::MainMenuDelay(float delayTime) { return LoadSceneAfter(delayTime, "MainMenu"); }

// The delayed way to a win, for levels not decided by the bar filling up. The shared flag is set
// first, so whatever LevelComplete runs already sees it.
engine::Coroutine GamePlayScript::CallLevelComplete(float delayTime) {
    co_await engine::WaitForSeconds{delayTime};
    GameConstants::levelComplete = true;
    gameOverScript->LevelComplete();
}

// selfieCheck blocks further taps from here until the picture is kept or deleted, not merely until
// the animation ends.
void GamePlayScript::SelfieButtonOnClick() {
    if (selfieCheck) return;
    selfieCheck = true;
    TraineeAnimator()->SetBool("selfie", true);
    Trainee()->phone->SetActive(true);
    StartCoroutine(SelfieButtonOnClickDelay());
}

// Pose for 2.3 s, then light, shutter sound and capture together; the light goes off 0.1 s later,
// and after one more second the preview replaces the camera. The preview is up about 3.4 s after
// the tap.
engine::Coroutine GamePlayScript::SelfieButtonOnClickDelay() {
    co_await engine::WaitForSeconds{2.3f};
    TraineeAnimator()->SetBool("selfie", false);
    Trainee()->pointLight->SetActive(true);
    soundManager_Script->PlayAudioClip("cameraClick");
    selfieCamera->SetActive(true);
    screenRecorder->CaptureScreenshot();
    co_await engine::WaitForSeconds{0.1f};
    Trainee()->pointLight->SetActive(false);
    co_await engine::WaitForSeconds{1.0f};
    selfieImage->SetActive(true);
    selfieCamera->SetActive(false);
    Trainee()->phone->SetActive(false);
}

// Writes nothing itself: the capture was already made in SelfieButtonOnClickDelay, so keeping it
// only means closing the preview and allowing the next selfie.
void GamePlayScript::SaveSelfieButton() {
    selfieImage->SetActive(false);
    selfieCheck = false;
}

void GamePlayScript::DeleteSelfieButton() {
    selfieImage->SetActive(false);
    selfieCheck = false;
    screenRecorder->DeleteCurrentImage();
}

// Swaps the level's background track for the music player. On the jogging level this is also what
// starts the run: the bar appears now and the sprint button a second later.
void GamePlayScript::MusicButtonOnClick() {
    musicPlayer->SetActive(true);
    musicButton->SetActive(false);
    musicOffButton->SetActive(true);
    if (GameConstants::levelNo == kJoggingLevel) exericesFilBar->SetActive(true);
    // Muted rather than stopped, so MusicButtonOffClick only has to lift the mute.
    if (auto* track = BackgroundTrack()) track->mute = true;
    TraineeAnimator()->SetBool("headPhone", true);
    if (auto* songs = musicPlayerScript->GetComponent<engine::AudioSource>()) songs->SetEnabled(true);
    StartCoroutine(MusicButtonOnClickDelay());
}

engine::Coroutine GamePlayScript::MusicButtonOnClickDelay() {
    co_await engine::WaitForSeconds{1.0f};
    if (GameConstants::levelNo == kJoggingLevel) sprintButton->SetActive(true);
    TraineeAnimator()->SetBool("headPhone", false);
}

void GamePlayScript::MusicButtonOffClick() {
    musicPlayer->SetActive(false);
    musicButton->SetActive(true);
    musicOffButton->SetActive(false);
    if (auto* songs = musicPlayerScript->GetComponent<engine::AudioSource>()) songs->SetEnabled(false);
    // With sound switched off in the settings, the track has to stay muted even though the songs
    // have ended.
    if (GameConstants::isSound) {
        if (auto* track = BackgroundTrack()) track->mute = false;
    }
}

// Steering is sampled only at the press. Steer first and the flag holds until the button lifts,
// even if the stick returns to the centre; press first and steer later, and nothing is set until
// the next press.
void GamePlayScript::SprintButtonDown() {
    if (SidewaysInput() != 0.0f) exericesBarCheck = true;
}

void GamePlayScript::SprintButtonUp() { exericesBarCheck = false; }

// Restarts the speed timer at value and locks this button until the left one is tapped, so the
// taps must alternate. The repetition count is not touched here; ExerciseCounterValueMethod raises
// it.
void GamePlayScript::counterIncrementRight(int value) {
    soundManager_Script->PlayAudioClip("buttonClick");
    exerciseSpeedCheckTime = static_cast<float>(value);
    IncrementTextButtonRight->interactable = false;
    IncrementTextButtonLeft->interactable = true;
}

void GamePlayScript::counterIncrementLeft(int value) {
    soundManager_Script->PlayAudioClip("buttonClick");
    exerciseSpeedCheckTime = static_cast<float>(value);
    IncrementTextButtonRight->interactable = true;
    IncrementTextButtonLeft->interactable = false;
}

void GamePlayScript::ExerciseCounterValueMethod() {
    ++exerciseCounterValue;
    CounterIncrementText->text = std::to_string(exerciseCounterValue);
    // An equality, so a count rising by one passes it a single time. That matters because the
    // banner is destroyed ten seconds later and cannot be shown again.
    if (exerciseCounterValue != kEncouragementCount) return;
    auto* label = exerciseObjective->transform()->GetChild(0)->gameObject()->GetComponent<engine::Text>();
    label->text = Addressed(LevelConstants::exerciseObjective[LevelIndex(GameConstants::levelNo)]);
    exerciseObjective->SetActive(true);
    engine::Object::Destroy(exerciseObjective, kEncouragementSeconds);
}

// Adds the page to storyText one character at a time, with at least a frame and letterPause
// between characters. It appends, so the caller clears the text first.
engine::Coroutine GamePlayScript::TypeText() {
    co_await engine::WaitForSeconds{1.0f};
    // A copy, so the loop's positions stay valid if message is given another page during a wait.
    const std::string page = message;
    for (std::size_t at = 0; at < page.size();) {
        // Capped at the bytes left, in case the page ends in the middle of a character.
        const std::size_t length = std::min(CharacterLength(static_cast<unsigned char>(page[at])), page.size() - at);
        storyText->text += page.substr(at, length);
        if (page[at] != ' ') soundManager_Script->PlayAudioClip("charSound");
        at += length;
        co_await engine::NextFrame{};
        co_await engine::WaitForSeconds{letterPause};
    }
}

// Story_CheckCount is the page now showing. At 1 the next text is story_Img2Text, index 0 of the
// array; at 3 it is story_Img4Text; at 4 the story closes and the profile panel opens. Other
// values only play the click.
void GamePlayScript::Story_Img_NextButton() {
    soundManager_Script->PlayAudioClip("buttonClick");
    const std::array<const std::string*, 3> nextPages{&story_Img2Text, &story_Img3Text, &story_Img4Text};
    if (Story_CheckCount >= 1 && Story_CheckCount <= 3) {
        Debug::Log(std::to_string(Story_CheckCount));
        // The page still being typed must stop before the text is cleared, or two coroutines would
        // mix their letters in the same label.
        StopAllCoroutines();
        message = *nextPages[static_cast<std::size_t>(Story_CheckCount - 1)];
        storyText->text.clear();
        ++Story_CheckCount;
        StartCoroutine(TypeText());
    } else if (Story_CheckCount == 4) {
        Debug::Log(std::to_string(Story_CheckCount));
        story_Dailoug->SetActive(false);
        userInputPannel->SetActive(true);
        PointGuidanceAtDestination();
        StopAllCoroutines();
    }
}

// Checks the name and the three details before saving anything, so a rejected form leaves the
// saved profile as it was and the panel open for another try.
void GamePlayScript::UserInputPannelOkButton() {
    const std::string name = FieldText(userInputPannel, kNameField);
    bool valid = IsValidName(name);
    for (int detail = 1; detail <= kDetailFieldCount; ++detail)
        valid = valid && IsValidDetail(FieldText(userInputPannel, detail));
    GameObject* error = userInputPannel->transform()->GetChild(kProfileErrorMessage)->gameObject();
    if (!valid) {
        error->SetActive(true);
        return;
    }

    // Saved before the objective is built, because Addressed reads the name back from the
    // preferences.
    PlayerPrefs::SetString(SavedKeys::kPlayerName, name);
    objective_Text->text = Addressed(LevelConstants::levelObjective[LevelIndex(GameConstants::levelNo)]);
    userInputPannel->SetActive(false);
    Player_UI->SetActive(true);
    gymOwner->GetComponent<engine::Animator>()->SetBool("idle", false);
    SetTraineeMovement(true);
    objective_UI->SetActive(true);
    SetActive(exercises.empty() ? nullptr : exercises.front(), true);
    error->SetActive(false);
    // From now on InitialValues skips the desk and puts the equipment out at once.
    PlayerPrefs::SetInt(SavedKeys::kPlayerInfo, SavedKeys::kPlayerInfoDone);
    if (auto* track = BackgroundTrack()) track->mute = false;
    ShowGuidance();
}

void GamePlayScript::UserInputPannelSkipButton() {
    PlayerPrefs::SetString(SavedKeys::kPlayerName, SavedKeys::kPlayerNameSkipped);
    objective_Text->text = PlayerPrefs::GetString(SavedKeys::kPlayerName) + std::string(kSkippedProfileAdvice);
    gymOwner->GetComponent<engine::Animator>()->SetBool("idle", false);
    SetTraineeMovement(true);
    Player_UI->SetActive(true);
    userInputPannel->SetActive(false);
    objective_UI->SetActive(true);
    SetActive(exercises.empty() ? nullptr : exercises.front(), true);
    ShowGuidance();
    PlayerPrefs::SetInt(SavedKeys::kPlayerInfo, SavedKeys::kPlayerInfoDone);
}

// The destination is the first child of the level's object. A level without one keeps the previous
// target.
void GamePlayScript::PointGuidanceAtDestination() {
    GameObject* level = LevelElement(LevelsObject, GameConstants::levelNo);
    if (!level || level->transform()->childCount() == 0) return;
    playerIntelligentDistanceCalculator->targetDestination = level->transform()->GetChild(0);
}

void GamePlayScript::ShowGuidance() {
    playerIntelligentDistanceCalculator->SetEnabled(true);
    DestinationImage->SetActive(true);
    arrowImage->SetActive(true);
}

// Input and physics are switched together: with movement off the input is ignored and the body is
// kinematic, so forces do not push the trainee either.
void GamePlayScript::SetTraineeMovement(bool on) {
    if (auto* input = currentPlayer->GetComponent<pkg::MovementInput>()) input->ignoreInput = !on;
    if (auto* body = currentPlayer->GetComponent<engine::Rigidbody>()) body->isKinematic = !on;
}

// Without a MovementInput this reads as not steering, so sprinting cannot begin and the swimming
// bar does not fill.
float GamePlayScript::SidewaysInput() const {
    auto* input = currentPlayer->GetComponent<pkg::MovementInput>();
    return input ? input->horizontal() : 0.0f;
}

PlayerScript* GamePlayScript::Trainee() const { return currentPlayer->GetComponent<PlayerScript>(); }

engine::Animator* GamePlayScript::TraineeAnimator() const { return currentPlayer->GetComponent<engine::Animator>(); }

// The track is expected on the sound manager's first child. It can be null, so callers test the
// result before changing its mute.
engine::AudioSource* GamePlayScript::BackgroundTrack() const {
    engine::Transform* sounds = soundManager_Script->transform();
    if (sounds->childCount() == 0) return nullptr;
    return sounds->GetChild(0)->gameObject()->GetComponent<engine::AudioSource>();
}

}  // namespace game
