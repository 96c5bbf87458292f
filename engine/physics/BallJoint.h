// BallJoint: ties a point of its object's Rigidbody to a point of another body, as a shoulder ties
// an arm to the chest: the two points stay together and the body swings freely about them, within
// `swingLimit` degrees of the way it hung from the other body when the joint first took part. The
// bodies it joins never push each other. Each fixed step, after the bodies move and before contacts.
//
//   auto* shoulder = arm->AddComponent<BallJoint>();
//   shoulder->connectedBody = chest;   // anchor: the arm's origin; connectedAnchor: found at the start
//
// Joints pull only bodies that move (non-kinematic, enabled, on an active object); a joint to a
// kinematic body holds its own body to it, and without a connectedBody the joint holds its body to
// the world point connectedAnchor.
#pragma once

#include "engine/core/Behaviour.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

class Rigidbody;

class BallJoint final : public Behaviour {
public:
    Rigidbody* connectedBody = nullptr;
    // The tied point on this body, in its object's local space.
    glm::vec3 anchor{0.0f};
    // The tied point on connectedBody, in its object's local space (in the world without one). Taken
    // from where the anchor stands when the joint first takes part, while autoConfigureConnectedAnchor.
    glm::vec3 connectedAnchor{0.0f};
    bool autoConfigureConnectedAnchor = true;
    // Largest angle, in degrees, between the body's hang (from the anchor to its centre) and the one it
    // had when the joint first took part, seen from the connected body. 180 leaves it free.
    float swingLimit = 180.0f;

    // The body this joint belongs to: the Rigidbody on its object.
    Rigidbody* body() const;

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsWorld;
    bool configured_ = false;
    // The hang at the start, in the connected body's local space (world without one).
    glm::vec3 restHang_{0.0f, -1.0f, 0.0f};
};

}  // namespace engine
