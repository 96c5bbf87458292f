// Component: a piece of behaviour or data attached to a GameObject. The object owns it.
#pragma once

#include "engine/core/Object.h"

#include <string_view>
#include <vector>

namespace engine {

class GameObject;
class Transform;

class Component : public Object {
public:
    GameObject* gameObject() const { return gameObject_; }
    Transform* transform() const;
    bool CompareTag(std::string_view tag) const;

    // Shorthands for the same lookups on the component's object (defined in GameObject.h).
    template <class T> T* GetComponent() const;
    template <class T> T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T> T* GetComponentInParent() const;
    template <class T> std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;

private:
    friend class GameObject;
    GameObject* gameObject_ = nullptr;
};

}  // namespace engine
