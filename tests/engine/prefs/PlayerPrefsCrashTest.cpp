// A game killed at any instant (SIGKILL: no destructor, no last write) comes back with an intact
// store holding the state after some whole frame, never half of one and never less than a frame that
// had already ended.
#include "PrefsTestSupport.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <random>

namespace prefs_test {
namespace {

using engine::PlayerPrefs;

constexpr int kKeysPerFrame = 16;
constexpr int kRounds = 40;

std::string KeyName(int key) { return Numbered("k", key); }

// Frame N sets every key to N, and a text value long enough to span several pages ends with N.
[[noreturn]] void PlayFramesUntilKilled(const fs::path& dataDir, int frameEndedPipe) {
    engine::Debug::SetEchoToStderr(false);
    PlayerPrefs::Open(dataDir);
    int frame = PlayerPrefs::GetInt("frame");
    bool reported = false;
    for (;;) {
        ++frame;
        PlayerPrefs::SetInt("frame", frame);
        for (int key = 0; key < kKeysPerFrame; ++key) PlayerPrefs::SetInt(KeyName(key), frame);
        PlayerPrefs::SetFloat("asFloat", static_cast<float>(frame));
        PlayerPrefs::SetString("long", std::string(3000 + frame % 9000, static_cast<char>('a' + frame % 26)) +
                                           std::to_string(frame));
        PlayerPrefs::EndFrame();
        if (!reported) reported = write(frameEndedPipe, &frame, sizeof frame) == sizeof frame;
    }
}

// The frame number the store holds after a kill; fails the test when the store is damaged or torn.
int CheckStoreIsWholeAndReturnItsFrame(const fs::path& store) {
    OutsideView outside(store);
    EXPECT_EQ(outside.Value("PRAGMA integrity_check"), "ok");
    // A game killed while it created the store leaves it without its table: no frame yet.
    if (outside.Value("SELECT count(*) FROM sqlite_master WHERE name = 'prefs'") == "0") return 0;
    const std::optional<std::string> frameText = outside.Stored("frame");
    if (!frameText) {
        EXPECT_EQ(outside.Value("SELECT count(*) FROM prefs"), "0") << "keys without a whole frame";
        return 0;
    }
    const int frame = std::stoi(*frameText);
    for (int key = 0; key < kKeysPerFrame; ++key) EXPECT_EQ(outside.Stored(KeyName(key)), *frameText);
    EXPECT_EQ(std::stod(outside.Stored("asFloat").value_or("-1")), frame);
    EXPECT_TRUE(outside.Stored("long").value_or("").ends_with(*frameText));
    return frame;
}

using PlayerPrefsCrashTest = PrefsTest;

TEST_F(PlayerPrefsCrashTest, KilledAtAnyMomentTheStoreHoldsTheLastWholeFrame) {
    fs::create_directories(dataDir_);
    std::mt19937 random(20240131);
    std::uniform_int_distribution<int> delayMicroseconds(0, 20000);
    int storedFrame = 0;

    for (int round = 0; round < kRounds; ++round) {
        int pipeEnds[2];
        ASSERT_EQ(pipe(pipeEnds), 0);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(pipeEnds[0]);
            PlayFramesUntilKilled(dataDir_, pipeEnds[1]);
        }
        close(pipeEnds[1]);

        // Odd rounds let a frame end first, so each of them proves an ended frame is never lost; even
        // rounds may kill the game while it opens the store.
        int endedFrame = 0;
        if (round % 2 == 1) {
            ASSERT_EQ(read(pipeEnds[0], &endedFrame, sizeof endedFrame), sizeof endedFrame);
        }
        usleep(static_cast<useconds_t>(delayMicroseconds(random)));
        kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        close(pipeEnds[0]);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the game stopped on its own";

        const int frame = CheckStoreIsWholeAndReturnItsFrame(StoreFile());
        EXPECT_GE(frame, endedFrame) << "round " << round << " lost a frame that had ended";
        EXPECT_GE(frame, storedFrame) << "round " << round << " went back in time";
        storedFrame = frame;
        if (HasFailure()) return;
    }

    EXPECT_GE(storedFrame, kRounds / 2);
    EXPECT_TRUE(NamesStartingWith(dataDir_, "prefs.sqlite3.broken").empty()) << "no store was ever found broken";
    PlayerPrefs::Open(dataDir_);
    EXPECT_EQ(PlayerPrefs::GetInt(KeyName(kKeysPerFrame - 1)), storedFrame);
    EXPECT_EQ(WarningCount(), 0);
}

}  // namespace
}  // namespace prefs_test
