// One headless frame of the "GamePlay" scene as the game runs it (input, physics, animators, audio
// play heads, UI, the null renderer, the preference store): the trainee squatting at the rack while
// the player taps, and the trainee walking across the gym.
#include "engine/animation/AnimatorSystem.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/SceneRenderer.h"
#include "engine/ui/EventSystem.h"
#include "game/gameplay/Countdown.h"
#include "game/gameplay/GamePlayScript.h"
#include "game/state/GameConstants.h"
#include "packages/character/MovementInput.h"
#include "scenes/kit/SceneBuilders.h"
#include "scenes/FrameSystems.h"

#include <benchmark/benchmark.h>

namespace {

using engine::GameObject;

constexpr double kFrame = 1.0 / 60.0;
// Long enough that the level never ends while the benchmark runs.
constexpr float kEndlessClock = 1.0e6f;

engine::NullRenderer& Renderer() {
    static engine::NullRenderer renderer;
    return renderer;
}

GameObject* Find(const char* name) {
    for (GameObject* g : engine::Runtime::AllObjects())
        if (g->MatchesPath(name)) return g;
    return nullptr;
}

void Frames(int count) {
    for (int i = 0; i < count; ++i) engine::Runtime::Frame(kFrame);
}

// The scene at level 1 with a profile saved, its objective answered, as a player finds it.
game::GamePlayScript& StartLevel1() {
    engine::Runtime::Reset();
    engine::Debug::SetEchoToStderr(false);
    engine::Input::Reset();
    engine::EventSystem::Reset();
    scenes::InstallFrameSystems();
    engine::AudioSystem::Reset();
    engine::SceneRenderer::SetScreenEnabled(false);  // as in headless runs
    engine::RenderBackend::SetCurrent(&Renderer());
    engine::PlayerPrefs::DeleteAll();
    engine::PlayerPrefs::SetInt("PlayerInfo", 1);
    pkg::MovementInput::ClearInjected();
    game::GameConstants::ResetToAppStart();
    game::GameConstants::levelNo = 1;
    engine::SceneManager::ClearRegistry();
    engine::SceneManager::Register("GamePlay", scenes::BuildGamePlay);
    engine::SceneManager::LoadScene("GamePlay");
    Frames(1);
    auto& gp = *Find("gamePlayScript")->GetComponent<game::GamePlayScript>();
    gp.OkObjectiveButton_OnClick();
    return gp;
}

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
        engine::Runtime::Frame(kFrame);
    }
    state.counters["repetitions"] = static_cast<double>(gp.exerciseCounterValue);
}
BENCHMARK(BM_GamePlayFrameTraineeAtEquipment)->Unit(benchmark::kMicrosecond);

void BM_GamePlayFrameTraineeWalking(benchmark::State& state) {
    StartLevel1();
    pkg::MovementInput::SetInjected({0.3f, 1.0f});  // round and round the hall, into walls now and then
    Frames(60);
    for (auto _ : state) engine::Runtime::Frame(kFrame);
    pkg::MovementInput::ClearInjected();
}
BENCHMARK(BM_GamePlayFrameTraineeWalking)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
