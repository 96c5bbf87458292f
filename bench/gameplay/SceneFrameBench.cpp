// What a frame of the real game costs as a player sees it, drawn by the OpenGL renderer at
// 1280 x 720: the gym at the start of level 1, and the town from the car park, offscreen and in a
// window (under Xvfb here), at the default multisampling (none on llvmpipe) and at 4x, on
// OpenGL 3.3 and OpenGL ES 3.0. One iteration is one whole frame (the game's update, the draw, the
// present, paced one frame in flight); the CPU time is that of every thread of the process, the
// rasteriser's included. The label tells what the last frame drew and the process's peak resident
// memory while the variant ran, and how many allocations our own code made a frame on the main
// thread (counted after the timed frames, as the count walks the stack of every allocation to
// leave out the driver's own); BM_GymPeakMemory runs 120 and 1,200 offscreen frames for the memory
// alone.
#include "LevelStart.h"
#include "engine/core/Runtime.h"
#include "engine/gl/GlRenderer.h"
#include "engine/render/Screen.h"
#include "engine/window/Window.h"
#include "tests/support/CountingAllocator.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <fstream>
#include <string>

namespace {

enum Place { kGym, kTown };
enum Host { kOffscreen, kWindowed };
enum Api { kGl33, kGles3 };

constexpr int kWidth = 1280;
constexpr int kHeight = 720;
// The level starts on a fresh engine, whose screen is the default one: the window must match it.
static_assert(kWidth == engine::Screen::kDefaultWidth && kHeight == engine::Screen::kDefaultHeight);
// Where the trainee stands for the town: in the car park, looking out over the ring road.
constexpr glm::vec3 kCarPark{0.0f, 0.0f, -24.0f};
constexpr float kFacingTheRoad = 180.0f;
constexpr int kCountedFrames = 60;

// Linux lets a process restart its peak resident size from what it holds now.
void RestartPeakMemory() { std::ofstream("/proc/self/clear_refs") << "5"; }

double PeakMemoryMiB() {
    std::ifstream status("/proc/self/status");
    std::string key;
    while (status >> key) {
        if (key == "VmHWM:") {
            double kib = 0;
            status >> kib;
            return kib / 1024.0;
        }
        status.ignore(1 << 10, '\n');
    }
    return 0;
}

void RunScene(benchmark::State& state, Place place, Host host, int samples, Api api, int framesPerIteration = 1) {
    engine::WindowOptions options;
    options.width = kWidth;
    options.height = kHeight;
    options.offscreen = host == kOffscreen;
    options.samples = samples;
    options.gles = api == kGles3;
    options.vsync = false;
    RestartPeakMemory();
    std::string error;
    auto window = engine::Window::Open(options, error);
    if (!window) {
        state.SkipWithError(("no surface (run windowed ones under xvfb-run): " + error).c_str());
        return;
    }
    game::GamePlayScript& gp = bench::StartLevel1(window->renderer(), true);
    if (place == kTown) {
        gp.currentPlayer->transform()->SetPosition(kCarPark);
        gp.currentPlayer->transform()->SetEulerAngles({0.0f, kFacingTheRoad, 0.0f});
    }
    // The camera settled behind the trainee, every mesh and glyph uploaded; the memory runs count
    // from the first frame.
    if (framesPerIteration == 1) bench::Frames(120);

    for (auto _ : state) bench::Frames(framesPerIteration);

    alloc::CountOnlyOwnCode(true);
    const uint64_t allocationsBefore = alloc::AllocationsOnThisThread();
    bench::Frames(kCountedFrames);
    const double allocationsPerFrame =
        static_cast<double>(alloc::AllocationsOnThisThread() - allocationsBefore) / kCountedFrames;
    alloc::CountOnlyOwnCode(false);

    const engine::GlFrameStats& stats = window->renderer().lastFrameStats();
    char label[240];
    std::snprintf(label, sizeof(label),
                  "%dx draws=%d tris=%lld ui-quads=%d states=%d culled=%d peak=%.0fMiB own-allocs/frame=%.1f",
                  window->renderer().samples(), stats.drawCalls, stats.triangles, stats.uiQuads, stats.stateChanges,
                  stats.meshesCulled, PeakMemoryMiB(), allocationsPerFrame);
    state.SetLabel(label);
    engine::RenderBackend::SetCurrent(nullptr);
    engine::Runtime::Reset();
}

void BM_GymPeakMemory(benchmark::State& state) {
    RunScene(state, kGym, kOffscreen, engine::GlRenderer::kSamplesForDriver, kGl33, static_cast<int>(state.range(0)));
}
BENCHMARK(BM_GymPeakMemory)->ArgName("frames")->Arg(120)->Arg(1200)->Iterations(1)->UseRealTime()->Unit(
    benchmark::kMillisecond);

void BM_SceneFrame(benchmark::State& state) {
    RunScene(state, static_cast<Place>(state.range(0)), static_cast<Host>(state.range(1)),
             static_cast<int>(state.range(2)), static_cast<Api>(state.range(3)));
}

void Variants(benchmark::internal::Benchmark* b) {
    b->ArgNames({"town", "window", "msaa", "gles"});
    for (int host : {kOffscreen, kWindowed}) {
        for (int place : {kGym, kTown})
            for (int samples : {engine::GlRenderer::kSamplesForDriver, 4}) b->Args({place, host, samples, kGl33});
        b->Args({kGym, host, engine::GlRenderer::kSamplesForDriver, kGles3});
    }
}
BENCHMARK(BM_SceneFrame)->Apply(Variants)->Iterations(300)->UseRealTime()->MeasureProcessCPUTime()->Unit(
    benchmark::kMillisecond);

}  // namespace
