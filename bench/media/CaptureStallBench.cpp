// How long a 1920 x 1080 selfie holds up the frame, per file format. The backend here "renders" by
// copying a ready photo-like picture into the target, so a capture frame costs the recorder's own
// work (read-back, encoding, naming, starting the writer) plus that copy; BM_RenderOnly measures
// the copy alone to take it out. Game time barely moves between the frames, so no preview (which
// decodes the picture in a later frame, 0.2 s on) runs inside them; BM_PreviewDecode gives that
// cost. Targets for the capture frame: RAW and PPM 15 ms, JPG 25 ms, PNG 80 ms.
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Texture2D.h"
#include "engine/system/Application.h"
#include "game/media/ScreenRecorder.h"
#include "tests/support/TempFolder.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <string>

namespace {

namespace fs = std::filesystem;
using game::ScreenRecorder;

constexpr int kWidth = 1920;
constexpr int kHeight = 1080;
// Small enough that the 0.2 s preview wait never ends during a run.
constexpr double kStillFrame = 1e-7;

// A gym-like view: a lit floor and wall and a few shaded balls, as the OpenGL renderer draws them.
// With `noisy` every pixel also gets a little sensor-like noise, the hardest case for the encoders
// (a camera photo rather than our flat-shaded frames).
std::vector<uint8_t> PhotoLikePicture(bool noisy) {
    std::vector<uint8_t> rgba(static_cast<size_t>(kWidth) * kHeight * 4);
    uint32_t seed = 7;
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            const bool wall = y > kHeight / 3;
            float r = wall ? 230 - 0.03f * y : 200 - 0.08f * y, g = wall ? 225 - 0.03f * y : 150 - 0.05f * y,
                  b = wall ? 215 - 0.02f * y : 100 - 0.03f * y;
            for (int s = 0; s < 6; ++s) {
                const float dx = static_cast<float>(x) - (200.0f + 300.0f * s), dy = static_cast<float>(y) - 420.0f;
                const float d = std::sqrt(dx * dx + dy * dy) / (80.0f + 20.0f * s);
                if (d < 1.0f) {
                    const float shade = 0.5f + 0.5f * (1.0f - d * d);
                    r = (40 + 35 * s) * shade, g = (200 - 25 * s) * shade, b = (90 + 20 * s) * shade;
                }
            }
            seed = seed * 1664525u + 1013904223u;
            const float noise = noisy ? static_cast<float>((seed >> 24) & 7) - 3.5f : 0.0f;
            uint8_t* p = rgba.data() + (static_cast<size_t>(y) * kWidth + x) * 4;
            p[0] = static_cast<uint8_t>(std::clamp(r + noise, 0.0f, 255.0f));
            p[1] = static_cast<uint8_t>(std::clamp(g + noise, 0.0f, 255.0f));
            p[2] = static_cast<uint8_t>(std::clamp(b + noise, 0.0f, 255.0f));
            p[3] = 255;
        }
    }
    return rgba;
}

class PhotoBackend final : public engine::RenderBackend {
public:
    explicit PhotoBackend(bool noisy = false) : photo_(PhotoLikePicture(noisy)) {}
    void DrawFrame(const engine::RenderFrame&) override {}
    void DrawToTexture(const engine::View& view, const engine::DirectionalLight&) override {
        std::vector<uint8_t>& pixels = view.target->cpuPixels();
        std::memcpy(pixels.data(), photo_.data(), std::min(pixels.size(), photo_.size()));
    }
    void ReadTarget(const engine::RenderTexture& target, std::vector<unsigned char>& out) override {
        out.assign(target.cpuPixels().begin(), target.cpuPixels().end());
    }
    bool ReadScreen(int&, int&, std::vector<unsigned char>&) override { return false; }

private:
    std::vector<uint8_t> photo_;
};

struct SelfieScene {
    PhotoBackend backend;
    fs::path data = support::TempFolder("capture-bench");
    engine::Camera* camera = nullptr;
    ScreenRecorder* recorder = nullptr;

