// Transform: position, rotation and scale of a GameObject, and its place in the hierarchy.
// Axes: x right, y up, z forward (left-handed). Euler angles in degrees, applied z, then x, then y.
#pragma once

#include "engine/core/Component.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <string_view>
#include <vector>

namespace engine {

class Transform final : public Component {
public:
    glm::vec3 localPosition{0.0f};
    glm::quat localRotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 localScale{1.0f};

    glm::vec3 position() const;
    void SetPosition(const glm::vec3& worldPosition);
    glm::quat rotation() const;
    void SetRotation(const glm::quat& worldRotation);
    glm::vec3 eulerAngles() const;
    void SetEulerAngles(const glm::vec3& degrees);
    glm::vec3 localEulerAngles() const;
    void SetLocalEulerAngles(const glm::vec3& degrees);
    glm::vec3 lossyScale() const;

    glm::vec3 forward() const;
    glm::vec3 right() const;
    glm::vec3 up() const;

    glm::mat4 localToWorldMatrix() const;
    glm::mat4 worldToLocalMatrix() const;
    glm::vec3 TransformPoint(const glm::vec3& local) const;
    glm::vec3 InverseTransformPoint(const glm::vec3& world) const;
    glm::vec3 InverseTransformDirection(const glm::vec3& world) const;

    void Translate(const glm::vec3& worldOffset) { SetPosition(position() + worldOffset); }
    void LookAt(const glm::vec3& worldTarget, const glm::vec3& worldUp = {0, 1, 0});

    Transform* parent() const { return parent_; }
    void SetParent(Transform* parent, bool worldPositionStays = true);
    Transform* root();
    int childCount() const { return static_cast<int>(children_.size()); }
    Transform* GetChild(int index) const;
    const std::vector<Transform*>& children() const { return children_; }
    // A direct child by name, or a descendant by "child/grandchild" path.
    Transform* Find(std::string_view nameOrPath) const;
    bool IsChildOf(const Transform* ancestor) const;
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }

private:
    friend class GameObject;
    friend struct World;
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
};

}  // namespace engine
