// TownLayout: where the town stands around the gym and its park (the gym's own layout is in
// GymLayout.h). Metres; x east, y up, z north; yaw in degrees clockwise seen from above.
//
// A ring road runs round the block that holds the gym, its car park (south, in front of the
// doorway) and the park with the jogging track (north). Traffic drives the ring both ways; walkers
// keep to the pavement on the ring's inner side; the cars and bikes stand in the car park.
#pragma once

#include <glm/glm.hpp>

namespace scenes::town {

// The ring road's inner edge: the block inside it.
inline constexpr glm::vec2 kBlockMin{-34.0f, -36.0f};
inline constexpr glm::vec2 kBlockMax{34.0f, 48.0f};
inline constexpr float kRoadWidth = 10.0f;
inline constexpr float kPavementWidth = 2.5f;
// Lanes run this far from the road's middle: traffic keeps to the right, so the clockwise loop
// takes the inner lane and the other way round the outer one.
inline constexpr float kLaneOffset = 2.5f;

// The town's edge: the inner faces of the hedge that runs round behind the houses, the hills out
// beyond it (their middles this far past the hedge), and the depth below the ground at which
// anything that still got out is brought back.
inline constexpr glm::vec2 kTownMin{-66.0f, -68.0f};
inline constexpr glm::vec2 kTownMax{66.0f, 80.0f};
inline constexpr float kHedgeThickness = 1.6f;
inline constexpr float kHedgeHeight = 2.6f;
inline constexpr float kHillsOut = 60.0f;
inline constexpr float kFallLimit = -20.0f;

// The car park between the gym's doorway and the road.
inline constexpr glm::vec2 kCarParkMin{-22.0f, -31.0f};
inline constexpr glm::vec2 kCarParkMax{27.0f, -15.0f};
// The parked cars in a row facing the road, the first beside the path from the doorway.
inline constexpr float kCarRowZ = -22.0f;
inline constexpr float kFirstCarX = 4.5f;
inline constexpr float kCarSpacing = 5.0f;
// The bikes on the other side of the path.
inline constexpr float kFirstBikeX = -5.0f;
inline constexpr float kBikeSpacing = 2.2f;
inline constexpr float kBikeRowZ = -20.0f;

// The winded jogger runs west across the front of the car park, out of breath, and drops short of
// the walkway from the doorway: he sets off once the trainee steps into the cue just outside the
// doorway, from beyond the camera's view.
inline constexpr glm::vec3 kJoggerStart{13.0f, 0.0f, -16.5f};
inline constexpr glm::vec3 kJoggerEnd{4.0f, 0.0f, -16.5f};
inline constexpr glm::vec3 kJoggerCue{0.0f, 0.0f, -13.2f};
inline constexpr glm::vec3 kJoggerCueSize{4.0f, 2.0f, 1.6f};

}  // namespace scenes::town
