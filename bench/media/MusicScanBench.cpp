// A scan of 200 three-minute mp3 songs (the music player's AllSong) run headless to its end: the
// time it takes and how much resident memory the loaded songs add (they are streamed, so only their
// lengths and formats stay in memory), and the longest frame while it runs (the files load on the
// loader's thread; the frames only wait for them). Targets: 3 s, 30 MB.
#include "engine/audio/AudioSource.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "game/media/MusicPlayer.h"
#include "tests/support/Mp3Maker.h"
#include "tests/support/TempFolder.h"

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

constexpr int kSongs = 200;

double ResidentMegabytes() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    statm >> pages >> resident;
    return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

// 200 copies of one three-minute stereo song at 44.1 kHz and 128 kbit/s.
struct MusicFolder {
    fs::path root = support::TempFolder("scan-bench");
    bool ready = false;

    MusicFolder() {
        fs::create_directories(root / "Albums");
        const fs::path mp3 = support::MakeMp3(root / "song.mp3", {180.0, 2, 44100, {"-b", "128"}});
        ready = !mp3.empty();
        if (!ready) return;
        for (int i = 0; i < kSongs; ++i)
            fs::copy_file(mp3, root / "Albums" / ("Track " + std::to_string(i) + ".mp3"));
        fs::remove(mp3);
    }
};

// Starts the player's scan and runs frames until it ends; returns how many, and keeps the longest.
int64_t ScanToTheEnd(game::MusicPlayer& player, double& longestFrameMs) {
    player.AllSong();
    int64_t frames = 0;
    do {
        const auto start = std::chrono::steady_clock::now();
        engine::Runtime::Frame(1.0 / 60.0);
        const std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - start;
        longestFrameMs = std::max(longestFrameMs, took.count());
        ++frames;
    } while (player.isScanning());
    return frames;
}

void BM_ScanTwoHundredSongs(benchmark::State& state) {
    static MusicFolder music;
    if (!music.ready) {
        state.SkipWithError("sox and lame are needed to make the songs (scripts/install-deps)");
        return;
    }
    engine::Debug::SetEchoToStderr(false);
    double growth = 0;  // the most any scan added
    int songs = 0;
    int64_t frames = 0;
    double longestFrameMs = 0;
    for (auto _ : state) {
        state.PauseTiming();
        engine::Runtime::Reset();
        engine::Debug::ClearLines();
        engine::GameObject* go = engine::GameObject::Create("musicPlayerScript");
        auto* player = go->AddComponent<game::MusicPlayer>();
        player->songAudioSource = go->AddComponent<engine::AudioSource>();
        player->musicFolder = music.root.string();
        engine::Runtime::Frame(1.0 / 60.0);
        const double before = ResidentMegabytes();
        state.ResumeTiming();

        frames = ScanToTheEnd(*player, longestFrameMs);

        state.PauseTiming();
        growth = std::max(growth, ResidentMegabytes() - before);
        songs = player->songCount();
        engine::Runtime::Reset();
        state.ResumeTiming();
    }
    state.counters["songs"] = songs;
    state.counters["frames"] = static_cast<double>(frames);
    state.counters["longest_frame_ms"] = longestFrameMs;
    state.counters["rss_growth_MB"] = growth;
}
BENCHMARK(BM_ScanTwoHundredSongs)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

// A phone-like storage: 3000 folders of ten files each and not one song. The walk is spread over
// frames; the figure that matters is the longest frame.
void BM_ScanThreeThousandSonglessFolders(benchmark::State& state) {
    const fs::path root = support::TempFolder("walk-bench");
    for (int i = 0; i < 3000; ++i) {
        const fs::path folder = root / ("app" + std::to_string(i % 30)) / ("cache" + std::to_string(i));
        fs::create_directories(folder);
        for (int j = 0; j < 10; ++j) std::ofstream(folder / ("part" + std::to_string(j) + ".dat")) << "x";
    }
    engine::Debug::SetEchoToStderr(false);
    double longestFrameMs = 0;
    int64_t frames = 0;
    for (auto _ : state) {
        state.PauseTiming();
        engine::Runtime::Reset();
        engine::GameObject* go = engine::GameObject::Create("musicPlayerScript");
        auto* player = go->AddComponent<game::MusicPlayer>();
        player->musicFolder = root.string();
        engine::Runtime::Frame(1.0 / 60.0);
        state.ResumeTiming();
        frames = ScanToTheEnd(*player, longestFrameMs);
    }
    engine::Runtime::Reset();
    state.counters["frames"] = static_cast<double>(frames);
    state.counters["longest_frame_ms"] = longestFrameMs;
}
BENCHMARK(BM_ScanThreeThousandSonglessFolders)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

}  // namespace
