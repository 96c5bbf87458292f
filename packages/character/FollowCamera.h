// FollowCamera: the on-foot camera. After every frame's updates it sits `distance` metres behind the
// target along its own heading and `height` above the target's feet, looking at a point `lookHeight`
// above them.
//
// The heading is the camera's own state, not the target's facing: it turns only toward where the
// target walks facing its way (not where it is pushed or slides), and only while that is ahead of
// the camera (within `followCone` degrees of the heading). Walking sideways (strafing) or toward the camera leaves it where it is, so the view
// never swings round a trainee that steps aside; walking ahead and a little to one side turns it
// smoothly round behind the trainee, which is how a player steers. Turn() turns it by hand, and a
// gamepad's right stick turns it at `stickTurnSpeed`.
//
// The camera keeps a clear line to the target: a solid collider between them (a wall, a car) pulls
// it in at once, stood off the surface by `wallMargin` (it is never seen through a wall); when even
// that would bring it closer than `minDistance` it rises over the target (under a roof, if there is
// one) and tilts to keep the target low in the picture with the way on above it, never pressing
// into the target's back. It eases back out and down when the way clears.
//
// A close-up (`closeUp`, asked every frame) frames the target from a shot fixed to the target's own
// facing — a workout seen from the front — gliding round to it and back to the follow view when the
// close-up ends.
//
// Depends on engine/core, engine/input, engine/math, engine/physics.
#pragma once

#include "engine/core/GameObject.h"

#include <glm/glm.hpp>

#include <functional>

namespace pkg {

// Where a close-up stands, measured from the target's feet and facing.
struct CameraShot {
    float bearing = 40.0f;    // degrees round from straight in front, clockwise seen from above
    float distance = 2.8f;    // metres from the target, along the ground
    float height = 1.6f;      // above the target's feet
    float lookHeight = 1.0f;  // the point looked at, above the feet...
    float lookAhead = 0.0f;   // ...and this far ahead of the target (a punching bag, say)
};

class FollowCamera : public engine::Behaviour {
public:
    engine::Transform* target = nullptr;
    float distance = 4.0f;
    float height = 2.2f;
    float lookHeight = 1.3f;
    float headingDamping = 3.0f;  // per second, toward the way the target walks; 0 keeps the heading
    // Walking more than this many degrees away from the heading does not turn it.
    float followCone = 70.0f;
    float stickTurnSpeed = 120.0f;  // degrees per second with the right stick pushed all the way
    float wallMargin = 0.25f;     // metres kept between the camera and what it is pulled in by
    float minDistance = 1.3f;     // closer than this to the look point, the camera rises instead
    float easeOutRate = 3.0f;     // per second, back out (and down) once the way is clear
    // The camera keeps up with the target's feet at this rate per second (0 snaps), which smooths
    // the physics steps' uneven strides between frames.
    float positionDamping = 14.0f;
    float shotGlideSeconds = 0.8f;  // into and out of a close-up
    // While this returns a shot, the camera frames the target from it. Empty or null: follow.
    std::function<const CameraShot*()> closeUp;

    // The heading in degrees (0 looks along +z, 90 along +x).
    float heading() const { return yaw_; }
    // Turns the heading by `degrees` (clockwise seen from above); seen from the next LateUpdate on.
    void Turn(float degrees);

    // Puts the camera straight behind the target, with no easing (scene start, after a teleport).
    void SnapBehindTarget();

    // Shown again (after a drive, say): it starts behind the target instead of gliding in.
    void OnEnable() override;
    void LateUpdate() override;

private:
    // Where the camera stands round the target: a bearing (world yaw from the target to the
    // camera), a ground distance, heights of the camera and of the point looked at.
    struct Rig {
        float bearing;
        float distance;
        float height;
        float lookHeight;
        float lookAhead;
    };
    Rig FollowRig() const;
    Rig ShotRig(const CameraShot& shot) const;
    void TurnTowardWalk(float dt);
    // Places the camera for `rig`, pulled in or raised where something solid is in the way.
    void Place(const Rig& rig, float dt, bool snap);
    // The nearest place to `place` that a clear line joins to `anchor`, `wallMargin` off any surface.
    glm::vec3 ClearOf(const glm::vec3& anchor, const glm::vec3& place) const;

    float yaw_ = 0.0f;
    bool placed_ = false;
    glm::vec3 lastTargetPosition_{0.0f};
    // The target's feet as the camera follows them.
    glm::vec3 feet_{0.0f};
    // The boom's share of its full length (1: nothing in the way) and its lift in degrees above
    // its own elevation, both eased back when the way clears.
    float reach_ = 1.0f;
    float lift_ = 0.0f;
    // 0: following, 1: framed by `shot_`.
    float shotBlend_ = 0.0f;
    CameraShot shot_;
};

}  // namespace pkg
