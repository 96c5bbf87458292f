// Costs of taking a 1920 x 1080 selfie: encoding the picture and the whole path from the render
// target through ReadPixels to the encoded bytes. Targets: JPEG at 75 within 25 ms, PNG within 80 ms.
#include "engine/render/Camera.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Texture2D.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdint>

using namespace engine;

namespace {

constexpr int kWidth = 1920;
constexpr int kHeight = 1080;

// Something like a rendered frame: a sky gradient over a shaded floor, a few lit shapes with soft
// edges, and (when `noisy`) a little sensor-like noise so the encoders can't cheat on flat runs.
void PaintScene(uint8_t* rgba, int width, int height, bool noisy) {
    uint32_t seed = 12345;
    // Steps the generator even when it returns 0, and gives -3.5 to 3.5 in whole steps otherwise.
    // The fixed seed makes the picture the same on each run, so file sizes can be compared.
    auto noise = [&seed, noisy] {
        seed = seed * 1664525u + 1013904223u;
        return noisy ? static_cast<float>((seed >> 24) & 7) - 3.5f : 0.0f;
    };
    // Row 0 is the bottom of the picture: at 1080 rows the horizon is 432, with floor up to and
    // including that row and sky above.
    const int horizon = height * 2 / 5;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            float r, g, b;
            if (y > horizon) {
                const float t = static_cast<float>(y - horizon) / static_cast<float>(height - horizon);
                r = 205 - 113 * t, g = 225 - 77 * t, b = 245 - 15 * t;
            } else {
                // Depth runs from 0 at the horizon to 1 at the bottom row, so tiles widen from 40
                // to 120 pixels and the floor brightens from 0.55 to 1 towards the viewer.
                const float depth = static_cast<float>(horizon - y) / static_cast<float>(horizon);
                const bool tile = ((x / (40 + static_cast<int>(depth * 80))) + (y / 24)) % 2 == 0;
                const float shade = 0.55f + 0.45f * depth;
                r = (tile ? 150 : 128) * shade, g = (tile ? 140 : 118) * shade, b = (tile ? 125 : 104) * shade;
            }
            for (int s = 0; s < 5; ++s) {
                // Shape 0 sits at (300, 250) with radius 90, shape 4 at (1620, 310) with radius
                // 190. Shapes 3 and 4 overlap a little, and the later one is blended over the
                // earlier.
                const float cx = 300.0f + 330.0f * s, cy = 250.0f + 60.0f * (s % 3), radius = 90.0f + 25.0f * s;
                const float dx = static_cast<float>(x) - cx, dy = static_cast<float>(y) - cy;
                const float d = std::sqrt(dx * dx + dy * dy) / radius;
                if (d < 1.0f) {
                    // The light falls off towards the rim and leans to the left, where dx is
                    // negative. The middle gets 0.45 + 0.55 * 0.6 = 0.78, the rim 0.45.
                    const float light = 0.45f + 0.55f * std::max(0.0f, 1.0f - d * d) * (0.6f + 0.4f * (-dx / radius));
                    // Full cover is reached at d = 11/12, so the outer twelfth of the radius fades
                    // into the background: 7.5 pixels for the smallest shape.
                    const float edge = std::clamp((1.0f - d) * 12.0f, 0.0f, 1.0f);
                    const float sr = (s * 53 % 200 + 55) * light, sg = (s * 97 % 200 + 40) * light,
                                sb = (s * 31 % 200 + 30) * light;
                    r = r + (sr - r) * edge, g = g + (sg - g) * edge, b = b + (sb - b) * edge;
                }
            }
            uint8_t* p = rgba + (static_cast<size_t>(y) * width + x) * 4;
            // Each channel draws its own noise value, so the noise is coloured, not grey. The
            // clamp must come before the cast, because converting a float outside the range of
            // uint8_t is undefined.
            p[0] = static_cast<uint8_t>(std::clamp(r + noise(), 0.0f, 255.0f));
            p[1] = static_cast<uint8_t>(std::clamp(g + noise(), 0.0f, 255.0f));
            p[2] = static_cast<uint8_t>(std::clamp(b + noise(), 0.0f, 255.0f));
            p[3] = 255;
        }
    }
}

