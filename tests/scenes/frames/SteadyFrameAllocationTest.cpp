// A steady frame of the real "GamePlay" scene allocates nothing. The game loop runs headless as in
// the e2e runs, from a fresh data folder, with a script that brings the trainee to a workout, a
// walk or a drive; its last command, `steady`, runs a warm-up and then counts the main thread's
// allocations in each of the frames that follow (the frame, the loop and the script's own work).
//
// TREVANTO_ALLOC_BACKTRACE=N prints where the first N counted allocations were made (1 to 256).
#include "engine/automation/ObjectLookup.h"
#include "engine/automation/ScriptRunner.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/core/WeakRef.h"
#include "engine/input/Input.h"
#include "engine/platform/GameLoop.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/system/Application.h"
#include "engine/system/Settings.h"
#include "engine/ui/EventSystem.h"
#include "scenes/Game.h"
#include "tests/support/CountingAllocator.h"
#include "tests/support/Engine.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using engine::CommandContext;
using engine::CommandResult;

// Long enough for every cache a steady frame fills once (glyphs, pose tables, list capacities)
// and for a few cycles of the exercise and of the taps.
constexpr int kWarmUpFrames = 180;
constexpr int kFramesBetweenTaps = 12;

// What `steady` saw.
struct SteadyRun {
    std::vector<uint64_t> allocations;  // per counted frame
    std::vector<int64_t> gameFrames;    // Time::frameCount of each
    float travelled = 0.0f;  // by the trainee over the counted frames, metres
    int sitesToRecord = 0;
};

SteadyRun g_run;

struct SteadyState {
    int64_t frames = 0;
    int calls = 0;
    std::vector<glm::vec2> taps;
    size_t nextTap = 0;
    uint64_t mark = 0;
    // Found once, before the counting: a lookup by name allocates.
    engine::WeakRef<engine::GameObject> trainee;
    glm::vec3 traineeWas{};
};

glm::vec3 PositionOf(const engine::WeakRef<engine::GameObject>& object) {
    return object ? object->transform()->position() : glm::vec3{};
}

// steady FRAMES [TAP...]: the warm-up, then FRAMES counted frames; with controls named, one of
// them is tapped in turn every kFramesBetweenTaps frames through the pointer, as a player taps.
CommandResult Steady(CommandContext& ctx) {
    if (ctx.firstCall) {
        SteadyState s;
        if (ctx.args.empty() || (s.frames = std::atoll(ctx.args[0].c_str())) <= 0)
            return CommandResult::Error("usage: steady FRAMES [TAP...]");
        for (size_t i = 1; i < ctx.args.size(); ++i) {
            std::string why;
            engine::GameObject* control = engine::LookupObject(ctx.args[i], engine::LookupRule::ActiveOnly, why);
            std::optional<glm::vec2> centre = control ? engine::EventSystem::ScreenCenterOf(control) : std::nullopt;
            if (!centre) return CommandResult::Fail(ctx.args[i] + " cannot be tapped: " + why);
            s.taps.push_back(*centre);
        }
        g_run.allocations.reserve(s.frames);
        g_run.gameFrames.reserve(s.frames);
        ctx.state = std::move(s);
    }
    auto& s = *std::any_cast<SteadyState>(&ctx.state);
    const int call = s.calls++;
    const int counted = call - kWarmUpFrames;  // frames counted so far
    if (counted > 0) {
        g_run.allocations.push_back(alloc::AllocationsOnThisThread() - s.mark);
        g_run.gameFrames.push_back(engine::Time::frameCount);
        const glm::vec3 trainee = PositionOf(s.trainee);
        g_run.travelled += glm::length(trainee - s.traineeWas);
        s.traineeWas = trainee;
    }
    if (counted == s.frames) {
        alloc::StopRecording();
        return CommandResult::Next();
    }
    if (!s.taps.empty() && call % kFramesBetweenTaps == 0) {
        const glm::vec2 at = s.taps[s.nextTap++ % s.taps.size()];
        engine::Input::FeedPointer(at, true);
        engine::Input::FeedPointer(at, false);
    }
    if (counted == 0) {
        std::string why;
        s.trainee = engine::LookupObject("Trainee", engine::LookupRule::AnyPreferActive, why);
        s.traineeWas = PositionOf(s.trainee);
        if (g_run.sitesToRecord > 0) alloc::RecordSites(g_run.sitesToRecord);
    }
    s.mark = alloc::AllocationsOnThisThread();
    return CommandResult::Again();
}

