// What sound costs: measuring a 3-minute VBR song when the music scan loads it (target: 20 ms or
// less), the mixer's work for one 1024-frame device buffer with 16 sources playing, and making the
// synthesised sounds at start-up.
#include "engine/audio/Mixer.h"
#include "engine/audio/SynthClips.h"
#include "engine/io/FileLoader.h"
#include "engine/io/Mp3File.h"
#include "tests/support/Mp3Maker.h"
#include "tests/support/TempFolder.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <thread>
#include <vector>

namespace {

using namespace engine;

// A 3-minute stereo VBR song, made once per run in a folder removed at its end.
class SongFile {
public:
    SongFile() : path_(support::MakeMp3(support::TempFolder("audio-bench") / "song.mp3", {180.0, 2, 44100, {"-V", "4"}})) {}
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

const std::filesystem::path& Song() {
    static const SongFile song;
    return song.path();
}

void BM_LoadLengthOf3MinuteVbrSong(benchmark::State& state) {
    if (Song().empty()) {
        state.SkipWithError("sox and lame are needed to make the song");
        return;
    }
    const std::string address = FileLoader::AddressFromPath(Song());
    for (auto _ : state) {
        FileLoader loader(address);
        while (!loader.isDone()) std::this_thread::yield();
        auto clip = loader.GetAudioClip(true, true, AudioType::MPEG);
        benchmark::DoNotOptimize(clip->length());
    }
}
BENCHMARK(BM_LoadLengthOf3MinuteVbrSong)->Unit(benchmark::kMillisecond);

void BM_ScanLengthOf3MinuteVbrSong(benchmark::State& state) {
    if (Song().empty()) {
        state.SkipWithError("sox and lame are needed to make the song");
        return;
    }
    for (auto _ : state) {
        std::string error;
        auto mp3 = Mp3File::Open(Song(), error);
        benchmark::DoNotOptimize(mp3->Scan(error));
    }
}
BENCHMARK(BM_ScanLengthOf3MinuteVbrSong)->Unit(benchmark::kMillisecond);

void BM_MixOneBufferOf16Sources(benchmark::State& state) {
    constexpr int kFrames = 1024;
    const SynthClips& clips = SynthClips::Shared();
    // Music, loops and effects at 44.1 kHz into a 48 kHz device: every voice resamples.
    const std::vector<std::shared_ptr<AudioClip>> playing = {
        clips.menuLoop, clips.gameplayLoop, clips.engineHum, clips.horn,      clips.splash,     clips.levelComplete,
        clips.levelFailed, clips.purchase,  clips.blast,     clips.robotToCar, clips.carToRobot, clips.doorOpen,
        clips.doorClose, clips.selection,   clips.timerBeep, clips.punch};
    Mixer mixer(48000);
    for (const auto& clip : playing) {
        VoiceSamples samples;
        samples.pcm = clip->data().data();
        samples.frames = clip->samples();
        samples.channels = clip->channels();
        samples.frequency = clip->frequency();
        VoiceSettings settings;
        settings.gain = 0.5f;
        settings.loop = true;
        mixer.Start(samples, 0, settings);
    }
    std::vector<float> out(kFrames * Mixer::kOutputChannels);
    for (auto _ : state) {
        mixer.Mix(out.data(), kFrames);
        benchmark::DoNotOptimize(out.data());
    }
    state.SetItemsProcessed(state.iterations() * kFrames);
}
BENCHMARK(BM_MixOneBufferOf16Sources)->Unit(benchmark::kMicrosecond);

void BM_MakeSynthClips(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(SynthClips::Make());
}
BENCHMARK(BM_MakeSynthClips)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
