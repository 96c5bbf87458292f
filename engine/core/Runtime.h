// Runtime: the frame loop. Services (physics, animation, UI, audio, rendering, the preference
// store) hook into the phases of a frame; the platform calls Frame once per frame.
//
// One frame: Input systems; pending Starts; fixed steps while scaled time owes them (every
// FixedUpdate, then Physics systems); pending Starts; every Update; coroutines; Animate systems;
// every LateUpdate; UI systems; Render systems; end of frame (timed and deferred destruction, the
// pending scene switch, EndOfFrame systems).
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace engine {

class GameObject;

class Runtime {
public:
    enum class Phase { Input, Physics, Animate, UI, Render, EndOfFrame };

    // Adds, or replaces by name, a system run in `phase` every frame (Physics: every fixed step).
    static void AddSystem(Phase phase, std::string name, std::function<void()> run);
    static void RemoveSystem(Phase phase, const std::string& name);

    static void Frame(double realDeltaSeconds);

    static void SendApplicationPause(bool paused);
    static void SendApplicationQuit();

    // Every live object in creation order (active or not), for tools and the automation.
    static std::vector<GameObject*> AllObjects();

    // Ends every object of every scene at once, clears systems, coroutines and clocks (tests).
    static void Reset();
};

}  // namespace engine
