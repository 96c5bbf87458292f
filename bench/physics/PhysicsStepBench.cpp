// One fixed physics step over a town-sized scene: a grid of static solid boxes and trigger volumes,
// and a number of moving bodies walking through them.
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"

#include <benchmark/benchmark.h>

#include <cmath>

namespace {

using namespace engine;

// The floor box is 1 high with its middle at -0.5, so its top lies at y = 0 and the static boxes,
// 2 high around y = 1, stand on it.
void BuildTown(int statics, int bodies) {
    Runtime::Reset();
    Debug::SetEchoToStderr(false);
    GameObject* floor = GameObject::Create("Floor");
    floor->transform()->SetPosition({0, -0.5f, 0});
    floor->AddComponent<BoxCollider>(glm::vec3(400, 1, 400));
    // Rounded up so the square grid has room for the whole count: 500 gives 23 a side, 529 places,
    // with the last row left short.
    const int side = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(statics))));
    for (int i = 0; i < statics; ++i) {
        GameObject* go = GameObject::Create("Static");
        go->transform()->SetPosition({(i % side) * 6.0f - side * 3.0f, 1, (i / side) * 6.0f - side * 3.0f});
        go->AddComponent<BoxCollider>(glm::vec3(2, 2, 2))->isTrigger = i % 4 == 0;
    }
    for (int i = 0; i < bodies; ++i) {
        GameObject* go = GameObject::Create("Walker");
        // The row is centred on x = 0: 20 bodies run from -15 to 13.5. Starting 0.01 above the
        // floor keeps the capsules from overlapping it at the first step.
        go->transform()->SetPosition({i * 1.5f - bodies * 0.75f, 0.01f, 0});
        auto* body = go->AddComponent<Rigidbody>();
        body->velocity = {0, 0, 1.5f};
        go->AddComponent<CapsuleCollider>(0.3f, 1.8f, glm::vec3(0, 0.9f, 0));
    }
}

void BM_PhysicsStep(benchmark::State& state) {
    BuildTown(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    // The town is not rebuilt between iterations, so each step starts from where the last one left
    // the bodies.
    for (auto _ : state) Physics::Simulate(0.02f);
    state.SetLabel(std::to_string(state.range(0)) + " static, " + std::to_string(state.range(1)) + " bodies");
    Runtime::Reset();
}
// One count changes at a time, so two neighbouring results show the cost of more statics or of
// more bodies.
BENCHMARK(BM_PhysicsStep)->Args({100, 1})->Args({500, 1})->Args({500, 20})->Args({2000, 20});

void BM_Raycast(benchmark::State& state) {
    BuildTown(static_cast<int>(state.range(0)), 0);
    RaycastHit hit;
    float angle = 0.0f;
    for (auto _ : state) {
        // Turning 0.1 radian per cast, about 63 casts a circle, averages hits and misses instead
        // of timing one direction.
        angle += 0.1f;
        benchmark::DoNotOptimize(Physics::Raycast({0, 1, 0}, {std::cos(angle), 0, std::sin(angle)}, 50.0f, hit));
    }
    Runtime::Reset();
}
BENCHMARK(BM_Raycast)->Arg(500);

}  // namespace

BENCHMARK_MAIN();
