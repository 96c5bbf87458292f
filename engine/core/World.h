// World: the engine's one store of live objects, behaviours, coroutines and scenes, and the
// lifecycle rules that tie them together. Internal to engine/core; the game sees GameObject,
// Behaviour, SceneManager and Runtime.
#pragma once

#include "engine/core/Coroutine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/core/WeakRef.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

namespace engine {

struct World {
    struct RunningCoroutine {
        Behaviour* owner = nullptr;
        Coroutine::Handle handle;
        CoroutineHandle id = 0;
        bool running = false;
        bool stopped = false;
    };
    struct System {
        std::string name;
        std::function<void()> run;
    };
    struct DelayedDestroy {
        WeakRef<Object> target;
        double dueTime;
    };
    struct RegisteredScene {
        std::string name;
        SceneManager::Builder build;
    };

    std::vector<std::unique_ptr<GameObject>> objects;
    std::vector<Behaviour*> behaviours;  // creation order; compacted at the end of a frame
    std::vector<Behaviour*> pendingStart;
    std::vector<Object*> destroyQueue;
    std::vector<DelayedDestroy> delayedDestroy;
    std::vector<std::unique_ptr<RunningCoroutine>> coroutines;
    int coroutineDepth = 0;
    CoroutineHandle nextCoroutineId = 1;
    std::array<std::vector<System>, 6> systems;

    std::vector<RegisteredScene> sceneRegistry;
    std::unique_ptr<Scene> activeScene = std::make_unique<Scene>(Scene{"Untitled", -1});
    std::unique_ptr<Scene> persistentScene = std::make_unique<Scene>(Scene{"DontDestroyOnLoad", -2});
    std::string pendingScene;
    bool buildingScene = false;
    // The game's code is being called (a frame, a pause or quit message): a scene switch asked for
    // now waits for the end of the frame, so nothing being walked is freed under the walk.
    int callingGame = 0;
    uint64_t nextInstanceId = 1;

    static World& Get();

    // Lifecycle.
    void Register(Behaviour* b, GameObject* owner);
    void Activate(Behaviour* b);    // Awake once, then OnEnable when enabled
    void Deactivate(Behaviour* b);  // OnDisable when it was enabled
    void ActivateTree(Transform* t);
    void DeactivateTree(Transform* t);
    void RunPendingStarts();
    enum class Call { FixedUpdate, Update, LateUpdate };
    void CallEach(Call call);

    // Coroutines.
    CoroutineHandle Start(Behaviour* owner, Coroutine::Handle handle);
    void Stop(RunningCoroutine& c);
    void StopAll(Behaviour* owner);
    void ResumeCoroutines();
    void CompactCoroutines();

    // Destruction.
    void RequestDestroy(Object* object, float delaySeconds);
    void EndOfFrameDestruction();
    void DestroyNow(std::vector<Object*> targets);

    // Scenes.
    void SwitchScene(const std::string& name);
    void RunSystems(Runtime::Phase phase);
};

}  // namespace engine
