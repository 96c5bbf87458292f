// FollowCamera: the on-foot camera. After every frame's updates it sits `distance` metres behind the
// target and `height` above it, looking at a point `lookHeight` above the target's feet. Its
// position eases toward that place, and its heading swings round behind the target as the target
// walks away from it — but not while the target walks toward it, so walking at the camera does not
// spin the view round and round.
//
// Solid colliders between the target and the camera pull the camera in, so a wall never hides the
// trainee.
//
// Depends on engine/core, engine/math, engine/physics.
#pragma once

#include "engine/core/GameObject.h"

namespace pkg {

class FollowCamera : public engine::Behaviour {
public:
    engine::Transform* target = nullptr;
    float distance = 4.0f;
    float height = 2.2f;
    float lookHeight = 1.3f;
    float positionDamping = 8.0f;  // per second; 0 snaps
    float headingDamping = 2.5f;   // per second; 0 keeps the heading
    // The heading follows only while the target faces less than this many degrees away from the
    // camera's own heading.
    float followTurnLimit = 100.0f;
    float wallMargin = 0.25f;      // metres kept between the camera and a wall it is pulled in by

    // Puts the camera straight behind the target, with no easing (scene start, after a teleport).
    void SnapBehindTarget();

    // Shown again (after a drive, say): it starts behind the target instead of gliding in.
    void OnEnable() override;
    void LateUpdate() override;

private:
    glm::vec3 PlaceFor(float yawDegrees) const;

    float yaw_ = 0.0f;
    bool placed_ = false;
};

}  // namespace pkg
