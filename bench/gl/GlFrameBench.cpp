// What the OpenGL renderer costs on Mesa's software rasteriser at 1280 x 720 offscreen: the
// showcase frame (every primitive and UI kind) against an empty clear-and-swap loop in the same
// run, with and without multisampling; and a fresh process's time from start to its first
// presented frame. Targets: showcase median within 8 ms, first frame within 200 ms.
#include "engine/gl/GlFunctions.h"
#include "engine/window/Window.h"
#include "tests/support/ShowcaseFrame.h"

#include <benchmark/benchmark.h>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <vector>

using namespace engine;
using support::BuildShowcaseFrame;
using Clock = std::chrono::steady_clock;

extern char** environ;

namespace {

constexpr const char* kChildFlag = "--first-frame-child";

std::unique_ptr<Window> OpenOffscreen(int samples) {
    WindowOptions options;
    options.offscreen = true;
    options.samples = samples;
    std::string error;
    auto window = Window::Open(options, error);
    if (!window) std::fprintf(stderr, "offscreen surface: %s\n", error.c_str());
    return window;
}

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[values.size() / 2];
}

double Seconds(Clock::time_point from) { return std::chrono::duration<double>(Clock::now() - from).count(); }

// The floor of any frame: clear the surface, present, wait for the rasteriser.
double EmptyLoopMedian(Window& window, int frames) {
    std::vector<double> times;
    for (int i = 0; i < frames; ++i) {
        const auto start = Clock::now();
        gl.BindFramebuffer(GL_FRAMEBUFFER, 0);
        gl.ClearColor(0, 0, 0, 1);
        gl.Clear(GL_COLOR_BUFFER_BIT);
        window.Present();
        gl.Finish();
        times.push_back(Seconds(start));
    }
    return Median(times);
}

void BM_ShowcaseFrame(benchmark::State& state) {
    auto window = OpenOffscreen(static_cast<int>(state.range(0)));
    if (!window) {
        state.SkipWithError("the offscreen surface could not start");
        return;
    }
    const RenderFrame frame = BuildShowcaseFrame(1280, 720);
    for (int i = 0; i < 10; ++i) window->renderer().DrawFrame(frame);  // uploads, glyphs, shader warm-up
    gl.Finish();
    const double empty = EmptyLoopMedian(*window, 200);

    std::vector<double> times;
    for (auto _ : state) {
        const auto start = Clock::now();
        window->renderer().DrawFrame(frame);
        gl.Finish();
        const double seconds = Seconds(start);
        state.SetIterationTime(seconds);
        times.push_back(seconds);
    }
    const double median = Median(times);
    state.counters["median_ms"] = median * 1e3;
    state.counters["empty_median_ms"] = empty * 1e3;
    state.counters["ratio_to_empty"] = empty > 0 ? median / empty : 0;
    state.counters["samples"] = window->renderer().samples();
}
BENCHMARK(BM_ShowcaseFrame)->Arg(4)->Arg(1)->Iterations(300)->UseManualTime()->Unit(benchmark::kMillisecond);

// Starts this program again as a child that opens the surface, draws and presents one showcase
// frame and reports back through a pipe; the time runs from just before the spawn.
void BM_ProcessStartToFirstFrame(benchmark::State& state) {
    char self[4096] = {};
    const ssize_t length = readlink("/proc/self/exe", self, sizeof(self) - 1);
    if (length <= 0) {
        state.SkipWithError("cannot find this program's path");
        return;
    }
    std::vector<double> times;
    for (auto _ : state) {
        int pipeEnds[2];
        if (pipe(pipeEnds) != 0) {
            state.SkipWithError("pipe failed");
            return;
        }
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
        posix_spawn_file_actions_addclose(&actions, pipeEnds[0]);
        char flag[] = "--first-frame-child";
        char* argv[] = {self, flag, nullptr};
        const auto start = Clock::now();
        pid_t child = 0;
        const int spawned = posix_spawn(&child, self, &actions, nullptr, argv, environ);
        posix_spawn_file_actions_destroy(&actions);
        close(pipeEnds[1]);
        char byte = 0;
        const bool reported = spawned == 0 && read(pipeEnds[0], &byte, 1) == 1 && byte == 'F';
        const double seconds = Seconds(start);
        close(pipeEnds[0]);
        if (spawned == 0) waitpid(child, nullptr, 0);
        if (!reported) {
            state.SkipWithError("the child did not present a frame");
            return;
        }
        state.SetIterationTime(seconds);
        times.push_back(seconds);
    }
    state.counters["median_ms"] = Median(times) * 1e3;
}
BENCHMARK(BM_ProcessStartToFirstFrame)->Iterations(15)->UseManualTime()->Unit(benchmark::kMillisecond);

int FirstFrameChild() {
    auto window = OpenOffscreen(4);
    if (!window) return 3;
    window->renderer().DrawFrame(BuildShowcaseFrame(1280, 720));
    gl.Finish();
    const char presented = 'F';
    return write(STDOUT_FILENO, &presented, 1) == 1 ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc > 1 && std::strcmp(argv[1], kChildFlag) == 0) return FirstFrameChild();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
