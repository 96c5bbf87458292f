#include "game/vehicles/IntelligentDistanceCalculator.h"

#include "engine/math/Scalar.h"
#include "engine/render/Camera.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include <algorithm>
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
// The figure's height and its half width against it, as the marker keeps clear of it.
constexpr float kFigureHeight = 1.9f;
constexpr float kFigureHalfWidthShare = 0.22f;
// Pixels left between the marker and what it keeps clear of.
constexpr float kClearance = 8.0f;

bool Overlap(const engine::UiRect& a, const engine::UiRect& b) {
    return a.min.x < b.max.x && b.min.x < a.max.x && a.min.y < b.max.y && b.min.y < a.max.y;
}

engine::UiRect Around(glm::vec2 centre, glm::vec2 halfSize) { return {centre - halfSize, centre + halfSize}; }

// The least move of a box centred at `centre` that takes it off `obstacle`, plus the clearance.
glm::vec2 PushedOff(glm::vec2 centre, glm::vec2 halfSize, const engine::UiRect& obstacle) {
    const float left = obstacle.min.x - halfSize.x - kClearance - centre.x;
    const float right = obstacle.max.x + halfSize.x + kClearance - centre.x;
    const float down = obstacle.min.y - halfSize.y - kClearance - centre.y;
    const float up = obstacle.max.y + halfSize.y + kClearance - centre.y;
    const float sideways = std::abs(left) < std::abs(right) ? left : right;
    const float upright = std::abs(down) < std::abs(up) ? down : up;
    return std::abs(sideways) < std::abs(upright) ? centre + glm::vec2(sideways, 0.0f) : centre + glm::vec2(0.0f, upright);
}

}  // namespace

std::string IntelligentDistanceCalculator::MetresLabel(float distance) {
    return std::to_string(engine::RoundToInt(distance)) + "m";
}

void IntelligentDistanceCalculator::Update() {
    // Until a level hands out its destination there is nothing to point at.
    if (!playerCamera || !targetDestination) return;
    const glm::vec3 destination = targetDestination->position();
    totalDistance = MeasuredDistance(destination);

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
    const glm::vec2 place = ClearPlace(camera, {destinationPosition.x, destinationPosition.y + kMarkerLift});
    destinatonImage->transform()->SetPosition({place.x, place.y, 0.0f});
}

float IntelligentDistanceCalculator::MeasuredDistance(const glm::vec3& destination) const {
    if (!distanceFrom) return glm::distance(playerCamera->position(), destination);
    const glm::vec3 from = distanceFrom->position();
    return glm::distance(glm::vec2(from.x, from.z), glm::vec2(destination.x, destination.z));
}

glm::vec2 IntelligentDistanceCalculator::ClearPlace(const engine::Camera& camera, glm::vec2 place) const {
    if (!distanceFrom && keepClearOf.empty()) return place;
    const auto* markerRect = destinatonImage->GetComponent<engine::RectTransform>();
    if (!markerRect) return place;
    const glm::vec2 half = markerRect->GetWorldRect().size() * 0.5f;
    // The figure first (the marker goes over its head or beside it), then the controls; a second
    // pass settles a move off one control onto another.
    if (distanceFrom) {
        const engine::UiRect figure = FigureOnScreen(camera);
        if (Overlap(Around(place, half), figure)) place = PushedOff(place, half, figure);
    }
    for (int pass = 0; pass < 2; ++pass) {
        for (const engine::RectTransform* control : keepClearOf) {
            if (!control || !control->gameObject()->activeInHierarchy() || !control->isLaidOut()) continue;
            const engine::UiRect r = control->GetWorldRect();
            if (Overlap(Around(place, half), r)) place = PushedOff(place, half, r);
        }
    }
    return place;
}

engine::UiRect IntelligentDistanceCalculator::FigureOnScreen(const engine::Camera& camera) const {
    const glm::vec3 feet = distanceFrom->position();
    const glm::vec3 a = camera.WorldToScreenPoint(feet);
    const glm::vec3 b = camera.WorldToScreenPoint(feet + glm::vec3(0.0f, kFigureHeight, 0.0f));
    // Behind the camera there is no figure on screen to keep clear of.
    if (a.z <= 0.0f || b.z <= 0.0f) return {};
    const float halfWidth = std::abs(b.y - a.y) * kFigureHalfWidthShare;
    return {{std::min(a.x, b.x) - halfWidth, std::min(a.y, b.y)}, {std::max(a.x, b.x) + halfWidth, std::max(a.y, b.y)}};
}

}  // namespace game