class SteadyFrameAllocationTest : public ::testing::Test {
protected:
    void SetUp() override {
        support::FreshEngine();
        g_run = SteadyRun{};
        if (const char* sites = std::getenv("TREVANTO_ALLOC_BACKTRACE")) g_run.sitesToRecord = std::atoi(sites);
        dataDir = support::TempFolder();
        engine::Application::SetPersistentDataPath(dataDir);
        engine::Settings::ResetToDefaults();
        engine::PlayerPrefs::Open(dataDir);
        engine::PlayerPrefs::SetInt("PlayerInfo", 1);  // the profile is filled in: no story first
        engine::ScriptRunner::RegisterCommand("steady", Steady);
    }

    void TearDown() override {
        engine::PlayerPrefs::Close();
        engine::Runtime::Reset();
        fs::remove_all(dataDir);
    }

    // Runs the game headless in "GamePlay" at level 1 with the script; true when every line held.
    void Run(const std::string& script) {
        scenes::GameStart start;
        start.scene = "GamePlay";
        start.level = 1;
        start.musicFolder = dataDir / "music";
        engine::LoopOptions loop;
        loop.backend = engine::LoopOptions::Backend::Headless;
        loop.scriptPath = std::string(TREVANTO_SOURCE_DIR) + "/tests/scenes/frames/" + script;
        std::string error;
        ASSERT_TRUE(scenes::InstallGame(start, loop.firstScene, error)) << error;
        ASSERT_EQ(engine::RunGameLoop(loop), 0) << "the script " << script << " did not pass";
    }

    void ExpectNoAllocations() {
        ASSERT_FALSE(g_run.allocations.empty()) << "no frame was counted";
        int framesThatAllocated = 0;
        uint64_t total = 0;
        std::optional<size_t> first;
        for (size_t i = 0; i < g_run.allocations.size(); ++i) {
            if (g_run.allocations[i] == 0) continue;
            ++framesThatAllocated;
            total += g_run.allocations[i];
            if (!first) first = i;
        }
        if (!first) return;
        std::string where;
        for (int i = 0; i < alloc::RecordedSiteCount(); ++i)
            where += "\nallocation " + std::to_string(i + 1) + ":\n" + alloc::RecordedSite(i);
        if (where.empty()) where = "\n(TREVANTO_ALLOC_BACKTRACE=N shows where the first N were made)";
        ADD_FAILURE() << framesThatAllocated << " of " << g_run.allocations.size() << " steady frames allocated, "
                      << total << " allocations in all; the first was counted frame " << *first + 1
                      << " (game frame " << g_run.gameFrames[*first] << ") with " << g_run.allocations[*first]
                      << where;
    }

    fs::path dataDir;
};

TEST_F(SteadyFrameAllocationTest, WorkoutUnderTapsAllocatesNothing) {
    Run("workout.script");
    ExpectNoAllocations();
    EXPECT_LT(g_run.travelled, 0.01f) << "the trainee left the rack";
}

TEST_F(SteadyFrameAllocationTest, WalkingAllocatesNothing) {
    Run("walking.script");
    ExpectNoAllocations();
    EXPECT_GT(g_run.travelled, 2.0f) << "the trainee did not walk";
}

TEST_F(SteadyFrameAllocationTest, DrivingAllocatesNothing) {
    Run("driving.script");
    ExpectNoAllocations();
    EXPECT_GT(g_run.travelled, 10.0f) << "the car did not move";
}

}  // namespace
