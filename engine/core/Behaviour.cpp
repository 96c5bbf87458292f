/*
 * Passes a behaviour's enabled state and coroutines to the World singleton, and keeps its named
 * message handlers in the behaviour itself. SetEnabled stores the flag first, then asks the World
 * to activate or deactivate. Message handlers are matched by exact name.
 */
#include "engine/core/Behaviour.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace engine {

void Behaviour::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    World& w = World::Get();
    // While a scene is being built, or once destruction is requested, only the flag changes.
    if (w.buildingScene || destroyRequested()) return;
    if (enabled) {
        if (gameObject()->activeInHierarchy()) w.Activate(this);
    } else {
        w.Deactivate(this);
    }
}

CoroutineHandle Behaviour::StartCoroutine(Coroutine routine) {
    return World::Get().Start(this, routine.Release());
}

void Behaviour::StopCoroutine(CoroutineHandle handle) {
    // 0 means no routine, so an unset handle is harmless.
    if (handle == 0) return;
    World& w = World::Get();
    for (size_t i = 0; i < w.coroutines.size(); ++i)
        if (w.coroutines[i]->id == handle && w.coroutines[i]->owner == this) w.Stop(*w.coroutines[i]);
    // Compacting waits until the loop has finished with its indices.
    w.CompactCoroutines();
}

void Behaviour::StopAllCoroutines() {
    World& w = World::Get();
    w.StopAll(this);
    w.CompactCoroutines();
}

void Behaviour::RegisterMessage(std::string name, std::function<void()> handler) {
    messages_.emplace_back(std::move(name), std::move(handler));
}

bool Behaviour::HandleMessage(std::string_view name) {
    bool handled = false;
    // Duplicate names are allowed: each matching handler runs, in registration order.
    for (size_t i = 0; i < messages_.size(); ++i) {
        if (messages_[i].first == name) {
            messages_[i].second();
            handled = true;
        }
    }
    return handled;
}

}  // namespace engine
