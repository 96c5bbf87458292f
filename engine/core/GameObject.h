// GameObject: a named, tagged node of a scene with a Transform and components. Include this header
// for the whole object model (Object, Component, Behaviour, Transform).
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

struct Scene;

// Owns its components, while transform_ and scene_ are plain pointers. An object made with Create
// belongs to the World's list, so callers hold non-owning pointers.
class GameObject final : public Object {
public:
    // A new active object in the active scene (or in `parent`'s scene, under `parent`).
    static GameObject* Create(std::string name, Transform* parent = nullptr);

    std::string name;
    std::string tag = "Untagged";
    int layer = 0;

    Transform* transform() const { return transform_; }
    Scene* scene() const { return scene_; }

    // Changes this object's own flag; whether its tree really starts or stops also depends on the
    // ancestors.
    void SetActive(bool active);
    bool activeSelf() const { return activeSelf_; }
    // True only if this object and each of its ancestors have activeSelf set.
    bool activeInHierarchy() const;
    bool CompareTag(std::string_view t) const { return tag == t; }

    template <class T, class... Args> T* AddComponent(Args&&... args);
    // Matches by dynamic_cast, so T may be a base class. Returns null when nothing matches, and
    // passes over components already asked to be destroyed.
    template <class T> T* GetComponent() const;
    template <class T> std::vector<T*> GetComponents() const;
    // Searches this object first, then its descendants. Unless includeInactive is set, nothing is
    // found when this object is inactive in the hierarchy.
    template <class T> T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T> std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    // Starts at this object, not at its parent, and doesn't check whether objects are active.
    template <class T> T* GetComponentInParent() const;
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    // Calls every handler registered under `message` on this object's behaviours.
    void SendMessage(std::string_view message);

    // The first active object with this name, or the object at this "parent/child" path.
    static GameObject* Find(std::string_view nameOrPath);
    // Returns null when no active object has the tag.
    static GameObject* FindWithTag(std::string_view tag);
    static std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag);
    // Whether this object's name and its ancestors' names end with the "a/b/c" path.
    bool MatchesPath(std::string_view path) const;
    // "root/child/this".
    std::string Path() const;

    // Public because Create builds the object through std::make_unique. An object constructed
    // directly has no Transform and isn't in the World's list, so use Create.
    GameObject();
    ~GameObject() override;

private:
    friend struct World;
    friend class Object;
    friend class Transform;
    // Takes ownership, sets the component's back pointer and registers behaviours with the World.
    void Attach(std::unique_ptr<Component> component);
    template <class T> static void CollectInChildren(const Transform* t, bool includeInactive,
                                                     std::vector<T*>& out, bool firstOnly);

    // Points to the Transform held in components_; null until Create sets it.
    Transform* transform_ = nullptr;
    Scene* scene_ = nullptr;
    // This object's own switch, kept apart from its ancestors' so that it survives a parent being
    // turned off and on.
    bool activeSelf_ = true;
    std::vector<std::unique_ptr<Component>> components_;
};

template <class T, class... Args>
T* GameObject::AddComponent(Args&&... args) {
    // The constructor of T runs before Attach, so gameObject() is still null inside it.
    auto component = std::make_unique<T>(std::forward<Args>(args)...);
    // Taken before the move, which leaves component empty.
    T* raw = component.get();
    Attach(std::move(component));
    return raw;
}

template <class T>
T* GameObject::GetComponent() const {
    for (const auto& c : components_)
        if (auto* found = dynamic_cast<T*>(c.get()); found && !c->destroyRequested()) return found;
    return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponents() const {
    std::vector<T*> out;
    for (const auto& c : components_)
        if (auto* found = dynamic_cast<T*>(c.get()); found && !c->destroyRequested()) out.push_back(found);
    return out;
}

template <class T>
void GameObject::CollectInChildren(const Transform* t, bool includeInactive, std::vector<T*>& out,
                                   bool firstOnly) {
    const GameObject* go = t->gameObject();
    // An inactive object ends the search of its whole subtree, since its descendants can't be
    // active in the hierarchy either.
    if (!includeInactive && !go->activeInHierarchy()) return;
    for (const auto& c : go->components_) {
        if (auto* found = dynamic_cast<T*>(c.get()); found && !c->destroyRequested()) {
            out.push_back(found);
            // Stops at the first match in this object; the check after each child passes the stop
            // up through the recursion.
            if (firstOnly) return;
        }
    }
    // Depth first: the whole subtree of the first child is searched before the second child, so
    // results come in hierarchy order.
    for (const Transform* child : t->children()) {
        CollectInChildren(child, includeInactive, out, firstOnly);
        if (firstOnly && !out.empty()) return;
    }
}

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
    std::vector<T*> out;
    CollectInChildren(transform_, includeInactive, out, true);
    // With firstOnly set, out holds at most one entry.
    return out.empty() ? nullptr : out.front();
}

template <class T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> out;
    CollectInChildren(transform_, includeInactive, out, false);
    return out;
}

template <class T>
T* GameObject::GetComponentInParent() const {
    // The nearest match wins: this object's component hides one of the same type on an ancestor.
    for (const Transform* t = transform_; t; t = t->parent())
        if (T* found = t->gameObject()->GetComponent<T>()) return found;
    return nullptr;
}

// These templates are defined here, not in Component.h, because they need the complete GameObject
// type. They need an attached component, as gameObject_ is used unchecked.
template <class T> T* Component::GetComponent() const { return gameObject_->GetComponent<T>(); }
template <class T> T* Component::GetComponentInChildren(bool includeInactive) const {
    return gameObject_->GetComponentInChildren<T>(includeInactive);
}
template <class T> T* Component::GetComponentInParent() const {
    return gameObject_->GetComponentInParent<T>();
}
template <class T> std::vector<T*> Component::GetComponentsInChildren(bool includeInactive) const {
    return gameObject_->GetComponentsInChildren<T>(includeInactive);
}

}  // namespace engine
