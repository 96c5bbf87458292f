/*
 * Computes world-space values on demand from the local position, rotation and scale by walking up
 * the parent chain; nothing is cached, so a change to an ancestor shows at once and a deep
 * hierarchy costs more per read. The world setters convert back through the parent and store local
 * values. The hierarchy is kept as a parent pointer plus a child list on the parent, and SetParent
 * changes both together, along with the scene and active state that depend on them.
 */
#include "engine/core/Transform.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/math/Rotation.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>

namespace engine {
glm::mat4 Transform::localToWorldMatrix() const {
    // Read from right to left: a point is scaled, then rotated, then moved. Another order would
    // let the scale stretch the offset or skew the rotation.
    glm::mat4 local = glm::translate(glm::mat4(1.0f), localPosition) * glm::mat4_cast(localRotation) *
                      glm::scale(glm::mat4(1.0f), localScale);
    return parent_ ? parent_->localToWorldMatrix() * local : local;
}

glm::mat4 Transform::worldToLocalMatrix() const { return glm::inverse(localToWorldMatrix()); }

glm::vec3 Transform::position() const {
    return parent_ ? glm::vec3(parent_->localToWorldMatrix() * glm::vec4(localPosition, 1.0f)) : localPosition;
}

void Transform::SetPosition(const glm::vec3& worldPosition) {
    // The inverse needs an invertible parent matrix, so no ancestor may have a zero scale on an
    // axis.
    localPosition = parent_ ? glm::vec3(parent_->worldToLocalMatrix() * glm::vec4(worldPosition, 1.0f))
                            : worldPosition;
}

glm::quat Transform::rotation() const {
    return parent_ ? parent_->rotation() * localRotation : localRotation;
}

void Transform::SetRotation(const glm::quat& worldRotation) {
    // From world = parent * local follows local = inverse(parent) * world. Normalizing keeps
    // rounding from building up over repeated sets.
    localRotation = parent_ ? glm::normalize(glm::inverse(parent_->rotation()) * worldRotation)
                            : glm::normalize(worldRotation);
}

glm::vec3 Transform::eulerAngles() const { return EulerAngles(rotation()); }
void Transform::SetEulerAngles(const glm::vec3& degrees) { SetRotation(Euler(degrees)); }
glm::vec3 Transform::localEulerAngles() const { return EulerAngles(localRotation); }
void Transform::SetLocalEulerAngles(const glm::vec3& degrees) { localRotation = Euler(degrees); }

glm::vec3 Transform::lossyScale() const { return parent_ ? parent_->lossyScale() * localScale : localScale; }

glm::vec3 Transform::forward() const { return rotation() * glm::vec3(0, 0, 1); }
glm::vec3 Transform::right() const { return rotation() * glm::vec3(1, 0, 0); }
glm::vec3 Transform::up() const { return rotation() * glm::vec3(0, 1, 0); }

glm::vec3 Transform::TransformPoint(const glm::vec3& local) const {
    return glm::vec3(localToWorldMatrix() * glm::vec4(local, 1.0f));
}
glm::vec3 Transform::InverseTransformPoint(const glm::vec3& world) const {
    return glm::vec3(worldToLocalMatrix() * glm::vec4(world, 1.0f));
}
glm::vec3 Transform::InverseTransformDirection(const glm::vec3& world) const {
    // Undoes rotation only; unlike InverseTransformPoint, it ignores position and scale, so the
    // length is kept.
    return glm::inverse(rotation()) * world;
}

void Transform::LookAt(const glm::vec3& worldTarget, const glm::vec3& worldUp) {
    const glm::vec3 direction = worldTarget - position();
    // The squared distance is compared, so targets closer than 1e-6 units leave the rotation as it
    // is; they give no usable direction.
    if (glm::dot(direction, direction) < 1e-12f) return;
    SetRotation(LookRotation(direction, worldUp));
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    // Refuses itself and its own descendants as parents, since a cycle would make the walks up the
    // parent chain endless.
    if (parent == parent_ || parent == this || (parent && parent->IsChildOf(this))) return;
    // The world values and the active state depend on the old parent, so they are read before the
    // links change.
    const glm::vec3 worldPos = position();
    const glm::quat worldRot = rotation();
    const glm::vec3 worldScale = lossyScale();
    const bool wasActive = gameObject()->activeInHierarchy();

    if (parent_) std::erase(parent_->children_, this);
    parent_ = parent;
    if (parent_) parent_->children_.push_back(this);

    World& w = World::Get();
    // The whole subtree takes the new parent's scene, so moving it under a persistent object makes
    // it survive a switch. An object detached to the top level stays in the scene it had.
    Scene* scene = parent_ ? parent_->gameObject()->scene_ : gameObject()->scene_;
    std::vector<Transform*> stack{this};
    while (!stack.empty()) {
        Transform* t = stack.back();
        stack.pop_back();
        t->gameObject()->scene_ = scene;
        for (Transform* c : t->children_) stack.push_back(c);
    }

    if (worldPositionStays) {
        SetPosition(worldPos);
        SetRotation(worldRot);
        const glm::vec3 parentScale = parent_ ? parent_->lossyScale() : glm::vec3(1.0f);
        // Divides by the parent's size and puts its sign back: world scale 2 under parent scale -4
        // gives 2 / 4 * -1 = -0.5, and -4 * -0.5 is 2 again. The lower bound avoids a division by
        // zero.
        localScale = worldScale / glm::max(glm::abs(parentScale), glm::vec3(1e-6f)) * glm::sign(parentScale);
    }

    const bool nowActive = gameObject()->activeInHierarchy();
    // While a scene is being built, SwitchScene does the activation once the builder has returned.
    if (!w.buildingScene && wasActive != nowActive) {
        if (nowActive) w.ActivateTree(this); else w.DeactivateTree(this);
    }
}

Transform* Transform::root() {
    Transform* t = this;
    while (t->parent_) t = t->parent_;
    return t;
}

Transform* Transform::GetChild(int index) const {
    return index >= 0 && index < childCount() ? children_[static_cast<size_t>(index)] : nullptr;
}

// Takes one path part per turn: "arm/hand" looks for "arm" among the children, then for "hand"
// among the children of that match. The first live child with the name is followed without
// backtracking, so a second "arm" is not tried. An empty path gives null.
Transform* Transform::Find(std::string_view nameOrPath) const {
    const Transform* t = this;
    while (!nameOrPath.empty()) {
        size_t slash = nameOrPath.find('/');
        std::string_view part = nameOrPath.substr(0, slash);
        const Transform* next = nullptr;
        for (const Transform* c : t->children_)
            if (c->gameObject()->name == part && !c->gameObject()->destroyRequested()) { next = c; break; }
        if (!next) return nullptr;
        t = next;
        if (slash == std::string_view::npos) break;
        nameOrPath.remove_prefix(slash + 1);
    }
    return t == this ? nullptr : const_cast<Transform*>(t);
}

bool Transform::IsChildOf(const Transform* ancestor) const {
    for (const Transform* t = this; t; t = t->parent_)
        if (t == ancestor) return true;
    return false;
}

int Transform::GetSiblingIndex() const {
    if (!parent_) return 0;
    auto it = std::find(parent_->children_.begin(), parent_->children_.end(), this);
    return static_cast<int>(it - parent_->children_.begin());
}

void Transform::SetSiblingIndex(int index) {
    if (!parent_) return;
    auto& list = parent_->children_;
    // The index counts places after the removal: in a, b, c, moving a to 2 leaves b, c and then
    // gives b, c, a. An index of 9 is clamped to 2, with the same result.
    std::erase(list, this);
    index = std::clamp(index, 0, static_cast<int>(list.size()));
    list.insert(list.begin() + index, this);
}

}  // namespace engine
