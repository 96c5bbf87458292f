// Light: the scene's sun. It shines along its object's forward axis; the ambient colour lights
// the sides turned away from it.
#pragma once

#include "engine/core/GameObject.h"
#include "engine/render/RenderFrame.h"

#include <glm/glm.hpp>

#include <vector>

namespace engine {

class Light : public Behaviour {
public:
    Light();
    ~Light() override;

    glm::vec3 color{1.0f};
    float intensity = 1.0f;
    glm::vec3 ambient{0.35f, 0.37f, 0.42f};

    DirectionalLight ToDirectionalLight() const;

    // Every live light, enabled or not, in creation order.
    static const std::vector<Light*>& All();
};

}  // namespace engine
