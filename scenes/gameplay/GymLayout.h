// GymLayout: where everything in the gym and its park stands, shared by the parts that build the
// hall, the equipment and the levels. Metres; x east, y up, z north; yaw in degrees clockwise seen
// from above (0 faces north, 90 east). A Spot is where the trainee stands to use something, and the
// way it faces there.
#pragma once

#include <glm/glm.hpp>

namespace scenes::layout {

struct Spot {
    glm::vec3 position;
    float yaw;
};

inline constexpr float kGroundHalfSize = 150.0f;

// The hall: inner faces of the walls, the doorway in the middle of the south wall.
inline constexpr glm::vec2 kGymMin{-16.0f, -12.0f};
inline constexpr glm::vec2 kGymMax{16.0f, 12.0f};
inline constexpr float kWallHeight = 3.6f;
inline constexpr float kWallThickness = 0.3f;
inline constexpr float kDoorWidth = 4.0f;
inline constexpr float kDoorHeight = kWallHeight - 0.8f;  // under the lintel

// Far enough into the hall that the camera behind the trainee starts inside it, not out in the doorway.
inline constexpr Spot kEntrance{{0.0f, 0.0f, -7.5f}, 0.0f};
inline constexpr glm::vec3 kReceptionDesk{6.0f, 0.0f, -8.0f};
// Beside the owner rather than straight before, so the camera behind the trainee sees both faces.
inline constexpr Spot kReceptionTable{{5.1f, 0.0f, -8.95f}, 0.0f};
inline constexpr Spot kGymOwner{{6.0f, 0.0f, -7.1f}, 180.0f};

// The equipment. The trainee faces a wall or its work at each, with the room behind it, where the
// camera that follows it stands: at the mirror for the squats and curls, the bag, the treadmill's
// console, the mats lying toward the north wall.
inline constexpr Spot kSquatRack{{-13.0f, 0.0f, -6.0f}, 270.0f};
inline constexpr Spot kBicepCorner{{-13.0f, 0.0f, 0.5f}, 270.0f};
inline constexpr Spot kTreadmill{{-12.0f, 0.16f, 6.8f}, 0.0f};  // standing on the belt
inline constexpr Spot kPunchingBag{{-7.0f, 0.0f, 8.6f}, 0.0f};
inline constexpr glm::vec3 kBagPivot{-7.0f, 3.3f, 9.5f};
inline constexpr Spot kSitupMat{{-2.0f, 0.0f, 8.6f}, 0.0f};
inline constexpr Spot kPushupMat{{3.0f, 0.0f, 8.6f}, 0.0f};

// The pool's water, inside a tiled rim.
inline constexpr glm::vec3 kPoolCentre{11.0f, 0.0f, 4.5f};
inline constexpr glm::vec2 kPoolWater{7.0f, 9.0f};
inline constexpr float kPoolRim = 0.5f;
inline constexpr float kWaterDepth = 0.5f;
inline constexpr Spot kPoolSide{{4.5f, 0.0f, 4.5f}, 90.0f};

// The jogging track in the park north of the gym: a loop of lanes inside these bounds.
inline constexpr glm::vec2 kTrackMin{-24.0f, 16.0f};
inline constexpr glm::vec2 kTrackMax{24.0f, 40.0f};
inline constexpr float kLaneWidth = 3.0f;
inline constexpr Spot kJoggingStart{{-16.0f, 0.0f, 17.5f}, 90.0f};

}  // namespace scenes::layout
