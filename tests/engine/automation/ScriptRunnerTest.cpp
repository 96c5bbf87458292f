/*
 * Checks the script language from its parser to its exit codes. Run loads a script and then lets
 * engine frames pass, calling BeforeFrame ahead of each, until the runner is no longer Running.
 * The exit code tells the cases apart: 0 for a pass, 1 for an expectation or wait that failed, 2
 * for a script that is wrong in itself. Many tests are tables of scripts with the code and a piece
 * of the message they should give. CommandCall is tried as the way to run a single command without
 * a script.
 */
#include "engine/automation/BasicCommands.h"
#include "engine/automation/ScriptRunner.h"
#include "engine/core/Debug.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/prefs/PlayerPrefs.h"
#include "tests/support/Engine.h"

#include <gtest/gtest.h>

#include <fstream>

using namespace engine;

namespace {

class ScriptRunnerTest : public support::EngineTest {
protected:
    void SetUp() override {
        support::EngineTest::SetUp();
        // Scenes with nothing in them are enough, because the scripts ask only for the name of the
        // current scene.
        SceneManager::Register("Splash", [] {});
        SceneManager::Register("MainMenu", [] {});
        RegisterBasicCommands();
        // One test expects "cash" not to be saved and another saves it, so prefs must not carry
        // over from test to test.
        PlayerPrefs::DeleteAll();
    }

