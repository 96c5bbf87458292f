#include "scenes/autoplay/LevelRun.h"

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/gameplay/Countdown.h"
#include "game/state/GameConstants.h"
#include "game/state/LevelConstants.h"
#include "game/state/SavedKeys.h"
#include "scenes/autoplay/BotEyes.h"
#include "scenes/autoplay/BotHands.h"

#include <cstdio>
#include <string>
#include <utility>

namespace scenes::autoplay {
namespace {

constexpr const char* kTapRight = "counterIncrementRight(1)";
constexpr const char* kTapLeft = "counterIncrementLeft(1)";
// A steady rhythm of taps, left and right in turn, in game seconds: four a second.
constexpr double kTapSeconds = 0.25;
// A page of the story is read once it has stood still this long, or after the longest read.
constexpr double kPageTypedSeconds = 0.6;
constexpr double kLongestReadSeconds = 10.0;
// One stroke in the pool, in real seconds, before the thumb turns to the other side.
constexpr double kStrokeSeconds = 3.0;
constexpr int kMostWalks = 3;
// A first look at a freshly loaded level before the first act.
constexpr double kFirstLookSeconds = 0.5;
// Real seconds on one stage before the bot calls itself stuck; a workout lasts the level's clock
// and this much more.
constexpr double kStagePatienceSeconds = 120.0;
constexpr double kWorkoutSlackSeconds = 60.0;

// A profile a trainee would give.
constexpr std::pair<const char*, const char*> kProfile[] = {
    {"NameInput", "Alex"}, {"DetailInput1", "28"}, {"DetailInput2", "175"}, {"DetailInput3", "70.5"}};

const char* StageName(int stage) {
    static const char* const names[] = {
        "arriving in the level",    "walking to the reception table", "reading the story",
        "filling in the profile",   "reading the objective",          "walking to the equipment",
        "working out",              "turning the music on",           "jogging with the sprint button held",
        "walking into the pool",    "swimming",                       "reading the results",
        "leaving the level"};
    return names[stage];
}

// The count on the HUD's repetitions panel.
int RepetitionsShown() {
    const std::string shown = TextOf("CounterIncrementText");
    int count = 0;
    return std::sscanf(shown.c_str(), "%d", &count) == 1 ? count : 0;
}

}  // namespace

std::string LevelResult::Line() const {
    char line[160];
    std::snprintf(line, sizeof line, "level %d: %s, %d repetitions, cash %d, %.1f s game time", level,
                  completed ? "completed" : "failed", repetitions, cash, gameSeconds);
    return line;
}

LevelRun::LevelRun(int level, bool goOn, bool rateYes)
    : level_(level),
      goOn_(goOn),
      rateYes_(rateYes),
      plan_(LevelPlan::Read(level)),
      startTime_(engine::Time::time),
      stageSince_(engine::Time::unscaledTime) {
    if (plan_.kind == LevelPlan::Kind::Unknown) stuck_ = "no Level" + std::to_string(level) + " object to play";
}

const char* LevelRun::doing() const { return StageName(static_cast<int>(stage_)); }

double LevelRun::secondsDoing() const { return engine::Time::unscaledTime - stageSince_; }

double LevelRun::Patience() const {
    if (stage_ != Stage::Working) return kStagePatienceSeconds;
    return game::LevelConstants::levelTime[static_cast<size_t>(level_ - 1)] + kWorkoutSlackSeconds;
}

void LevelRun::Enter(Stage stage) {
    if (stage_ == stage) return;
    stage_ = stage;
    stageSince_ = engine::Time::unscaledTime;
}

void LevelRun::Act(BotHands& hands) {
    if (!stuck_ && secondsDoing() > Patience())
        stuck_ = std::string("still ") + doing() + " after " + std::to_string(static_cast<int>(Patience())) +
                 " s (last act: " + hands.lastCommand() + ")";
    if (stuck_) return;
    if (IsShown("gameOver_Dialog")) {
        Results(hands);
        return;
    }
    if (!atWork_ && TraineeAtWork()) atWork_ = true;
    if (stage_ == Stage::Arriving && secondsDoing() < kFirstLookSeconds) return;
    if (hands.Busy() || stage_ == Stage::Leaving || IsShown("loadingImages")) return;

    if (IsShown("userInputPannel")) return Profile(hands);
    if (IsShown("story_Dailoug")) return Story(hands);
    if (IsShown("objective_UI")) {
        Enter(Stage::Objective);
        hands.Do({"click", "OkObjectiveButton_OnClick"});
        return;
    }
    if (IsShown("pauseDialog_UI")) {
        hands.Do({"click", "ResumeButton_OnClick"});
        return;
    }
    if (IsShown("tableCollider")) {
        Enter(Stage::ToTable);
        WalkTo(hands, "tableCollider", "0.5");
        return;
    }
    switch (plan_.kind) {
        case LevelPlan::Kind::Workout: return Workout(hands);
        case LevelPlan::Kind::Jog: return Jog(hands);
        case LevelPlan::Kind::Swim: return Swim(hands);
        case LevelPlan::Kind::Unknown: return;
    }
}

bool LevelRun::TraineeAtWork() const {
    if (IsShown("StartExerciseDailoug")) return true;
    engine::GameObject* clock = Seen("countDown");
    auto* countdown = clock ? clock->GetComponent<game::Countdown>() : nullptr;
    return countdown && countdown->stratCountDown;
}

void LevelRun::WalkTo(BotHands& hands, const std::string& target, const char* radius) {
    if (++walks_ > kMostWalks) {
        stuck_ = "the trainee did not get to " + target + " in " + std::to_string(kMostWalks) + " walks";
        return;
    }
    hands.Do({"walkto", target, radius}, 0.2);
}

void LevelRun::Story(BotHands& hands) {
    const double now = engine::Time::unscaledTime;
    if (stage_ != Stage::Story) {
        Enter(Stage::Story);
        walks_ = 0;
        pageSeen_.clear();
        pageStartedAt_ = pageChangedAt_ = now;
    }
    const std::string page = TextOf("storyText");
    if (page != pageSeen_) {
        pageSeen_ = page;
        pageChangedAt_ = now;
    }
    const bool typed = !page.empty() && now - pageChangedAt_ >= kPageTypedSeconds;
    if (!typed && now - pageStartedAt_ < kLongestReadSeconds) return;
    hands.Do({"click", "Story_Img_NextButton"});
    pageSeen_.clear();
    pageStartedAt_ = pageChangedAt_ = now;
}

void LevelRun::Profile(BotHands& hands) {
    Enter(Stage::Profile);
    if (fieldsTyped_ < static_cast<int>(std::size(kProfile))) {
        const auto& [field, text] = kProfile[fieldsTyped_++];
        hands.Do({"type", field, text});
    } else if (!profileSaved_) {
        hands.Do({"click", "UserInputPannelOkButton"});
        profileSaved_ = true;
    } else {
        // The panel stayed up: the game did not take the profile, so skip it as a player would.
        hands.Do({"click", "UserInputPannelSkipButton"});
    }
}

void LevelRun::Workout(BotHands& hands) {
    if (!atWork_) {
        Enter(Stage::ToWork);
        WalkTo(hands, plan_.target, "0.3");
        return;
    }
    Enter(Stage::Working);
    if (engine::Time::time < nextTapAt_) return;
    const char* side = IsTappable(kTapRight) ? kTapRight : IsTappable(kTapLeft) ? kTapLeft : nullptr;
    if (!side) return;
    hands.Do({"click", side}, 0.0);
    nextTapAt_ = engine::Time::time + kTapSeconds;
}

void LevelRun::Jog(BotHands& hands) {
    if (!musicOn_) {
        if (!IsShown("MusicButtonOnClick")) return;
        Enter(Stage::Music);
        hands.Do({"click", "MusicButtonOnClick"});
        musicOn_ = true;
        return;
    }
    if (!sprinting_) {
        // The sprint button comes a moment after the music; it only counts when pressed on the move.
        if (!IsShown("SprintButtonDown")) return;
        if (!IsReachable("SprintButtonDown") && IsShown("MusicButtonOffClick")) {
            // The music panel lies over the sprint button: put it away (the music stops with it).
            engine::Debug::LogWarning("autoplay: the music panel covers the sprint button; music off to reach it");
            hands.Do({"click", "MusicButtonOffClick"});
            return;
        }
        if (!moving_) {
            hands.Do({"move", "0.5", "1"}, 0.3);
            moving_ = true;
        } else {
            hands.Do({"press", "SprintButtonDown"}, 0.2);
            sprinting_ = true;
        }
        return;
    }
    Enter(Stage::Jogging);
    if (!jogArrived_) {
        // Along the track to its far end, then on round the grass until the bar is full.
        hands.Do({"walkto", plan_.target, "2"}, 0.0);
        jogArrived_ = true;
    } else {
        hands.Do({"move", "0.5", "1"}, 60.0);
    }
}

void LevelRun::Swim(BotHands& hands) {
    if (!IsShown("exericesFilBar")) {
        Enter(Stage::ToPool);
        WalkTo(hands, plan_.target, "0.5");
        return;
    }
    Enter(Stage::Swimming);
    hands.Do({"move", strokeRight_ ? "1" : "-1", "0.3"}, kStrokeSeconds);
    strokeRight_ = !strokeRight_;
}

void LevelRun::Results(BotHands& hands) {
    // Next or restart is pressed: the results stay on screen under the loading indicator.
    if (stage_ == Stage::Leaving) return;
    Enter(Stage::Results);
    if (!letGo_) {
        hands.LetGo();
        letGo_ = true;
        ReadResults();
    }
    if (hands.Busy()) return;
    if (IsShown("rateUs_Dialog")) {
        hands.Do({"click", rateYes_ ? "RateUs_Yes" : "RateUs_No"});
        answeredRateUs_ = true;
        return;
    }
    if (goOn_ && result_->completed && IsShown("NextButton_OnClick")) {
        hands.Do({"click", "NextButton_OnClick"});
        Enter(Stage::Leaving);
    }
}

void LevelRun::Replay(BotHands& hands) {
    if (hands.Busy() || stage_ != Stage::Results || IsShown("rateUs_Dialog")) return;
    hands.Do({"click", "RestartButton_OnClick"});
    Enter(Stage::Leaving);
}

void LevelRun::ReadResults() {
    LevelResult r;
    r.level = level_;
    r.completed = game::GameConstants::levelComplete;
    r.repetitions = RepetitionsShown();
    r.cash = engine::PlayerPrefs::GetInt(std::string(game::SavedKeys::kCash), 0);
    r.gameSeconds = engine::Time::time - startTime_;
    result_ = r;
}

}  // namespace scenes::autoplay
