// IntelligentDistanceCalculator: guides the player to the level's destination. While the
// destination is in front of the camera and inside the view's width, a marker sits over it with the
// distance on it; otherwise an arrow turns toward it with the distance beside it.
//
// With `distanceFrom` set (the trainee, who rides along in a vehicle) the distance is the one the
// player sees: along the ground from the trainee to the spot under the destination, not from the
// camera behind. The marker keeps clear of the trainee's figure and of the controls in
// `keepClearOf` that are on screen, so it never hides a button or the trainee's head.
#pragma once

#include "engine/core/GameObject.h"
#include "engine/ui/UiRect.h"

#include <glm/glm.hpp>

#include <string>
#include <vector>

namespace engine {
class Camera;
class Image;
class RectTransform;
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

    // The figure the player steers, feet at its origin; the camera's own position when unset.
    engine::Transform* distanceFrom = nullptr;
    std::vector<engine::RectTransform*> keepClearOf;

    void Update() override;

    // A distance in whole metres as the labels show it: rounded half to even, then "m".
    static std::string MetresLabel(float distance);

private:
    void ShowArrow(const glm::vec3& destination);
    void ShowMarker(const engine::Camera& camera, const glm::vec3& destination);
    float MeasuredDistance(const glm::vec3& destination) const;
    // The marker moved, the least it takes, off the figure and off every control on screen.
    glm::vec2 ClearPlace(const engine::Camera& camera, glm::vec2 place) const;
    engine::UiRect FigureOnScreen(const engine::Camera& camera) const;

    glm::vec3 destinationPosition{0.0f};
    float totalDistance = 0.0f;
};

}  // namespace game
