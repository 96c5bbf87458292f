// IntelligentDistanceCalculator: guides the player to the level's destination. While the
// destination is in front of the camera and inside the view's width, a marker sits over it with the
// distance on it; otherwise an arrow turns toward it with the distance beside it.
#pragma once

#include "engine/core/GameObject.h"

#include <glm/glm.hpp>

#include <string>

namespace engine {
class Camera;
class Image;
class Text;
}  // namespace engine

namespace game {

class IntelligentDistanceCalculator : public engine::Behaviour {
public:
    engine::Transform* playerCamera = nullptr;
    engine::Transform* targetDestination = nullptr;
    engine::GameObject* arrow2D_Object = nullptr;
    engine::Image* arrowImage = nullptr;
    engine::Image* destinatonImage = nullptr;
    engine::Text* distanceWithArrow_Text = nullptr;
    engine::Text* distanceOnDestination_Text = nullptr;

    void Update() override;

    // A distance in whole metres as the labels show it: rounded half to even, then "m".
    static std::string MetresLabel(float distance);

private:
    void ShowArrow(const glm::vec3& destination);
    void ShowMarker(const engine::Camera& camera, const glm::vec3& destination);

    glm::vec3 destinationPosition{0.0f};
    float totalDistance = 0.0f;
};

}  // namespace game
