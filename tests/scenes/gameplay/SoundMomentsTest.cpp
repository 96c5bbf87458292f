// The named sounds the "GamePlay" scene binds to moments of play, heard at those moments: a punch
// at the bag, each counted repetition, taking the wheel and leaving it, the horn and the lights
// switch while driving.
#include "tests/support/GamePlayScene.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/SynthClips.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/input/Input.h"
#include "engine/ui/EventSystem.h"
#include "game/gameplay/GamePlayScript.h"
#include "game/media/SoundManagerScript.h"
#include "packages/vehicles/ControlManager.h"
#include "packages/vehicles/VehicleRecord.h"

#include <algorithm>
#include <map>
#include <vector>

namespace scenes::test {
namespace {

using namespace support;  // the scene fixture and its helpers

using engine::AudioSystem;

// Frames of play, with a log of the one-shots that started in them, by clip name.
class SoundMomentsTest : public GamePlaySceneTest {
protected:
    void Run(float seconds) {
        for (int i = 0; i < FrameCount(seconds); ++i) {
            Frames(1);
            const std::vector<AudioSystem::OneShot> now = AudioSystem::ActiveOneShots();
            for (const AudioSystem::OneShot& shot : now) {
                const bool goingOn = std::any_of(last_.begin(), last_.end(), [&](const AudioSystem::OneShot& before) {
                    return before.source == shot.source && before.clip == shot.clip && before.time <= shot.time;
                });
                if (!goingOn) ++started[shot.clip->name];
            }
            last_ = now;
        }
    }
    void Key(const char* name, bool down) {
        engine::Input::FeedKey(name, down);
        Run(0.1f);
    }

    game::SoundManagerScript& Sounds() { return *Find("soundManager_Script")->GetComponent<game::SoundManagerScript>(); }
    engine::AudioSource& Horn() { return *Sounds().hornAudioSource_Component; }
    bool Seated() { return Find("Car1/SeatPoint/Trainee") && Find("Car1/SeatPoint/Trainee")->activeInHierarchy(); }

    // Walks the trainee to Car1's door and boards it: with F, or in touch mode as the get-in button would.
    void Board() {
        Find("Trainee")->transform()->SetPosition(Find("Car1/HandlePoint")->transform()->position());
        Run(0.5f);
        if (pkg::ControlManager::instance->controlMode == pkg::ControlManager::kTouch) {
            pkg::ControlManager::drivingRequest = true;
        } else {
            Key("f", true);
            Key("f", false);
        }
        Run(5.0f);
        ASSERT_TRUE(Seated());
    }

