/*
 * Keeps the list of named scene builders in World and turns load requests into scene switches.
 * Both load calls check the name first. LoadSceneAsync then leaves it in pendingScene, which
 * Runtime::Frame takes up after the frame's destruction, while LoadScene calls World::SwitchScene
 * directly when no game code is running.
 */
#include "engine/core/SceneManager.h"

#include "engine/core/Debug.h"
#include "engine/core/World.h"

#include <algorithm>

namespace engine {

std::vector<GameObject*> Scene::GetRootGameObjects() const {
    std::vector<GameObject*> roots;
    for (auto& g : World::Get().objects)
        if (g->scene() == this && !g->transform()->parent() && !g->destroyRequested()) roots.push_back(g.get());
    return roots;
}

void SceneManager::Register(std::string name, Builder build) {
    auto& registry = World::Get().sceneRegistry;
    for (auto& s : registry) {
        if (s.name == name) {
            // The entry keeps its place in the list, and so the buildIndex that SwitchScene
            // derives from it.
            s.build = std::move(build);
            return;
        }
    }
    registry.push_back({std::move(name), std::move(build)});
}

bool SceneManager::IsRegistered(std::string_view name) {
    auto& registry = World::Get().sceneRegistry;
    return std::any_of(registry.begin(), registry.end(), [&](const auto& s) { return s.name == name; });
}

std::vector<std::string> SceneManager::RegisteredNames() {
    std::vector<std::string> names;
    for (auto& s : World::Get().sceneRegistry) names.push_back(s.name);
    return names;
}

bool SceneManager::LoadSceneAsync(std::string_view name) {
    if (!IsRegistered(name)) {
        Debug::LogError("cannot load scene \"" + std::string(name) + "\": no scene has that name");
        return false;
    }
    // There is one pending name, so the last request in a frame wins.
    World::Get().pendingScene = std::string(name);
    return true;
}

bool SceneManager::LoadScene(std::string_view name) {
    if (!IsRegistered(name)) {
        Debug::LogError("cannot load scene \"" + std::string(name) + "\": no scene has that name");
        return false;
    }
    World& world = World::Get();
    // callingGame is above zero while Runtime is inside a frame or an application message.
    if (world.callingGame > 0) world.pendingScene = std::string(name);
    else world.SwitchScene(std::string(name));
    return true;
}

const Scene& SceneManager::GetActiveScene() { return *World::Get().activeScene; }

bool SceneManager::IsLoadPending() { return !World::Get().pendingScene.empty(); }

void SceneManager::ClearRegistry() { World::Get().sceneRegistry.clear(); }

}  // namespace engine
