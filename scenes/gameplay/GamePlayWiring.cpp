/*
 * Gathers the names of empty references into one list of strings, starting at the controller and
 * following its own fields to the trainee, the clock, the results and the sound player. One vector
 * is shared by the whole run: Checklist keeps a reference to it and appends, so names come out in
 * the order of checking. Each Check function covers one class through REQUIRE. A component that
 * cannot be reached is passed over, because the empty link to it has already been listed under the
 * controller.
 */
#include "scenes/gameplay/GamePlayWiring.h"

#include "game/gameplay/Countdown.h"
#include "game/gameplay/GameOverScript.h"
#include "game/gameplay/GamePlayScript.h"
#include "game/gameplay/PlayerScript.h"
#include "game/media/SoundManagerScript.h"

namespace scenes {

namespace {

// Appends to a vector it does not own, so that vector must outlive it. Nothing is thrown or
// stopped at the first gap; one run reports them all.
class Checklist {
public:
    explicit Checklist(std::vector<std::string>& missing) : missing_(missing) {}

    // T needs only to support `!`, so raw and smart pointers go through the same check.
    template <class T>
    void Require(const char* owner, const char* field, const T& reference) {
        if (!reference) missing_.push_back(std::string(owner) + "." + field);
    }
    // `count` is a minimum. A list that is too short is named once, however many entries it lacks,
    // and each null entry is then named with its index. With count 10, nine entries and a null at
    // 3 give "GamePlayScript.LevelsObject" and "GamePlayScript.LevelsObject[3]".
    template <class T>
    void RequireEach(const char* owner, const char* field, const std::vector<T*>& references, std::size_t count) {
        if (references.size() < count) missing_.push_back(std::string(owner) + "." + field);
        // Runs over the actual size, not `count`, so a short list is never read past its end and
        // entries beyond the minimum are checked too.
        for (std::size_t i = 0; i < references.size(); ++i)
            if (!references[i]) missing_.push_back(std::string(owner) + "." + field + "[" + std::to_string(i) + "]");
    }

private:
    std::vector<std::string>& missing_;
};

// Takes the reported name and the value from the same token, so a renamed field fails to compile
// here instead of being reported under its old name. It expects a Checklist called `list` in the
// calling function.
#define REQUIRE(owner, object, field) list.Require(owner, #field, (object).field)

// The fields are listed by hand: a reference added to the class goes unchecked until it gets a
// line here.
void CheckController(Checklist& list, const game::GamePlayScript& g) {
    const char* c = "GamePlayScript";
    REQUIRE(c, g, countDown);
    REQUIRE(c, g, loadingImages);
    REQUIRE(c, g, soundManager_Script);
    REQUIRE(c, g, gameOverScript);
    REQUIRE(c, g, joyStick);
    REQUIRE(c, g, playerIntelligentDistanceCalculator);
    REQUIRE(c, g, musicPlayerScript);
    REQUIRE(c, g, screenRecorder);
    REQUIRE(c, g, objective_UI);
    REQUIRE(c, g, objective_Text);
    REQUIRE(c, g, pause_Text);
    REQUIRE(c, g, currentPlayer);
    list.RequireEach(c, "LevelsObject", g.LevelsObject, 10);
    list.RequireEach(c, "LevelSpawnPoint", g.LevelSpawnPoint, 10);
    REQUIRE(c, g, canvas_UI);
    REQUIRE(c, g, pauseDialog_UI);
    REQUIRE(c, g, exerciseObjective);
    REQUIRE(c, g, CounterIncrementText);
    REQUIRE(c, g, IncrementTextButtonRight);
    REQUIRE(c, g, IncrementTextButtonLeft);
    REQUIRE(c, g, Player_UI);
    REQUIRE(c, g, userInputPannel);
    REQUIRE(c, g, gymOwner);
    REQUIRE(c, g, story_Dailoug);
    REQUIRE(c, g, storyText);
    REQUIRE(c, g, StartExerciseDailoug);
    REQUIRE(c, g, startSquatRod);
    REQUIRE(c, g, OverHeadSquatRod);
    REQUIRE(c, g, bicepRight);
    REQUIRE(c, g, bicepLeft);
    REQUIRE(c, g, tableCollider);
    list.RequireEach(c, "exercises", g.exercises, 1);
    REQUIRE(c, g, selfieImage);
    REQUIRE(c, g, selfieCamera);
    REQUIRE(c, g, selfieButton);
    REQUIRE(c, g, DestinationImage);
    REQUIRE(c, g, arrowImage);
    REQUIRE(c, g, sprintButton);
    REQUIRE(c, g, musicButton);
    REQUIRE(c, g, musicOffButton);
    REQUIRE(c, g, musicPlayer);
    REQUIRE(c, g, exericesFilBar);
}

void CheckTrainee(Checklist& list, const game::PlayerScript& p) {
    const char* c = "PlayerScript";
    REQUIRE(c, p, startSquatRodOrignal);
    REQUIRE(c, p, punchingBagAnimation);
    REQUIRE(c, p, gamePlayScript);
    REQUIRE(c, p, phone);
    REQUIRE(c, p, pointLight);
    REQUIRE(c, p, poolCollider);
    REQUIRE(c, p, IdlePoolParticle);
    REQUIRE(c, p, MovePoolParticle);
    REQUIRE(c, p, poolPostion);
}

// The clock holds its own links to the results and the sound player, set apart from the
// controller's in WireSoundsAndVerdict, so the controller's being set says nothing about these.
void CheckClock(Checklist& list, const game::Countdown& t) {
    const char* c = "Countdown";
    REQUIRE(c, t, gameOverScript);
    REQUIRE(c, t, soundManager_Script);
    REQUIRE(c, t, text);
}

void CheckResults(Checklist& list, const game::GameOverScript& r) {
    const char* c = "GameOverScript";
    REQUIRE(c, r, gamePlayScript);
    REQUIRE(c, r, soundManager_Script);
    REQUIRE(c, r, loading_Image);
    REQUIRE(c, r, gamePlay_UI);
    REQUIRE(c, r, gameOver_Dialog);
    REQUIRE(c, r, rateUs_Dialog);
    REQUIRE(c, r, revive_Dialog);
    REQUIRE(c, r, next_Button);
    REQUIRE(c, r, restart_Button);
    REQUIRE(c, r, gameOverTitle_text);
    REQUIRE(c, r, missionReward_Text);
    REQUIRE(c, r, TotalMissionReward_Text);
    REQUIRE(c, r, timer);
}

void CheckSounds(Checklist& list, const game::SoundManagerScript& s) {
    const char* c = "SoundManagerScript";
    REQUIRE(c, s, hornAudioSource_Component);
    REQUIRE(c, s, GameoverAudioSource_Component);
    REQUIRE(c, s, buttonClick_Clip);
    REQUIRE(c, s, lightOnOff_Clip);
    REQUIRE(c, s, selection_Clip);
    REQUIRE(c, s, mainmenu_Clip);
    REQUIRE(c, s, horn_Clip);
    REQUIRE(c, s, seatBelt_Clip);
    REQUIRE(c, s, parkingComplete_Clip);
    REQUIRE(c, s, levelComplete_Clip);
    REQUIRE(c, s, levelFailed_Clip);
    REQUIRE(c, s, xpIncreament_Clip);
    REQUIRE(c, s, xpDecreament_Clip);
    REQUIRE(c, s, carPurchased_Clip);
    REQUIRE(c, s, timerWarning_Clip);
    REQUIRE(c, s, robotToCar_Clip);
    REQUIRE(c, s, carToRobot_Clip);
    REQUIRE(c, s, blast_Clip);
    REQUIRE(c, s, punchSound);
    REQUIRE(c, s, stickManPunchSound);
    REQUIRE(c, s, cameraClick);
    REQUIRE(c, s, gamePlayTrack);
}

#undef REQUIRE

}  // namespace

// An empty result means that every listed reference is set.
std::vector<std::string> UnwiredGamePlayFields(const game::GamePlayScript& gamePlay) {
    std::vector<std::string> missing;
    Checklist list(missing);
    CheckController(list, gamePlay);
    // A null currentPlayer was listed by CheckController just above, so the guard only prevents
    // following it.
    if (gamePlay.currentPlayer) {
        // The trainee's script is looked up on the object instead of being held in a field, so its
        // absence has no field name and gets a worded entry.
        if (const auto* trainee = gamePlay.currentPlayer->GetComponent<game::PlayerScript>()) CheckTrainee(list, *trainee);
        else missing.push_back("PlayerScript (none on GamePlayScript.currentPlayer)");
    }
    if (gamePlay.countDown) CheckClock(list, *gamePlay.countDown);
    if (gamePlay.gameOverScript) CheckResults(list, *gamePlay.gameOverScript);
    if (gamePlay.soundManager_Script) CheckSounds(list, *gamePlay.soundManager_Script);
    return missing;
}

}  // namespace scenes