// Holds the painted target and the picture read from it. The current backend and the active target
// are global and point into this object, so only one may live at a time, and the destructor clears
// both before the members go.
struct Capture {
    NullRenderer backend;
    RenderTexture target{kWidth, kHeight, 24};
    Texture2D picture{kWidth, kHeight, TextureFormat::RGB24};

    explicit Capture(bool noisy = true) {
        RenderBackend::SetCurrent(&backend);
        // The order matters: the target is created before its pixels are painted, and it must be
        // active and painted before ReadPixels copies it into the picture.
        target.Create();
        PaintScene(target.cpuPixels().data(), kWidth, kHeight, noisy);
        RenderTexture::active = &target;
        picture.ReadPixels(Rect(0, 0, kWidth, kHeight), 0, 0);
    }
    ~Capture() {
        RenderTexture::active = nullptr;
        RenderBackend::SetCurrent(nullptr);
    }
};

void BM_EncodeToJPG75(benchmark::State& state) {
    Capture capture;
    size_t bytes = 0;
    // Only the encoding is timed; painting and the first read happen in the constructor. Keeping
    // the size also uses the result, so the call can't be dropped.
    for (auto _ : state) bytes = capture.picture.EncodeToJPG(75).size();
    state.counters["file_kB"] = static_cast<double>(bytes) / 1024.0;
}
BENCHMARK(BM_EncodeToJPG75)->Unit(benchmark::kMillisecond);

void BM_EncodeToPNG(benchmark::State& state) {
    Capture capture;
    size_t bytes = 0;
    for (auto _ : state) bytes = capture.picture.EncodeToPNG().size();
    state.counters["file_kB"] = static_cast<double>(bytes) / 1024.0;
}
BENCHMARK(BM_EncodeToPNG)->Unit(benchmark::kMillisecond);

// The same picture without noise, as the OpenGL renderer's flat-shaded frames are.
void BM_EncodeToPNGNoiseless(benchmark::State& state) {
    // Compare with BM_EncodeToPNG: the scene differs only in the noise, so the gap in time and
    // file size is what the noise costs.
    Capture capture(false);
    size_t bytes = 0;
    for (auto _ : state) bytes = capture.picture.EncodeToPNG().size();
    state.counters["file_kB"] = static_cast<double>(bytes) / 1024.0;
}
BENCHMARK(BM_EncodeToPNGNoiseless)->Unit(benchmark::kMillisecond);

void BM_ReadPixels(benchmark::State& state) {
    Capture capture;
    for (auto _ : state) {
        // The constructor left the target active, so this reads the same pixels again into the
        // same picture, and no texture is created inside the loop.
        capture.picture.ReadPixels(Rect(0, 0, kWidth, kHeight), 0, 0);
        benchmark::DoNotOptimize(capture.picture.pixels().data());
    }
}
BENCHMARK(BM_ReadPixels)->Unit(benchmark::kMillisecond);

void BM_CaptureReadPixelsAndJPG(benchmark::State& state) {
    Capture capture;
    for (auto _ : state) {
        capture.picture.ReadPixels(Rect(0, 0, kWidth, kHeight), 0, 0);
        // The bytes are built and freed in each iteration, so the time includes releasing the
        // encoded file.
        benchmark::DoNotOptimize(capture.picture.EncodeToJPG(75));
    }
}
BENCHMARK(BM_CaptureReadPixelsAndJPG)->Unit(benchmark::kMillisecond);

void BM_CaptureReadPixelsAndPNG(benchmark::State& state) {
    Capture capture;
    for (auto _ : state) {
        capture.picture.ReadPixels(Rect(0, 0, kWidth, kHeight), 0, 0);
        benchmark::DoNotOptimize(capture.picture.EncodeToPNG());
    }
}
BENCHMARK(BM_CaptureReadPixelsAndPNG)->Unit(benchmark::kMillisecond);

// Headless: the null renderer painting the selfie camera's view into the 1080p target.
void BM_NullRendererCameraRender(benchmark::State& state) {
    Capture capture;
    View view;
    view.target = &capture.target;
    // Calls the backend directly with a view that has only its target set, so Camera::Render's own
    // work is not in this figure. The painted scene is just the target's starting content.
    for (auto _ : state) capture.backend.DrawToTexture(view, {});
}
BENCHMARK(BM_NullRendererCameraRender)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
