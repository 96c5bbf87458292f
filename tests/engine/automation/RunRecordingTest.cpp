/*
 * Checks that recorded input replays to the same view of Input frame by frame, and that unfit
 * files are refused. PlayThreeFrames feeds input with a RunRecorder open and takes a Seen snapshot
 * in each frame; RunReplay then loads the file and feeds it back while the test takes the same
 * snapshots. Both sides keep one order: input and frame length first, then Input::BeginFrame, then
 * Look. The second test rewrites single lines of a real recording to see where loading stops.
 */
#include "engine/automation/RunRecording.h"
#include "engine/automation/ScriptRunner.h"
#include "engine/core/Debug.h"
#include "engine/input/Input.h"
#include "engine/render/Screen.h"
#include "tests/support/Engine.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <unistd.h>

using namespace engine;

namespace {

// What Input holds in one frame, as the game would read it.
struct Seen {
    // The defaulted equality compares each field exactly, floats included, so a recording that
    // rounded a position or an axis would fail.
    bool wDown, wHeld, wUp;
    int touches;
    glm::vec2 secondFinger;
    std::string typed;
    std::optional<glm::vec2> axes;
    float trigger;
    int screenWidth;
    bool operator==(const Seen&) const = default;
};

Seen Look() {
    // The values fill Seen in the order its fields are declared, so a new field needs its value at
    // the same place here.
    Seen seen{Input::GetKeyDown("w"), Input::GetKey("w"), Input::GetKeyUp("w"), Input::touchCount(), {},
              Input::inputString(), Input::heldAxes(), Input::GetAxis("gamepad right trigger"), Screen::width};
    // Finger 2 is found by its id, not its index, since its place in the list may change as
    // fingers come and go. The position stays zero while that finger is absent.
    for (int i = 0; i < Input::touchCount(); ++i)
        if (Input::GetTouch(i).fingerId == 2) seen.secondFinger = Input::GetTouch(i).position;
    return seen;
}

class RunRecordingTest : public support::EngineTest {
protected:
    void SetUp() override {
        support::EngineTest::SetUp();
        folder_ = support::TempFolder();
        // A command that leaves a trace outside Input. RunAgain makes a replay execute it once
        // more, which the first test counts in marks_. The handler holds this fixture's address,
        // so each test registers it anew.
        ScriptRunner::RegisterCommand(
            "mark", [this](CommandContext& ctx) {
                marks_.push_back(ctx.args.at(0));
                return CommandResult::Next();
            },
            ScriptRunner::Replay::RunAgain);
    }
    std::string File(const char* name) const { return (folder_ / name).string(); }

    // Builds an equal value on each call, so the tests can compare a loaded start with a fresh
    // one. The prefs mix a whole number, a string with quotes in it and 0.1f, which has no exact
    // decimal form, to try the writing of each kind.
    static RunStart Start() {
        RunStart start;
        start.gameVersion = "1.2.3";
        start.screenWidth = 1280;
        start.screenHeight = 720;
        start.scene = "GamePlay";
        start.level = 4;
        start.settings = {{"controls.mode", "touch"}};
        start.prefs = {{"cash", 1500}, {"PlayerName", std::string("Ann \"A\"")}, {"speed", 0.1f}};
        return start;
    }

    // Three frames of every kind of input, as a player and a script would feed them.
    void PlayThreeFrames(std::vector<Seen>& seen, RunRecorder* recorder) {
        // Whatever was fed since the last call belongs to this frame. The recorder hears of the
        // frame before BeginFrame turns the fed input into the frame's state. A null recorder
        // plays the same input without recording it.
        const auto frame = [&](double seconds) {
            if (recorder) recorder->FrameStarts(seconds);
            Input::BeginFrame();
            seen.push_back(Look());
        };
        Input::FeedKey("w", true);
        Input::FeedPointer({100.5f, 200.25f}, true, 1);
        Input::FeedPointer({640.125f, 360.0f}, true, 2);
        Input::FeedText("Zoë");
        frame(1.0 / 60.0);
        // Runs after the first frame and before the second, so the recording has to keep commands
        // in their place among the input.
        CommandCall({"mark", "between frames"}).Step();
        Input::FeedHeldAxes(glm::vec2(0.3f, -1.0f));
        Input::FeedPointer({650.0f, 370.5f}, true, 2);
        Input::FeedAxis("gamepad right trigger", 0.7f);
        // Changes the width in the middle of the run; Look reads it, so a replay has to bring it
        // back at the second frame too.
        Screen::width = 2400;
        frame(0.0213);
        // The last frame lets go of the key, the second finger and the held axes but leaves finger
        // 1 down, so releases are compared as well as presses.
        Input::FeedKey("w", false);
        Input::FeedPointer({650.0f, 370.5f}, false, 2);
        Input::FeedHeldAxes(std::nullopt);
        frame(0.5);
    }

