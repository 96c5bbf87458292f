/*
 * Creates objects, attaches components, switches objects on and off and finds them by name, path
 * or tag. The World owns the objects, and each object owns its components, its Transform among
 * them. Parent links between Transforms form the tree that activity checks and paths climb. The
 * lookups scan the World's list and skip objects that are inactive or due for destruction.
 */
#include "engine/core/GameObject.h"

#include "engine/core/World.h"

#include <algorithm>

namespace engine {

GameObject::GameObject() = default;
GameObject::~GameObject() = default;

GameObject* GameObject::Create(std::string name, Transform* parent) {
    World& w = World::Get();
    auto owned = std::make_unique<GameObject>();
    GameObject* go = owned.get();
    go->name = std::move(name);
    // A child takes its parent's scene, even when another scene is active.
    go->scene_ = parent ? parent->gameObject()->scene_ : w.activeScene.get();
    auto transform = std::make_unique<Transform>();
    go->transform_ = transform.get();
    transform->gameObject_ = go;
    // The Transform goes in first and directly, not through Attach, so components_ starts with it.
    go->components_.push_back(std::move(transform));
    if (parent) {
        go->transform_->parent_ = parent;
        parent->children_.push_back(go->transform_);
    }
    w.objects.push_back(std::move(owned));
    return go;
}

void GameObject::Attach(std::unique_ptr<Component> component) {
    Component* raw = component.get();
    raw->gameObject_ = this;
    components_.push_back(std::move(component));
    // gameObject_ is already set and the component stored by the time the World learns of the
    // behaviour.
    if (auto* b = dynamic_cast<Behaviour*>(raw)) World::Get().Register(b, this);
}

bool GameObject::activeInHierarchy() const {
    for (const Transform* t = transform_; t; t = t->parent())
        if (!t->gameObject()->activeSelf_) return false;
    return true;
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    World& w = World::Get();
    const Transform* parent = transform_->parent();
    // Under an inactive parent the tree is already inactive, so only the flag changes.
    const bool parentActive = !parent || parent->gameObject()->activeInHierarchy();
    if (active) {
        activeSelf_ = true;
        if (parentActive && !w.buildingScene && !destroyRequested()) w.ActivateTree(transform_);
    } else {
        // The flag is cleared after DeactivateTree but set before ActivateTree, so the object
        // still counts as active while it is being shut down.
        if (parentActive && !w.buildingScene) w.DeactivateTree(transform_);
        activeSelf_ = false;
    }
}

void GameObject::SendMessage(std::string_view message) {
    if (!activeInHierarchy()) return;
    // Indexing stays valid if a handler adds a component and components_ grows; that component is
    // then visited too.
    for (size_t i = 0; i < components_.size(); ++i)
        if (auto* b = dynamic_cast<Behaviour*>(components_[i].get())) b->HandleMessage(message);
}

bool GameObject::MatchesPath(std::string_view path) const {
    // A leading slash ties the path to a root: "b/c" matches a/b/c, but "/b/c" needs b to have no
    // parent.
    bool anchored = !path.empty() && path.front() == '/';
    if (anchored) path.remove_prefix(1);
    const Transform* t = transform_;
    while (true) {
        // Compares from the last name upwards: for "a/b", b is checked against this object, then a
        // against its parent.
        size_t slash = path.rfind('/');
        std::string_view last = slash == std::string_view::npos ? path : path.substr(slash + 1);
        if (!t || t->gameObject()->name != last) return false;
        if (slash == std::string_view::npos) return !anchored || t->parent() == nullptr;
        path = path.substr(0, slash);
        t = t->parent();
    }
}

std::string GameObject::Path() const {
    std::string path = name;
    for (const Transform* t = transform_->parent(); t; t = t->parent()) path = t->gameObject()->name + "/" + path;
    return path;
}

GameObject* GameObject::Find(std::string_view nameOrPath) {
    // With several matches, the one earliest in the World's list wins.
    for (auto& g : World::Get().objects)
        if (!g->destroyRequested() && g->activeInHierarchy() && g->MatchesPath(nameOrPath)) return g.get();
    return nullptr;
}

GameObject* GameObject::FindWithTag(std::string_view tag) {
    for (auto& g : World::Get().objects)
        if (!g->destroyRequested() && g->tag == tag && g->activeInHierarchy()) return g.get();
    return nullptr;
}

std::vector<GameObject*> GameObject::FindGameObjectsWithTag(std::string_view tag) {
    std::vector<GameObject*> out;
    for (auto& g : World::Get().objects)
        if (!g->destroyRequested() && g->tag == tag && g->activeInHierarchy()) out.push_back(g.get());
    return out;
}

}  // namespace engine
