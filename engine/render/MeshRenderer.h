// MeshRenderer: draws a mesh at its object's transform in one flat, lit material colour.
#pragma once

#include "engine/core/GameObject.h"
#include "engine/render/Mesh.h"

#include <glm/glm.hpp>

#include <memory>
#include <vector>

namespace engine {

class MeshRenderer : public Behaviour {
public:
    MeshRenderer();
    explicit MeshRenderer(std::shared_ptr<const Mesh> mesh, const glm::vec4& color = glm::vec4(1.0f));
    ~MeshRenderer() override;

    std::shared_ptr<const Mesh> mesh;
    glm::vec4 color{1.0f};

    // Every live renderer, enabled or not, in creation order.
    static const std::vector<MeshRenderer*>& All();
};

}  // namespace engine
