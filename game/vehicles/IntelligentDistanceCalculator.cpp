#include "game/vehicles/IntelligentDistanceCalculator.h"

#include "engine/math/Scalar.h"
#include "engine/render/Camera.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include <cmath>

namespace game {
namespace {

// The marker floats this many pixels above the destination, so it does not hide the spot itself.
constexpr float kMarkerLift = 50.0f;
// Closer than this the marker's label is blank: the player is practically there.
constexpr float kMarkerLabelMinimum = 3.0f;
// The arrow aims from a point this far behind the camera, so a destination beside the player
// points sideways rather than straight out of the screen.
constexpr float kArrowPivotBehind = 3.0f;

}  // namespace

std::string IntelligentDistanceCalculator::MetresLabel(float distance) {
    return std::to_string(engine::RoundToInt(distance)) + "m";
}

void IntelligentDistanceCalculator::Update() {
    // Until a level hands out its destination there is nothing to point at.
    if (!playerCamera || !targetDestination) return;
    const glm::vec3 destination = targetDestination->position();
    totalDistance = glm::distance(playerCamera->position(), destination);

    const engine::Camera* camera = playerCamera->gameObject()->GetComponent<engine::Camera>();
    if (!camera) return;
    const glm::vec3 viewport = camera->WorldToViewportPoint(destination);
    // Written as comparisons that a NaN fails, so a point in the camera's own plane counts as seen.
    const bool outOfView = viewport.x < 0.0f || viewport.x > 1.0f || viewport.z - 1.0f < 0.0f;
    if (outOfView) {
        ShowArrow(destination);
    } else {
        ShowMarker(*camera, destination);
    }
}

void IntelligentDistanceCalculator::ShowArrow(const glm::vec3& destination) {
    arrowImage->gameObject()->SetActive(true);
    distanceWithArrow_Text->gameObject()->SetActive(true);
    destinatonImage->gameObject()->SetActive(false);

    const glm::vec3 local = playerCamera->InverseTransformPoint(destination);
    const float angle = std::atan2(local.x, local.z - kArrowPivotBehind);
    arrow2D_Object->transform()->SetLocalEulerAngles({0.0f, 180.0f, angle * engine::kRad2Deg});
    distanceWithArrow_Text->text = MetresLabel(totalDistance);
}

void IntelligentDistanceCalculator::ShowMarker(const engine::Camera& camera, const glm::vec3& destination) {
    destinatonImage->gameObject()->SetActive(true);
    arrowImage->gameObject()->SetActive(false);
    distanceOnDestination_Text->text = totalDistance < kMarkerLabelMinimum ? " " : MetresLabel(totalDistance);
    distanceWithArrow_Text->gameObject()->SetActive(false);
    destinationPosition = camera.WorldToScreenPoint(destination);
    // On a screen-space overlay a UI node's world position is its pixel position.
    destinatonImage->transform()->SetPosition({destinationPosition.x, destinationPosition.y + kMarkerLift, 0.0f});
}

}  // namespace game