    std::filesystem::path folder_;
    std::vector<std::string> marks_;
};

TEST_F(RunRecordingTest, AReplayFeedsWhatWasFedFrameByFrameWithTheStartAndFrameLengths) {
    std::vector<Seen> recorded;
    {
        // Lives only in this block, so the recorder is destroyed and done with the file before the
        // replay loads it.
        RunRecorder recorder;
        std::string error;
        ASSERT_TRUE(recorder.Open(File("run.rec"), Start(), error)) << error;
        PlayThreeFrames(recorded, &recorder);
    }
    ASSERT_EQ(marks_, std::vector<std::string>{"between frames"});
    // Clears what the recording run left behind; otherwise the replay could match on old input,
    // and the width would still be 2400 in the first frame.
    Input::Reset();
    Screen::width = 1280;

    RunReplay replay;
    std::string error;
    ASSERT_TRUE(replay.Load(File("run.rec"), "1.2.3", error)) << error;
    EXPECT_EQ(replay.start().scene, "GamePlay");
    EXPECT_EQ(replay.start().level, 4);
    EXPECT_EQ(replay.start().settings, Start().settings);
    EXPECT_EQ(replay.start().prefs, Start().prefs);
    ASSERT_EQ(replay.frameCount(), 3);

    std::vector<Seen> replayed;
    std::vector<double> lengths;
    double seconds = 0;
    // FeedNextFrame hands out the frame's length and returns false after the last one. BeginFrame
    // has to follow each feed, just as in the recording.
    while (replay.FeedNextFrame(seconds)) {
        lengths.push_back(seconds);
        Input::BeginFrame();
        replayed.push_back(Look());
    }
    EXPECT_EQ(replayed, recorded);
    // Compared exactly: 1/60 has no finite decimal form, so the file must hold enough digits to
    // give back the same double.
    EXPECT_EQ(lengths, (std::vector<double>{1.0 / 60.0, 0.0213, 0.5}));
    // One mark comes from the recording run and one from the replay.
    EXPECT_EQ(marks_, (std::vector<std::string>{"between frames", "between frames"}));
    EXPECT_FALSE(Debug::Contains("did not act"));
}

TEST_F(RunRecordingTest, DamagedForeignAndCutRecordingsAreRefusedOrPlayedAsFarAsTheyAreWhole) {
    std::vector<Seen> seen;
    {
        RunRecorder recorder;
        std::string error;
        ASSERT_TRUE(recorder.Open(File("run.rec"), Start(), error)) << error;
        PlayThreeFrames(seen, &recorder);
    }
    std::vector<std::string> lines;
    {
        std::ifstream in(File("run.rec"));
        for (std::string line; std::getline(in, line);) lines.push_back(line);
    }
    // Returns the path for Load. The stream closes as the lambda returns, so the file is complete
    // by the time it is read.
    const auto write = [&](const char* name, const std::vector<std::string>& content) {
        std::ofstream out(File(name));
        for (const std::string& line : content) out << line << '\n';
        return File(name);
    };
    // Replaces the first match in one line of a copy, leaving the recording itself whole for the
    // next case. The text has to occur in that line: replace throws on a position that was not
    // found.
    const auto changed = [&](size_t index, const std::string& from, const std::string& to) {
        std::vector<std::string> copy = lines;
        copy.at(index).replace(copy.at(index).find(from), from.size(), to);
        return copy;
    };
    const size_t firstKey = 1;  // the header, then the first frame's key
    ASSERT_NE(lines.at(firstKey).find("\"key\""), std::string::npos);

    struct Case { const char* name; std::vector<std::string> content; const char* version; const char* message; };
    const Case cases[] = {
        {"empty.rec", {}, "1.2.3", "is empty"},
        {"notjson.rec", {"PK\x03\x04 a zip file"}, "1.2.3", "not JSON"},
        {"foreign.rec", {"{\"hello\":1}"}, "1.2.3", "not a Trevanto recording"},
        {"format.rec", changed(0, "\"trevanto-recording\":1", "\"trevanto-recording\":7"), "1.2.3", "in another format"},
        {"version.rec", lines, "1.2.4", "was made by trevanto 1.2.3; this is 1.2.4"},
        {"edited.rec", changed(firstKey, "\"w\"", "\"s\""), "1.2.3", "damaged at line 7: the lines before it were changed"},
        {"badkey.rec", changed(firstKey, "\"w\"", "\"no such key\""), "1.2.3", "damaged at line 2: an unknown key"},
    };
    for (const Case& c : cases) {
        RunReplay replay;
        std::string error;
        EXPECT_FALSE(replay.Load(write(c.name, c.content), c.version, error)) << c.name;
        EXPECT_NE(error.find(c.message), std::string::npos) << c.name << ": " << error;
    }

    // Killed after its second frame: both whole frames play, with one warning.
    std::vector<std::string> cut(lines.begin(), lines.end() - 5);
    RunReplay replay;
    std::string error;
    // Without its last five lines the file still holds two complete frames. A missing end is only
    // a warning in the log, whereas a changed line refuses the whole file.
    ASSERT_TRUE(replay.Load(write("cut.rec", cut), "1.2.3", error)) << error;
    EXPECT_EQ(replay.frameCount(), 2);
    EXPECT_TRUE(Debug::Contains("has no end"));
}

}  // namespace
