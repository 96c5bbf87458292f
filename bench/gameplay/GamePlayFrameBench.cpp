// One headless frame of the "GamePlay" scene as the game runs it (input, physics, animators, audio
// play heads, UI, the null renderer, the preference store): the trainee squatting at the rack while
// the player taps, and the trainee walking across the gym.
#include "LevelStart.h"
#include "engine/core/Runtime.h"
#include "engine/render/NullRenderer.h"
#include "game/gameplay/Countdown.h"
#include "packages/character/MovementInput.h"

#include <benchmark/benchmark.h>

namespace {

using bench::Find;
using bench::Frames;
using bench::kFrameSeconds;

// Long enough that the level never ends while the benchmark runs.
constexpr float kEndlessClock = 1.0e6f;

engine::NullRenderer& Renderer() {
    static engine::NullRenderer renderer;
    return renderer;
}

game::GamePlayScript& StartLevel1() { return bench::StartLevel1(Renderer(), false); }

void Tap(game::GamePlayScript& gp, int frame) {
    if (frame % 24 == 0) gp.counterIncrementLeft(1);
    else if (frame % 24 == 12) gp.counterIncrementRight(1);
}

void BM_GamePlayFrameTraineeAtEquipment(benchmark::State& state) {
    game::GamePlayScript& gp = StartLevel1();
    gp.currentPlayer->transform()->SetPosition(Find("squat1")->transform()->position());
    Frames(120);  // in the volume, held, squatting
    gp.countDown->startTimer(kEndlessClock);
    int frame = 0;
    for (auto _ : state) {
        Tap(gp, ++frame);
        engine::Runtime::Frame(kFrameSeconds);
    }
    state.counters["repetitions"] = static_cast<double>(gp.exerciseCounterValue);
}
BENCHMARK(BM_GamePlayFrameTraineeAtEquipment)->Unit(benchmark::kMicrosecond);

void BM_GamePlayFrameTraineeWalking(benchmark::State& state) {
    StartLevel1();
    pkg::MovementInput::SetInjected({0.3f, 1.0f});  // round and round the hall, into walls now and then
    Frames(60);
    for (auto _ : state) engine::Runtime::Frame(kFrameSeconds);
    pkg::MovementInput::ClearInjected();
}
BENCHMARK(BM_GamePlayFrameTraineeWalking)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
