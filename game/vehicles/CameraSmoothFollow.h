// CameraSmoothFollow: keeps its camera behind and above a target, easing round to the target's
// heading and up or down to its height, and always looking at it. Runs after every frame's updates
// so it sees where the target ended up this frame.
#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/WeakRef.h"

namespace game {

class CameraSmoothFollow : public engine::Behaviour {
public:
    // Weak: the followed object may be destroyed while the camera stays.
    engine::WeakRef<engine::Transform> target;
    float distance = 10.0f;
    float height = 5.0f;
    float rotationDamping = 0.0f;
    float heightDamping = 0.0f;

    void LateUpdate() override;
};

}  // namespace game
