#include "scenes/autoplay/AutoplayBot.h"

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/gameplay/GamePlayScript.h"
#include "game/state/GameConstants.h"
#include "game/state/LevelConstants.h"
#include "game/state/SavedKeys.h"
#include "packages/ads/Ads.h"
#include "scenes/autoplay/BotEyes.h"

#include <cstdio>
#include <iostream>

namespace scenes::autoplay {
namespace {

// Real seconds the bot waits on one screen or one thing before it calls itself stuck.
constexpr double kSplashSeconds = 30.0;
constexpr double kMenuSeconds = 60.0;
// An advert whose close button never shows is closed the way a script closes it.
constexpr double kAdvertPatienceSeconds = 40.0;
// Failed acts in a row (a tap on a control that had just gone) before the bot gives up.
constexpr int kMostHandFailures = 20;

game::GamePlayScript* FindController() {
    for (engine::GameObject* g : engine::Runtime::AllObjects())
        if (auto* controller = g->GetComponent<game::GamePlayScript>(); controller && !g->destroyRequested())
            return controller;
    return nullptr;
}

}  // namespace

AutoplayBot::AutoplayBot(int levels) : levels_(levels), menu_(1) {}

std::function<std::optional<int>()> AutoplayBot::Hook(int levels) {
    auto bot = std::make_shared<AutoplayBot>(levels);
    return [bot] { return bot->BeforeFrame(); };
}

std::optional<int> AutoplayBot::BeforeFrame() {
    hands_.Step();
    if (std::optional<std::string> failure = hands_.TakeFailure()) {
        engine::Debug::LogWarning("autoplay: " + *failure);
        if (hands_.failuresInARow() >= kMostHandFailures) return Fail("the bot's acts keep failing; last: " + *failure);
    }

    if (pkg::Ads::isAdvertShowing()) {
        CloseAdvert();
        return std::nullopt;
    }
    advertSince_ = -1;

    const std::string& scene = engine::SceneManager::GetActiveScene().name;
    if (scene != scene_) {
        scene_ = scene;
        sceneSince_ = engine::Time::unscaledTime;
        // Back on the menus, the way to the level the bot is due to play starts afresh.
        if (scene == "MainMenu") menu_ = MenuRun(nextLevel_);
    }
    if (scene == "GamePlay") return OnGamePlay();
    if (scene == "MainMenu") return OnMainMenu();
    if (engine::Time::unscaledTime - sceneSince_ > kSplashSeconds)
        return Fail("still on the \"" + scene + "\" scene after " + std::to_string(static_cast<int>(kSplashSeconds)) +
                    " s");
    return std::nullopt;
}

void AutoplayBot::CloseAdvert() {
    const double now = engine::Time::unscaledTime;
    if (advertSince_ < 0) {
        // An advert pops up over everything: the finger on the sprint button lifts, the thumb too.
        advertSince_ = now;
        hands_.LetGo();
        hands_.Rest(BotHands::kReactionSeconds);
    }
    if (hands_.Busy()) return;
    // A rewarded video runs to its end by itself; an interstitial waits for its close button.
    if (IsShown("AdvertCloseButton")) hands_.Do({"click", "AdvertCloseButton"});
    else if (now - advertSince_ > kAdvertPatienceSeconds) hands_.Do({"ad", "close"});
}

std::optional<int> AutoplayBot::OnMainMenu() {
    run_.reset();
    menu_.Act(hands_);
    if (menu_.blocked()) return Fail("on the level selection: " + *menu_.blocked());
    if (engine::Time::unscaledTime - sceneSince_ > kMenuSeconds)
        return Fail("still on the main menu after " + std::to_string(static_cast<int>(kMenuSeconds)) + " s, " +
                    menu_.doing());
    return std::nullopt;
}

std::optional<int> AutoplayBot::OnGamePlay() {
    game::GamePlayScript* controller = controller_.get();
    if (!controller || controller->gameObject()->destroyRequested()) {
        controller = FindController();
        if (!controller) return std::nullopt;
    }
    if (controller_.get() != controller)
        if (std::optional<int> code = BeginLevel(controller)) return code;

    run_->Act(hands_);
    if (run_->stuck()) return Fail("level " + std::to_string(run_->level()) + ": " + *run_->stuck());
    return CheckLevelResult();
}

std::optional<int> AutoplayBot::BeginLevel(game::GamePlayScript* controller) {
    controller_ = controller;
    const int level = game::GameConstants::levelNo;
    if (replaying_) {
        if (level != nextLevel_ - 1)
            return Fail("restart after level " + std::to_string(nextLevel_ - 1) + " started level " +
                        std::to_string(level));
        std::cout << "restart after level " << level << ": level " << level << " plays again" << std::endl;
        return Succeed();
    }
    // Started straight in a level (--scene GamePlay --level N): the bot plays on from there.
    if (!firstLevel_) {
        if (level > levels_)
            return Fail("the game started at level " + std::to_string(level) + ", past the last level asked for (" +
                        std::to_string(levels_) + ")");
        firstLevel_ = level;
        nextLevel_ = level;
        runStartTime_ = engine::Time::time;
    }
    if (level != nextLevel_)
        return Fail("expected level " + std::to_string(nextLevel_) + ", the game started level " +
                    std::to_string(level));
    // The next prompt gets the other answer: "later" first, as most players say, then "rate now".
    if (run_ && run_->answeredRateUs()) ++rateUsAnswers_;
    run_ = std::make_unique<LevelRun>(level, level < levels_, rateUsAnswers_ > 0);
    reported_ = false;
    return std::nullopt;
}

std::optional<int> AutoplayBot::CheckLevelResult() {
    const std::optional<LevelResult>& result = run_->result();
    if (!result) return std::nullopt;
    if (!reported_) {
        reported_ = true;
        std::cout << result->Line() << std::endl;
        if (!result->completed) {
            const int i = result->level - 1;
            return Fail("level " + std::to_string(result->level) + " failed with " +
                        std::to_string(result->repetitions) + " of " +
                        std::to_string(game::LevelConstants::totalCount[i]) + " repetitions");
        }
        ++nextLevel_;
    }
    if (result->level < levels_) return std::nullopt;
    // The last level asked for. After the game's very last one only restart is offered: see it
    // play the level again.
    if (result->level < game::LevelConstants::kLevelCount) return Succeed();
    if (IsShown("NextButton_OnClick")) return Fail("after the last level the results still offer next");
    replaying_ = true;
    run_->Replay(hands_);
    return std::nullopt;
}

std::optional<int> AutoplayBot::Fail(const std::string& message) {
    hands_.LetGo();
    std::cerr << "autoplay: " << message << std::endl;
    return 1;
}

std::optional<int> AutoplayBot::Succeed() {
    hands_.LetGo();
    char line[160];
    std::snprintf(line, sizeof line, "autoplay: levels %d to %d completed, cash %d, %.1f s game time in the levels",
                  firstLevel_, levels_, engine::PlayerPrefs::GetInt(std::string(game::SavedKeys::kCash), 0),
                  engine::Time::time - runStartTime_);
    std::cout << line << std::endl;
    return 0;
}

}  // namespace scenes::autoplay
