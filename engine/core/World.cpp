/*
 * Holds the engine's shared state and does the work behind Runtime, SceneManager and Object:
 * behaviour callbacks, coroutines, destruction and scene switches. A behaviour goes through
 * Activate, which calls Awake and OnEnable and queues it for RunPendingStarts; after Start,
 * CallEach includes it while it stays enabled. Destroy requests wait in queues until
 * EndOfFrameDestruction passes them to DestroyNow, which runs the closing callbacks before freeing
 * memory. Callbacks can re-enter nearly any of this, so state flags are set before the call they
 * guard, and loops use indexes or swapped-out batches.
 */
#include "engine/core/World.h"

#include "engine/core/Debug.h"
#include "engine/core/Time.h"

#include <algorithm>

namespace engine {

World& World::Get() {
    static World world;
    return world;
}

// ---------------------------------------------------------------------------------------------
// Lifecycle

void World::Register(Behaviour* b, GameObject* owner) {
    behaviours.push_back(b);
    // During a scene build the behaviour is only listed; SwitchScene activates it after its
    // builder has returned.
    if (!buildingScene && owner->activeInHierarchy()) Activate(b);
}

void World::Activate(Behaviour* b) {
    if (b->destroyRequested()) return;
    if (!b->awoken_) {
        // Set before the call, so an Awake that leads back into Activate does not run a second
        // time.
        b->awoken_ = true;
        b->Awake();
    }
    // Awake may have disabled the component or deactivated its object.
    if (b->enabled_ && !b->onEnabled_ && b->gameObject()->activeInHierarchy()) {
        // onEnabled_ records that OnEnable was called, apart from the enabled_ setting. Deactivate
        // tests it, so an OnDisable follows only an OnEnable.
        b->onEnabled_ = true;
        b->OnEnable();
        // startQueued_ keeps a behaviour that is switched off and on before its Start from being
        // queued twice.
        if (!b->started_ && !b->startQueued_) {
            b->startQueued_ = true;
            pendingStart.push_back(b);
        }
    }
}

void World::Deactivate(Behaviour* b) {
    if (!b->onEnabled_) return;
    b->onEnabled_ = false;
    b->OnDisable();
}

void World::ActivateTree(Transform* t) {
    GameObject* go = t->gameObject();
    // An object switched off itself keeps its whole branch inactive whatever its ancestors do, so
    // the walk stops here.
    if (!go->activeSelf_) return;
    // Index loops: callbacks may add components or children.
    for (size_t i = 0; i < go->components_.size(); ++i)
        if (auto* b = dynamic_cast<Behaviour*>(go->components_[i].get())) Activate(b);
    for (size_t i = 0; i < t->children_.size(); ++i) ActivateTree(t->children_[i]);
}

void World::DeactivateTree(Transform* t) {
    GameObject* go = t->gameObject();
    if (!go->activeSelf_) return;
    for (size_t i = 0; i < go->components_.size(); ++i) {
        if (auto* b = dynamic_cast<Behaviour*>(go->components_[i].get())) {
            // Routines are ended, not paused: activating the object again does not bring them
            // back.
            StopAll(b);
            Deactivate(b);
        }
    }
    for (size_t i = 0; i < t->children_.size(); ++i) DeactivateTree(t->children_[i]);
}

void World::RunPendingStarts() {
    // A Start may enable other behaviours, which are queued in the emptied list and handled in the
    // next turn, before this method returns.
    while (!pendingStart.empty()) {
        std::vector<Behaviour*> batch;
        batch.swap(pendingStart);
        for (Behaviour* b : batch) {
            b->startQueued_ = false;
            if (b->started_ || b->destroyRequested()) continue;
            if (!b->onEnabled_) continue;  // queued again when it is next enabled
            b->started_ = true;
            b->Start();
        }
    }
}

void World::CallEach(Call call) {
    const size_t count = behaviours.size();  // behaviours added now are called from the next pass
    for (size_t i = 0; i < count; ++i) {
        Behaviour* b = behaviours[i];
        // Tested at the moment of the call, so a behaviour disabled by an earlier one in this pass
        // is skipped.
        if (!b->onEnabled_ || !b->started_) continue;
        switch (call) {
            case Call::FixedUpdate: b->FixedUpdate(); break;
            case Call::Update: b->Update(); break;
            case Call::LateUpdate: b->LateUpdate(); break;
        }
    }
}

// ---------------------------------------------------------------------------------------------
// Coroutines

CoroutineHandle World::Start(Behaviour* owner, Coroutine::Handle handle) {
    if (!handle) return 0;
    // The handle is this method's to end once passed in, so a refused routine's frame is destroyed
    // here. An id of 0 means nothing was started.
    if (owner->destroyRequested() || !owner->gameObject()->activeInHierarchy()) {
        handle.destroy();
        return 0;
    }
    auto entry = std::make_unique<RunningCoroutine>();
    entry->owner = owner;
    entry->handle = handle;
    entry->id = nextCoroutineId++;
    // The entry is held by a unique_ptr, so this pointer stays valid when a nested Start makes the
    // vector grow.
    RunningCoroutine* c = entry.get();
    coroutines.push_back(std::move(entry));
    CoroutineHandle id = c->id;

    // While the depth is above zero, CompactCoroutines does nothing. Routines started or stopped
    // from inside this one therefore cannot free its entry or shift the indexes of a loop further
    // out.
    ++coroutineDepth;
    c->running = true;
    handle.resume();
    c->running = false;
    --coroutineDepth;
    // A routine that finishes or stops itself before its first suspension is cleaned up at once;
    // the caller still gets its id.
    if (c->stopped || handle.done()) {
        Stop(*c);
        CompactCoroutines();
    }
    return id;
}

void World::Stop(RunningCoroutine& c) {
    c.stopped = true;
    // A routine that stops itself stays valid until it next suspends; the resumer ends it then.
    if (!c.running && c.handle) {
        // Destroying a coroutine that is not suspended is undefined behaviour in C++, hence the
        // test of running above.
        c.handle.destroy();
        c.handle = nullptr;
    }
}

void World::StopAll(Behaviour* owner) {
    for (size_t i = 0; i < coroutines.size(); ++i)
        if (coroutines[i]->owner == owner && !coroutines[i]->stopped) Stop(*coroutines[i]);
}

void World::ResumeCoroutines() {
    ++coroutineDepth;
    const size_t count = coroutines.size();  // routines started now first resume next frame
    for (size_t i = 0; i < count; ++i) {
        RunningCoroutine* c = coroutines[i].get();
        // Entries stopped earlier in this pass are still in the list with a null handle, so the
        // handle is tested before its promise is read.
        if (c->stopped || !c->handle || !c->handle.promise().Ready()) continue;
        c->running = true;
        c->handle.resume();
        c->running = false;
        if (c->stopped || c->handle.done()) Stop(*c);
    }
    --coroutineDepth;
    CompactCoroutines();
}

void World::CompactCoroutines() {
    if (coroutineDepth > 0) return;
    std::erase_if(coroutines, [](const std::unique_ptr<RunningCoroutine>& c) { return c->stopped && !c->handle; });
}

// ---------------------------------------------------------------------------------------------
// Destruction

void World::RequestDestroy(Object* object, float delaySeconds) {
    if (object->destroyRequested_) return;
    if (delaySeconds > 0.0f) {
        // A weak reference, because the object may be ended some other way before the time is up.
        // Called at time 10 with a delay of 0.5, it falls due at the end of the first frame whose
        // scaled time reaches 10.5; while timeScale is 0 it waits.
        delayedDestroy.push_back({WeakRef<Object>(object), Time::time + delaySeconds});
        return;
    }
    // Set at once, so a second request is ignored. CallEach does not look at this flag, so an
    // enabled behaviour destroyed in Update still gets its LateUpdate in this frame.
    object->destroyRequested_ = true;
    destroyQueue.push_back(object);
}

void World::EndOfFrameDestruction() {
    for (auto& d : delayedDestroy) {
        if (Object* target = d.target.get(); target && Time::time >= d.dueTime) {
            RequestDestroy(target, 0.0f);
            // The emptied reference marks the entry for removal below, along with entries whose
            // object is already gone.
            d.target.reset();
        }
    }
    std::erase_if(delayedDestroy, [](const DelayedDestroy& d) { return !d.target; });
    // OnDestroy handlers may destroy more; keep going until nothing is queued.
    while (!destroyQueue.empty()) {
        std::vector<Object*> batch;
        batch.swap(destroyQueue);
        DestroyNow(std::move(batch));
    }
}

// Works in stages: gather and flag everything that dies, run OnDisable and then OnDestroy, drop
// the raw pointers in the World's lists, and free the memory last. During the callbacks all of the
// gathered objects and components still exist, so handlers can reach one another.
void World::DestroyNow(std::vector<Object*> targets) {
    std::vector<GameObject*> dyingObjects;
    std::vector<Component*> dyingComponents;
    for (Object* o : targets) {
        if (auto* go = dynamic_cast<GameObject*>(o)) {
            std::vector<Transform*> stack{go->transform()};
            while (!stack.empty()) {
                Transform* t = stack.back();
                stack.pop_back();
                GameObject* g = t->gameObject();
                // Descendants and their components were not requested by name, so they get the
                // flag here; the removals below rely on it.
                g->destroyRequested_ = true;
                dyingObjects.push_back(g);
                for (auto& c : g->components_) {
                    c->destroyRequested_ = true;
                    dyingComponents.push_back(c.get());
                }
                for (Transform* child : t->children_) stack.push_back(child);
            }
        } else if (auto* c = dynamic_cast<Component*>(o)) {
            if (dynamic_cast<Transform*>(c)) {
                Debug::LogWarning("a Transform cannot be destroyed on its own; destroy its GameObject");
                // RequestDestroy has already set the flag; clearing it keeps the Transform in use
                // with its object.
                c->destroyRequested_ = false;
                continue;
            }
            c->destroyRequested_ = true;
            dyingComponents.push_back(c);
        }
    }
    // A full pass of its own, so every gathered behaviour is disabled before the first OnDestroy
    // runs.
    for (Component* c : dyingComponents) {
        if (auto* b = dynamic_cast<Behaviour*>(c)) {
            StopAll(b);
            Deactivate(b);
        }
    }
    for (Component* c : dyingComponents) {
        // A behaviour that never had its Awake gets no OnDestroy either.
        if (auto* b = dynamic_cast<Behaviour*>(c); b && b->awoken_) b->OnDestroy();
    }
    // These lists hold plain pointers, so they must let go before the components are freed below.
    std::erase_if(behaviours, [](Behaviour* b) { return b->destroyRequested(); });
    std::erase_if(pendingStart, [](Behaviour* b) { return b->destroyRequested(); });
    CompactCoroutines();

    // Components destroyed on their own leave their (surviving) objects now.
    for (Component* c : dyingComponents) {
        GameObject* owner = c->gameObject();
        // Components of a dying object are freed together with it.
        if (owner->destroyRequested_) continue;
        std::erase_if(owner->components_, [c](const std::unique_ptr<Component>& p) { return p.get() == c; });
    }
    // Unhook dying roots of subtrees from surviving parents, then free every dying object.
    for (GameObject* g : dyingObjects) {
        Transform* parent = g->transform()->parent_;
        // Only the top of a dying subtree needs this; below it the parent goes too, child list
        // included.
        if (parent && !parent->gameObject()->destroyRequested_)
            std::erase(parent->children_, g->transform());
    }
    if (!dyingObjects.empty())
        std::erase_if(objects, [](const std::unique_ptr<GameObject>& g) { return g->destroyRequested_; });
}

// ---------------------------------------------------------------------------------------------
// Scenes and systems

void World::SwitchScene(const std::string& name) {
    auto it = std::find_if(sceneRegistry.begin(), sceneRegistry.end(),
                           [&](const RegisteredScene& s) { return s.name == name; });
    if (it == sceneRegistry.end()) {
        Debug::LogError("no scene named \"" + name + "\" is registered");
        return;
    }
    // Settles destruction that is already queued or due before the leaving objects are gathered.
    EndOfFrameDestruction();
    std::vector<Object*> leaving;
    for (auto& g : objects)
        if (g->scene_ == activeScene.get() && !g->transform()->parent_) leaving.push_back(g.get());
    DestroyNow(std::move(leaving));

    // Replaced only after the old scene's objects are gone, since each holds a plain pointer to
    // its scene. The build index is the position in the registry: the third registered scene gets
    // 2.
    activeScene = std::make_unique<Scene>(Scene{name, static_cast<int>(it - sceneRegistry.begin()), Time::frameCount});
    // Survivors of the switch sit below this index, so the loop further down passes over them.
    const size_t firstNew = objects.size();
    // Holds back activation, so that no Awake sees a half-wired scene.
    buildingScene = true;
    it->build();
    buildingScene = false;
    // Awake and OnEnable in creation order, once every field of the scene is wired.
    for (size_t i = firstNew; i < objects.size(); ++i) {
        GameObject* g = objects[i].get();
        if (g->destroyRequested_ || !g->activeInHierarchy()) continue;
        for (size_t c = 0; c < g->components_.size(); ++c)
            if (auto* b = dynamic_cast<Behaviour*>(g->components_[c].get())) Activate(b);
    }
    Debug::Log("scene \"" + name + "\" loaded");
}

void World::RunSystems(Runtime::Phase phase) {
    // Each phase has its own list, indexed by the enum value; its systems run in the order they
    // were added.
    auto& list = systems[static_cast<size_t>(phase)];
    for (size_t i = 0; i < list.size(); ++i) list[i].run();
}

}  // namespace engine