    std::map<std::string, int> started;

private:
    std::vector<AudioSystem::OneShot> last_;
};

TEST_F(SoundMomentsTest, EveryPunchAtTheBagLandsWithAThudAndEveryRepetitionCountedChimes) {
    SaveProfile();
    Play(6);
    Controller().OkObjectiveButton_OnClick();
    Find("Trainee")->transform()->SetPosition(Find("punch6")->transform()->position());
    Run(1.5f);
    ASSERT_TRUE(Find("StartExerciseDailoug")->activeInHierarchy());
    Run(3.5f);  // past the workout's start dialog
    const auto& clips = engine::SynthClips::Shared();
    started.clear();
    const int before = Controller().exerciseCounterValue;
    for (int tap = 0; tap < 12; ++tap) {
        Controller().counterIncrementLeft(1);
        Run(0.3f);
        Controller().counterIncrementRight(1);
        Run(0.3f);
    }
    const int counted = Controller().exerciseCounterValue - before;
    ASSERT_GE(counted, 4);
    EXPECT_EQ(started[clips.xpUp->name], counted);
    // A left and a right each cycle; the cycle running as the log ends may have thrown one more.
    EXPECT_GE(started[clips.punch->name], 2 * counted - 1);
    EXPECT_LE(started[clips.punch->name], 2 * counted + 2);
}

TEST_F(SoundMomentsTest, TakingTheWheelAndLeavingItEachSoundOnce) {
    SaveProfile();
    Play(1);
    Controller().OkObjectiveButton_OnClick();
    const auto& clips = engine::SynthClips::Shared();
    Board();
    EXPECT_EQ(started[clips.robotToCar->name], 1);
    EXPECT_EQ(started[clips.carToRobot->name], 0);
    Run(2.0f);
    Key("f", true);
    Key("f", false);
    Run(4.0f);
    ASSERT_FALSE(Seated());
    EXPECT_EQ(started[clips.robotToCar->name], 1);
    EXPECT_EQ(started[clips.carToRobot->name], 1);
    EXPECT_EQ(started[clips.punch->name] + started[clips.xpUp->name], 0);
}

TEST_F(SoundMomentsTest, TheHornSoundsWhileHIsHeldAndOnlyWhileDriving) {
    SaveProfile();
    Play(1);
    Controller().OkObjectiveButton_OnClick();
    Key("h", true);
    Run(0.3f);
    EXPECT_FALSE(Horn().isPlaying()) << "on foot there is no horn";
    Key("h", false);

    Board();
    Key("h", true);
    EXPECT_TRUE(Horn().isPlaying());
    EXPECT_EQ(Horn().clip, engine::SynthClips::Shared().horn);
    Run(1.5f);
    EXPECT_TRUE(Horn().isPlaying()) << "held longer than the clip";
    Key("h", false);
    EXPECT_FALSE(Horn().isPlaying());

    // A quick tap still honks for a moment.
    engine::Input::FeedKey("h", true);
    engine::Input::FeedKey("h", false);
    Run(0.1f);
    EXPECT_TRUE(Horn().isPlaying());
    Run(0.4f);
    EXPECT_FALSE(Horn().isPlaying());

    // Paused, the key reaches nobody: the horn falls silent and stays so after the resume.
    Key("h", true);
    Run(pkg::ControlManager::kShortestHonkSeconds);
    ASSERT_TRUE(Horn().isPlaying());
    Controller().PauseButton_OnClick();
    Run(0.1f);
    EXPECT_FALSE(Horn().isPlaying());
    Controller().ResumeButton_OnClick();
    Run(0.3f);
    EXPECT_FALSE(Horn().isPlaying());
    Key("h", false);
}

// L switches the driven car's lamps, with a click of the switch; on foot it switches nothing.
TEST_F(SoundMomentsTest, LSwitchesTheLightsOfTheCarBeingDrivenWithAClick) {
    SaveProfile();
    Play(1);
    Controller().OkObjectiveButton_OnClick();
    const std::string click = engine::SynthClips::Shared().lightSwitch->name;
    auto* record = Find("Car1")->GetComponent<pkg::VehicleRecord>();
    ASSERT_FALSE(record->litLamps.empty());
    const auto lit = [&] {
        return std::all_of(record->litLamps.begin(), record->litLamps.end(),
                           [&](engine::GameObject* lamp) { return lamp->activeSelf() == record->lightsOn; }) &&
               record->lightsOn;
    };
    Key("l", true);
    Key("l", false);
    EXPECT_EQ(started[click], 0);
    Board();
    EXPECT_FALSE(lit());
    Key("l", true);
    EXPECT_TRUE(lit());
    EXPECT_EQ(started[click], 1);
    Run(0.5f);
    EXPECT_EQ(started[click], 1) << "one press, one switch";
    Key("l", false);
    Key("l", true);
    Key("l", false);
    EXPECT_FALSE(record->lightsOn);
    for (engine::GameObject* lamp : record->litLamps) EXPECT_FALSE(lamp->activeSelf());
    EXPECT_EQ(started[click], 2);
}

TEST_F(SoundMomentsTest, InTouchDrivingTheHornAndTheLightsButtonsWork) {
    SaveProfile();
    Play(1);
    Controller().OkObjectiveButton_OnClick();
    pkg::ControlManager::instance->controlMode = pkg::ControlManager::kTouch;
    Board();
    engine::GameObject* button = Find("DrivingControls/HornButton");
    ASSERT_TRUE(button && button->activeInHierarchy());
    const auto at = engine::EventSystem::ScreenCenterOf(button);
    ASSERT_TRUE(at.has_value());
    // One thumb on GAS, the other on the horn.
    const auto gas = engine::EventSystem::ScreenCenterOf(Find("DrivingControls/ThrottleButton"));
    engine::Input::FeedPointer(*gas, true, 1);
    engine::Input::FeedPointer(*at, true, 2);
    Run(0.5f);
    EXPECT_TRUE(Horn().isPlaying());
    engine::Input::FeedPointer(*at, false, 2);
    Run(0.1f);
    EXPECT_FALSE(Horn().isPlaying());
    engine::Input::FeedPointer(*gas, false, 1);
    Key("h", true);
    EXPECT_FALSE(Horn().isPlaying()) << "touch driving takes no keys";

    const auto lights = engine::EventSystem::ScreenCenterOf(Find("DrivingControls/LightsButton"));
    ASSERT_TRUE(lights.has_value());
    engine::Input::FeedPointer(*lights, true, 1);
    engine::Input::FeedPointer(*lights, false, 1);
    Run(0.1f);
    EXPECT_TRUE(Find("Car1")->GetComponent<pkg::VehicleRecord>()->lightsOn);
    EXPECT_EQ(started[engine::SynthClips::Shared().lightSwitch->name], 1);
}

}  // namespace
}  // namespace scenes::test