    SelfieScene(ScreenRecorder::Format format, bool noisy) : backend(noisy) {
        engine::Debug::SetEchoToStderr(false);
        engine::Runtime::Reset();
        engine::RenderBackend::SetCurrent(&backend);
        engine::Application::SetPersistentDataPath(data);
        engine::GameObject* go = engine::GameObject::Create("selfieCamera");
        camera = go->AddComponent<engine::Camera>();
        recorder = go->AddComponent<ScreenRecorder>();
        recorder->format = format;
        engine::Runtime::Frame(1.0 / 60.0);
    }
    ~SelfieScene() {
        engine::Runtime::Reset();  // lets the last pictures land
        engine::RenderBackend::SetCurrent(nullptr);
    }
    // Old pictures go, so a long run does not fill the disk.
    void ClearPictures() {
        for (const auto& entry : fs::directory_iterator(data / "screenshots")) fs::remove(entry.path());
    }
};

void BM_CaptureFrame(benchmark::State& state) {
    const auto format = static_cast<ScreenRecorder::Format>(state.range(0));
    SelfieScene scene(format, state.range(1) != 0);
    int64_t n = 0;
    for (auto _ : state) {
        scene.recorder->CaptureScreenshot();
        engine::Runtime::Frame(kStillFrame);
        if (++n % 16 == 0) {
            state.PauseTiming();
            scene.ClearPictures();
            state.ResumeTiming();
        }
    }
    state.SetLabel(std::string(ScreenRecorder::Extension(format)) + (state.range(1) ? " noisy" : " flat-shaded"));
}
BENCHMARK(BM_CaptureFrame)
    ->ArgsProduct({{static_cast<int>(ScreenRecorder::Format::RAW), static_cast<int>(ScreenRecorder::Format::PPM),
                    static_cast<int>(ScreenRecorder::Format::JPG), static_cast<int>(ScreenRecorder::Format::PNG)},
                   {0, 1}})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// The "render" of the frames above on its own: the picture copied into the target.
void BM_RenderOnly(benchmark::State& state) {
    SelfieScene scene(ScreenRecorder::Format::RAW, false);
    engine::RenderTexture target(kWidth, kHeight, 24);
    scene.camera->targetTexture = &target;
    for (auto _ : state) scene.camera->Render();
    scene.camera->targetTexture = nullptr;
}
BENCHMARK(BM_RenderOnly)->Unit(benchmark::kMillisecond);

// A frame with nothing to capture, the rest of a capture frame's cost.
void BM_IdleFrame(benchmark::State& state) {
    SelfieScene scene(ScreenRecorder::Format::RAW, false);
    for (auto _ : state) engine::Runtime::Frame(kStillFrame);
}
BENCHMARK(BM_IdleFrame)->Unit(benchmark::kMicrosecond);

// What the preview does with a JPG selfie 0.2 s after the capture: decode it into a texture.
void BM_PreviewDecode(benchmark::State& state) {
    PhotoBackend backend(true);
    engine::RenderBackend::SetCurrent(&backend);
    engine::RenderTexture target(kWidth, kHeight, 24);
    engine::View view;
    view.target = &target;
    target.Create();
    backend.DrawToTexture(view, {});
    engine::RenderTexture::active = &target;
    engine::Texture2D picture(kWidth, kHeight, engine::TextureFormat::RGB24);
    picture.ReadPixels(engine::Rect(0, 0, kWidth, kHeight), 0, 0);
    engine::RenderTexture::active = nullptr;
    const std::vector<uint8_t> jpg = picture.EncodeToJPG(75);
    for (auto _ : state) {
        engine::Texture2D preview(2, 2);
        benchmark::DoNotOptimize(preview.LoadImage(jpg));
    }
    state.counters["file_kB"] = static_cast<double>(jpg.size()) / 1024.0;
    engine::RenderBackend::SetCurrent(nullptr);
}
BENCHMARK(BM_PreviewDecode)->Unit(benchmark::kMillisecond);

}  // namespace