    // Runs the script the way the game loop does; returns the exit code.
    static int Run(const std::string& source, std::string* message = nullptr, int maxFrames = 10000) {
        // A script refused by Load runs no frame; its error takes the place of the runner's
        // message and 2 that of the exit code.
        ScriptRunner runner;
        std::string error;
        if (!runner.Load(source, error)) {
            if (message) *message = error;
            return 2;
        }
        // The condition does the work: each call to BeforeFrame moves the script on. maxFrames
        // keeps a script that never finishes from hanging the test.
        support::FramesUntil([&] { return runner.BeforeFrame() != ScriptRunner::Outcome::Running; }, maxFrames);
        if (message) *message = runner.message();
        return runner.ExitCode();
    }
};

TEST(ScriptParserTest, WordsQuotesAndComments) {
    ParsedScript s = ParseScript("# heading\n\nexpect text cashText \"1000$\"  # trailing\n  type NameInput \"Ann \\\"A\\\" #1\"\n");
    ASSERT_TRUE(s.error.empty());
    ASSERT_EQ(s.lines.size(), 2u);
    EXPECT_EQ(s.lines[0].number, 3);
    EXPECT_EQ(s.lines[0].words, (std::vector<std::string>{"expect", "text", "cashText", "1000$"}));
    EXPECT_EQ(s.lines[1].words, (std::vector<std::string>{"type", "NameInput", "Ann \"A\" #1"}));
    EXPECT_EQ(ParseScript("expect text a \"\"").lines[0].words.back(), "");
    // An unclosed quote is reported with the line it stands on, here the second.
    EXPECT_NE(ParseScript("wait 1\nexpect log \"open").error.find("line 2"), std::string::npos);
}

TEST_F(ScriptRunnerTest, ExitCodesForPassFailAndScriptErrors) {
    // Loaded once for the whole table; no case changes the scene, so waiting for MainMenu has to
    // time out.
    SceneManager::LoadScene("Splash");
    struct Case { std::string script; int code; std::string inMessage; };
    // "quit" ends the script as passed, so the false expectation after it never runs. The script
    // with a NUL inside gives its length, 21, because a plain literal would end at the NUL. The
    // long word is "frobnicate", 10 letters, and 100000 more, hence the 100010 bytes in the
    // message.
    const Case cases[] = {
        {"wait 0.5\nexpect scene Splash\n", 0, ""},
        {"expect scene MainMenu\n", 1, "scene is \"Splash\""},
        {"frobnicate 3\n", 2, "unknown command"},
        {"expect colour red\n", 2, "unknown expectation"},
        {"wait soon\n", 2, "usage: wait"},
        {"expect pref cash 1000\n", 1, "not saved"},
        {"quit\nexpect scene Nowhere\n", 0, ""},
        {"waitscene MainMenu 1\n", 1, "after 1 s"},
        {"waitscene MainMenu 0.5\n", 1, "after 0.5 s"},
        // Editors may start a file with a byte-order mark; the first command is read all the same.
        {"\xEF\xBB\xBFwait 0.1\n", 0, ""},
        // Outside bytes in a message: a NUL does not end it, a long word is cut.
        {std::string("expect sc\0ene Splash\n", 21), 2, "unknown expectation \"sc\\x00ene\""},
        {"frobnicate" + std::string(100000, 'z') + "\n", 2, "... (100010 bytes)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        std::string message;
        EXPECT_EQ(Run(c.script, &message), c.code);
        EXPECT_NE(message.find(c.inMessage), std::string::npos) << message;
    }
}

// The temporary stream closes at the end of the statement, so the text is on disk before a runner
// opens the file.
void Write(const std::filesystem::path& path, const std::string& text) { std::ofstream(path) << text; }

TEST_F(ScriptRunnerTest, RepeatBlocksNestAndIncludesReadFromTheIncludingFolder) {
    SceneManager::LoadScene("Splash");
    const std::filesystem::path folder = support::TempFolder();
    std::filesystem::create_directories(folder / "parts");
    // Each tap is one frame; the part includes its neighbour from its own folder.
    Write(folder / "parts" / "tap.script", "frames 1\n");
    // Names its neighbour without a folder although the main script lies one level up, so the path
    // has to be taken from the including file.
    Write(folder / "parts" / "taps.script", "repeat 2\n  include tap.script\nend\n");
    // Each outer pass takes 4 frames from the inner repeat and 2 from the included part. "repeat
    // 0" skips its body, or the expectation of an unknown scene would fail the run.
    Write(folder / "main.script", "repeat 3\n  repeat 4\n    frames 1\n  end\n  include parts/taps.script\nend\n"
                                  "repeat 0\n  expect scene Nowhere\nend\n");
    ScriptRunner runner;
    std::string error;
    ASSERT_TRUE(runner.LoadFile((folder / "main.script").string(), error)) << error;
    support::FramesUntil([&] { return runner.BeforeFrame() != ScriptRunner::Outcome::Running; }, 100);
    EXPECT_EQ(runner.outcome(), ScriptRunner::Outcome::Passed) << runner.message();
    // 3 passes of 4 + 2 frames make 18; a lost or doubled repeat changes the count.
    EXPECT_EQ(Time::frameCount, 3 * (4 + 2));

    // A failure inside an included file names that file and its line.
    Write(folder / "parts" / "check.script", "frames 1\nexpect scene MainMenu\n");
    Write(folder / "fails.script", "repeat 2\n  include parts/check.script\nend\n");
    // The same runner loads a second script, so LoadFile has to replace the finished one along
    // with its outcome.
    ASSERT_TRUE(runner.LoadFile((folder / "fails.script").string(), error)) << error;
    support::FramesUntil([&] { return runner.BeforeFrame() != ScriptRunner::Outcome::Running; }, 100);
    EXPECT_EQ(runner.ExitCode(), 1);
    // The line number counts within the included file: the failing line is its second, whichever
    // line includes it.
    EXPECT_NE(runner.message().find("check.script line 2: expect scene MainMenu"), std::string::npos) << runner.message();
}

TEST_F(ScriptRunnerTest, BrokenBlocksAreScriptErrorsWithTheirLine) {
    const std::filesystem::path folder = support::TempFolder();
    // Pieces for the table below: a file that includes itself, two that include each other, one
    // with an unknown command and one with an open block.
    Write(folder / "self.script", "frames 1\ninclude self.script\n");
    Write(folder / "a.script", "include b.script\n");
    Write(folder / "b.script", "frames 1\ninclude a.script\n");
    Write(folder / "bad.script", "frobnicate\n");
    Write(folder / "open.script", "repeat 2\n");
    struct Case { std::string file, script, inMessage; };
    const Case cases[] = {
        {"main.script", "frames 1\nend\n", "line 2: end without a repeat"},
        {"main.script", "repeat 2\n  repeat 3\n    frames 1\n  end\n", "line 1: repeat without an end"},
        {"main.script", "repeat\nend\n", "line 1: usage: repeat N"},
        {"main.script", "repeat -1\nend\n", "line 1: usage: repeat N"},
        {"main.script", "repeat 2x\nend\n", "line 1: usage: repeat N"},
        {"main.script", "repeat 100000\nrepeat 100000\nframes 1\nend\nend\n", "line 1: more than a million lines"},
        {"main.script", "end 2\n", "line 1: usage: end"},
        {"main.script", "frames 1\ninclude missing.script\n", "line 2: cannot read included script"},
        {"main.script", "include\n", "line 1: usage: include FILE"},
        {"self.script", "", "line 2: include loop"},
        {"main.script", "include a.script\n", "b.script line 2: include loop"},
        {"main.script", "include bad.script\n", "bad.script line 1: unknown command \"frobnicate\""},
        // A block cannot be closed by the file that includes it.
        {"main.script", "include open.script\nend\n", "open.script line 1: repeat without an end"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        const std::filesystem::path path = folder / c.file;
        // Only a case with text of its own writes its file; one without it loads a file prepared
        // above. main.script is overwritten from case to case.
        if (!c.script.empty()) Write(path, c.script);
        ScriptRunner runner;
        std::string error;
        EXPECT_FALSE(runner.LoadFile(path.string(), error));
        EXPECT_NE(error.find(c.inMessage), std::string::npos) << error;
    }
}

// The run ends before the script does (a frame limit, the game quitting): the script has failed,
// naming the first line that did not run, unless what is left needs no frame.
TEST_F(ScriptRunnerTest, ARunThatEndsBeforeTheScriptFailsAtTheFirstLineNotRun) {
    SceneManager::LoadScene("Splash");
    struct Case { const char* script; int code; const char* inMessage; };
    const Case cases[] = {
        {"frames 5\nframes 100\nexpect scene Splash\n", 1, "line 2: frames 100"},
        {"frames 5\nwait 1\n", 1, "line 2: wait 1"},
        {"frames 10\nexpect scene Splash\n", 0, ""},
        {"frames 10\nexpect scene Splash\nframes 1\n", 1, "line 3: frames 1"},
        {"frames 10\nquit\nframes 100\n", 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        ScriptRunner runner;
        std::string error;
        ASSERT_TRUE(runner.Load(c.script, error)) << error;
        support::FramesUntil([&] { return runner.BeforeFrame() != ScriptRunner::Outcome::Running; }, 10);
        // RunEnded is for a script still in progress; one that has passed, failed or quit keeps
        // its outcome.
        if (runner.outcome() == ScriptRunner::Outcome::Running) runner.RunEnded();
        EXPECT_EQ(runner.ExitCode(), c.code);
        EXPECT_NE(runner.message().find(c.inMessage), std::string::npos) << runner.message();
    }
}

TEST_F(ScriptRunnerTest, WaitsCountGameTimeAndFrames) {
    SceneManager::LoadScene("Splash");
    EXPECT_EQ(Run("frames 30\nwait 2\n"), 0);
    // At 60 frames a second "wait 2" takes 120 frames, and it starts counting only after the 30
    // before it.
    EXPECT_EQ(Time::frameCount, 30 + 120);
}

TEST_F(ScriptRunnerTest, CommandCallRunsOneCommandAsAScriptLineWould) {
    SceneManager::LoadScene("Splash");
    // Moves the clock off zero first, so a wait measured from the start of the run would end a
    // frame too early.
    Runtime::Frame(1.0 / 60.0);
    // Kept in a variable because the wait answers Again until its time is up: the same call has to
    // be stepped each frame, as it remembers when it began.
    CommandCall wait({"wait", "0.5"});
    const int frames = support::FramesUntil([&] { return wait.Step().kind != CommandResult::Kind::Again; }, 1000);
    // Its wait counts from its first step, not from the run's start.
    EXPECT_EQ(frames, 30);
    EXPECT_EQ(CommandCall({"expect", "scene", "MainMenu"}).Step().kind, CommandResult::Kind::Fail);
    CommandCall unknown({"frobnicate", "the bar"});
    // A word with a space gets its quotes back, so the text can be read as a script line again.
    EXPECT_EQ(unknown.text(), "frobnicate \"the bar\"");
    CommandResult result = unknown.Step();
    EXPECT_EQ(result.kind, CommandResult::Kind::Error);
    EXPECT_NE(result.message.find("frobnicate"), std::string::npos);
}

TEST_F(ScriptRunnerTest, ExpectationsReadPrefsLogAndScenes) {
    SceneManager::LoadScene("Splash");
    PlayerPrefs::SetInt("cash", 1000);
    PlayerPrefs::SetString("PlayerName", "Dear gym member ");
    Debug::Log("*** Setting Button ***");
    // Words are compared with prefs of either type, and the quotes keep the space at the end of
    // the name. The log check is satisfied by a part of a logged line.
    EXPECT_EQ(Run("expect pref cash 1000\nexpect pref PlayerName \"Dear gym member \"\n"
                  "expect log \"Setting Button\"\n"), 0);
    std::string message;
    EXPECT_EQ(Run("expect pref cash 999\n", &message), 1);
    EXPECT_NE(message.find("line 1"), std::string::npos);
    EXPECT_NE(message.find("\"1000\""), std::string::npos);

    // The scene is only asked for here; waitscene lets frames pass until it is current, while
    // "expect scene" on its own would judge at once.
    SceneManager::LoadSceneAsync("MainMenu");
    EXPECT_EQ(Run("waitscene MainMenu\nexpect scene MainMenu\n"), 0);
}

}  // namespace
