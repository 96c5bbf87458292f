/*
 * Drives the game one frame at a time: real time becomes the scaled and unscaled clocks, and the
 * World's passes run against them in a fixed order. The only state kept here is the fixed-step
 * accumulator; behaviours, systems and queues live in World. Frame and the two application
 * messages hold a CallingGame while they run, which makes SceneManager::LoadScene wait for the end
 * of the frame.
 */
#include "engine/core/Runtime.h"

#include "engine/core/Debug.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"

#include <algorithm>

namespace engine {
namespace {

// A fixed step is owed once scaled time has passed it; the tolerance keeps 50 steps a second of
// 1/60 s frames from drifting by one step through rounding.
constexpr double kStepTolerance = 1e-7;
// Scaled seconds not yet spent on fixed steps, carried from frame to frame.
double g_fixedAccumulator = 0.0;

// Marks the game's code as being called for as long as it lives.
class CallingGame {
public:
    // A count rather than a flag, so the inner of two nested guards does not clear the mark for
    // the outer one.
    CallingGame() { ++World::Get().callingGame; }
    ~CallingGame() { --World::Get().callingGame; }
    CallingGame(const CallingGame&) = delete;
    CallingGame& operator=(const CallingGame&) = delete;
};

}  // namespace

void Runtime::AddSystem(Phase phase, std::string name, std::function<void()> run) {
    auto& list = World::Get().systems[static_cast<size_t>(phase)];
    for (auto& s : list) {
        if (s.name == name) {
            // Replacing in place keeps the system's position in the run order of its phase.
            s.run = std::move(run);
            return;
        }
    }
    list.push_back({std::move(name), std::move(run)});
}

void Runtime::RemoveSystem(Phase phase, const std::string& name) {
    auto& list = World::Get().systems[static_cast<size_t>(phase)];
    std::erase_if(list, [&](const World::System& s) { return s.name == name; });
}

void Runtime::Frame(double realDeltaSeconds) {
    World& w = World::Get();
    const CallingGame calling;
    const float unscaled = static_cast<float>(std::max(0.0, realDeltaSeconds));
    Time::unscaledDeltaTime = unscaled;
    Time::unscaledTime += unscaled;
    // The clip comes before the scale: a real frame of 0.5 s at timeScale 2 gives about 0.333 * 2
    // = 0.667 s. The unscaled clock above takes the full 0.5 s.
    const float scaled = std::min(unscaled, Time::maximumDeltaTime) * std::max(0.0f, Time::timeScale);

    w.RunSystems(Phase::Input);
    w.RunPendingStarts();

    g_fixedAccumulator += scaled;
    if (Time::timeScale > 0.0f) {
        Time::inFixedTimeStep = true;
        Time::deltaTime = Time::fixedDeltaTime;
        // With 1/60 s frames and 0.02 s steps, the first frame owes nothing (0.0167), the second
        // runs one step and keeps 0.0133, and the third reaches 0.03, runs one and keeps 0.01.
        while (g_fixedAccumulator + kStepTolerance >= Time::fixedDeltaTime) {
            g_fixedAccumulator -= Time::fixedDeltaTime;
            Time::fixedTime += Time::fixedDeltaTime;
            ++Time::fixedStepCount;
            w.CallEach(World::Call::FixedUpdate);
            w.RunSystems(Phase::Physics);
            w.RunPendingStarts();
        }
        Time::inFixedTimeStep = false;
    }

    // The fixed steps left fixedDeltaTime in this field, so it is set again before Update reads
    // it.
    Time::deltaTime = scaled;
    Time::time += scaled;
    w.RunPendingStarts();
    w.CallEach(World::Call::Update);
    w.ResumeCoroutines();
    w.RunSystems(Phase::Animate);
    w.CallEach(World::Call::LateUpdate);
    w.RunSystems(Phase::UI);
    w.RunSystems(Phase::Render);

    w.EndOfFrameDestruction();
    if (!w.pendingScene.empty()) {
        // The name is taken out before the switch, so a load asked for while the new scene is
        // being built stays pending for the next frame.
        std::string next;
        next.swap(w.pendingScene);
        w.SwitchScene(next);
    }
    w.RunSystems(Phase::EndOfFrame);
    ++Time::frameCount;
}

void Runtime::SendApplicationPause(bool paused) {
    World& w = World::Get();
    const CallingGame calling;
    const size_t count = w.behaviours.size();
    for (size_t i = 0; i < count; ++i)
        if (w.behaviours[i]->isActiveAndEnabled()) w.behaviours[i]->OnApplicationPause(paused);
}

void Runtime::SendApplicationQuit() {
    World& w = World::Get();
    const CallingGame calling;
    const size_t count = w.behaviours.size();
    for (size_t i = 0; i < count; ++i)
        if (w.behaviours[i]->isActiveAndEnabled()) w.behaviours[i]->OnApplicationQuit();
}

std::vector<GameObject*> Runtime::AllObjects() {
    std::vector<GameObject*> out;
    for (auto& g : World::Get().objects)
        if (!g->destroyRequested()) out.push_back(g.get());
    return out;
}

void Runtime::Reset() {
    World& w = World::Get();
    std::vector<Object*> roots;
    for (auto& g : w.objects)
        if (!g->transform()->parent()) roots.push_back(g.get());
    // Runs OnDisable and OnDestroy, which may queue more work, so the queues are emptied only
    // afterwards.
    w.DestroyNow(std::move(roots));
    w.destroyQueue.clear();
    w.delayedDestroy.clear();
    for (auto& c : w.coroutines)
        if (c->handle) c->handle.destroy();
    w.coroutines.clear();
    w.pendingStart.clear();
    for (auto& list : w.systems) list.clear();
    w.activeScene = std::make_unique<Scene>(Scene{"Untitled", -1});
    w.pendingScene.clear();
    w.buildingScene = false;
    g_fixedAccumulator = 0.0;
    Time::Reset();
}

}  // namespace engine
