#include "engine/automation/BasicCommands.h"
#include "engine/automation/ScriptRunner.h"
#include "engine/core/Debug.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/prefs/PlayerPrefs.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

class ScriptRunnerTest : public ::testing::Test {
protected:
    void SetUp() override {
        Runtime::Reset();
        SceneManager::ClearRegistry();
        SceneManager::Register("Splash", [] {});
        SceneManager::Register("MainMenu", [] {});
        RegisterBasicCommands();
        PlayerPrefs::DeleteAll();
    }
    void TearDown() override { Runtime::Reset(); }

    // Runs the script the way the game loop does; returns the exit code.
    static int Run(const std::string& source, std::string* message = nullptr, int maxFrames = 10000) {
        ScriptRunner runner;
        std::string error;
        if (!runner.Load(source, error)) {
            if (message) *message = error;
            return 2;
        }
        for (int i = 0; i < maxFrames; ++i) {
            if (runner.BeforeFrame() != ScriptRunner::Outcome::Running) break;
            Runtime::Frame(1.0 / 60.0);
        }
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
    EXPECT_NE(ParseScript("wait 1\nexpect log \"open").error.find("line 2"), std::string::npos);
}

TEST_F(ScriptRunnerTest, ExitCodesForPassFailAndScriptErrors) {
    SceneManager::LoadScene("Splash");
    struct Case { const char* script; int code; const char* inMessage; };
    const Case cases[] = {
        {"wait 0.5\nexpect scene Splash\n", 0, ""},
        {"expect scene MainMenu\n", 1, "scene is \"Splash\""},
        {"frobnicate 3\n", 2, "unknown command"},
        {"expect colour red\n", 2, "unknown expectation"},
        {"wait soon\n", 2, "usage: wait"},
        {"expect pref cash 1000\n", 1, "not saved"},
        {"quit\nexpect scene Nowhere\n", 0, ""},
        {"waitscene MainMenu 1\n", 1, "after 1 s"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        std::string message;
        EXPECT_EQ(Run(c.script, &message), c.code);
        EXPECT_NE(message.find(c.inMessage), std::string::npos) << message;
    }
}

TEST_F(ScriptRunnerTest, WaitsCountGameTimeAndFrames) {
    SceneManager::LoadScene("Splash");
    EXPECT_EQ(Run("frames 30\nwait 2\n"), 0);
    EXPECT_EQ(Time::frameCount, 30 + 120);
}

TEST_F(ScriptRunnerTest, CommandCallRunsOneCommandAsAScriptLineWould) {
    SceneManager::LoadScene("Splash");
    Runtime::Frame(1.0 / 60.0);
    CommandCall wait({"wait", "0.5"});
    int frames = 0;
    while (wait.Step().kind == CommandResult::Kind::Again && frames < 1000) {
        Runtime::Frame(1.0 / 60.0);
        ++frames;
    }
    // Its wait counts from its first step, not from the run's start.
    EXPECT_EQ(frames, 30);
    EXPECT_EQ(CommandCall({"expect", "scene", "MainMenu"}).Step().kind, CommandResult::Kind::Fail);
    CommandCall unknown({"frobnicate", "the bar"});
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
    EXPECT_EQ(Run("expect pref cash 1000\nexpect pref PlayerName \"Dear gym member \"\n"
                  "expect log \"Setting Button\"\n"), 0);
    std::string message;
    EXPECT_EQ(Run("expect pref cash 999\n", &message), 1);
    EXPECT_NE(message.find("line 1"), std::string::npos);
    EXPECT_NE(message.find("\"1000\""), std::string::npos);

    SceneManager::LoadSceneAsync("MainMenu");
    EXPECT_EQ(Run("waitscene MainMenu\nexpect scene MainMenu\n"), 0);
}

}  // namespace
