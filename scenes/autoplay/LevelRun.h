// LevelRun: the autoplay bot through one visit of the "GamePlay" scene. It reads the screen each
// frame and does what a player does there: walks to the reception table and reads the story, fills
// in the profile, accepts the objective, walks to the level's equipment and taps left and right in
// turn at a steady pace, or jogs the track holding the sprint button with the music on, or swims
// strokes from side to side in the pool; at the results it answers the rate-us prompt and goes on.
// Depends on game/gameplay and game/state (to read the results), the bot's eyes and hands.
#pragma once

#include "scenes/autoplay/LevelPlan.h"

#include <optional>
#include <string>

namespace scenes::autoplay {

class BotHands;

struct LevelResult {
    int level = 0;
    bool completed = false;
    int repetitions = 0;
    int cash = 0;
    // From the scene's first frame to the results.
    double gameSeconds = 0;
    // The one line the bot prints for the level.
    std::string Line() const;
};

class LevelRun {
public:
    // `goOn`: press next at the results when the game offers it. `rateYes`: the answer to the
    // rate-us prompt, should it come.
    LevelRun(int level, bool goOn, bool rateYes);

    // One look at the screen and at most one act.
    void Act(BotHands& hands);
    // Presses restart at the results (to see the level played again).
    void Replay(BotHands& hands);

    int level() const { return level_; }
    // The rate-us prompt came and was answered.
    bool answeredRateUs() const { return answeredRateUs_; }
    // The results, once the dialog showed them.
    const std::optional<LevelResult>& result() const { return result_; }
    // Why the bot cannot go on here; nothing while all goes well.
    const std::optional<std::string>& stuck() const { return stuck_; }
    // What the bot is doing, for messages.
    const char* doing() const;

private:
    enum class Stage {
        Arriving, ToTable, Story, Profile, Objective, ToWork, Working, Music, Jogging, ToPool, Swimming, Results,
        Leaving
    };

    void Enter(Stage stage);
    double secondsDoing() const;
    // Real seconds the current stage may last before the bot calls itself stuck.
    double Patience() const;
    void Results(BotHands& hands);
    void ReadResults();
    void Story(BotHands& hands);
    void Profile(BotHands& hands);
    void Workout(BotHands& hands);
    void Jog(BotHands& hands);
    void Swim(BotHands& hands);
    // Walks to `target` at most a few times before calling itself stuck.
    void WalkTo(BotHands& hands, const std::string& target, const char* radius);
    bool TraineeAtWork() const;

    int level_;
    bool goOn_;
    bool rateYes_;
    LevelPlan plan_;
    double startTime_;
    Stage stage_ = Stage::Arriving;
    double stageSince_;
    std::optional<LevelResult> result_;
    std::optional<std::string> stuck_;

    int walks_ = 0;
    bool atWork_ = false;
    double nextTapAt_ = 0;
    std::string pageSeen_;
    double pageStartedAt_ = 0;
    double pageChangedAt_ = 0;
    int fieldsTyped_ = 0;
    bool profileSaved_ = false;
    bool musicOn_ = false;
    bool moving_ = false;
    bool sprinting_ = false;
    bool jogArrived_ = false;
    bool strokeRight_ = true;
    bool letGo_ = false;
    bool answeredRateUs_ = false;
};

}  // namespace scenes::autoplay
