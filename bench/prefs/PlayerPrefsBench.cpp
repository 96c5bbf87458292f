// What the preference store costs the frame: ending a frame that changed one saved key, ending one
// that changed nothing, and an explicit Save() (which also syncs the store to the disk).
#include "engine/core/Debug.h"
#include "engine/prefs/PlayerPrefs.h"
#include "tests/support/TempFolder.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

namespace {

using engine::PlayerPrefs;

// A store shaped like a player's: the saved progress keys of a few hours of play.
class PlayerStore {
public:
    // The store makes its own folder when it opens.
    PlayerStore() : dir_(support::TempFolder("prefs-bench") / "data") {
        PlayerPrefs::Open(dir_);
        PlayerPrefs::SetInt("initialvalue", 1);
        PlayerPrefs::SetInt("xplevel", 500);
        PlayerPrefs::SetInt("unlocklevel", 7);
        PlayerPrefs::SetString("steeringmode", "wheel");
        PlayerPrefs::SetString("PlayerName", "Dear gym member ");
        PlayerPrefs::SetInt("PlayerInfo", 1);
        for (char car = '0'; car < '5'; ++car) PlayerPrefs::SetInt(std::string("car") + car, car % 2);
        PlayerPrefs::Save();
    }
    ~PlayerStore() {
        PlayerPrefs::Close();
        PlayerPrefs::DeleteAll();
    }

private:
    std::filesystem::path dir_;
};

void FrameChangingOneKey(benchmark::State& state) {
    PlayerStore store;
    int cash = 0;
    for (auto _ : state) {
        PlayerPrefs::SetInt("cash", ++cash);
        PlayerPrefs::EndFrame();
    }
}
BENCHMARK(FrameChangingOneKey);

void FrameChangingNothing(benchmark::State& state) {
    PlayerStore store;
    for (auto _ : state) PlayerPrefs::EndFrame();
}
BENCHMARK(FrameChangingNothing);

void SaveAfterOneChange(benchmark::State& state) {
    PlayerStore store;
    int cash = 0;
    for (auto _ : state) {
        PlayerPrefs::SetInt("cash", ++cash);
        PlayerPrefs::Save();
    }
}
BENCHMARK(SaveAfterOneChange);

void ReadSavedKey(benchmark::State& state) {
    PlayerStore store;
    for (auto _ : state) benchmark::DoNotOptimize(PlayerPrefs::GetInt("unlocklevel"));
}
BENCHMARK(ReadSavedKey);

}  // namespace

int main(int argc, char** argv) {
    engine::Debug::SetEchoToStderr(false);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
