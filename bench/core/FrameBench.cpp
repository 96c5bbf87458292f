// One headless frame of a scene with 1,000 objects, each with a component that updates every
// frame and a coroutine waiting on game time, against an empty frame in the same run.
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"

#include <benchmark/benchmark.h>

namespace {

class Spinner : public engine::Behaviour {
public:
    void Start() override { StartCoroutine(Blink()); }
    void Update() override { transform()->localPosition.y += 0.001f; }

private:
    engine::Coroutine Blink() {
        while (true) {
            co_await engine::WaitForSeconds{0.5f};
            transform()->localScale.x = -transform()->localScale.x;
        }
    }
};

void BuildScene(int objects) {
    engine::Runtime::Reset();
    for (int i = 0; i < objects; ++i) engine::GameObject::Create("spinner")->AddComponent<Spinner>();
    engine::Runtime::Frame(1.0 / 60.0);
}

void BM_EmptyFrame(benchmark::State& state) {
    BuildScene(0);
    for (auto _ : state) engine::Runtime::Frame(1.0 / 60.0);
}
BENCHMARK(BM_EmptyFrame)->Unit(benchmark::kMicrosecond);

void BM_FrameWith1000UpdatingObjects(benchmark::State& state) {
    BuildScene(1000);
    for (auto _ : state) engine::Runtime::Frame(1.0 / 60.0);
}
BENCHMARK(BM_FrameWith1000UpdatingObjects)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
