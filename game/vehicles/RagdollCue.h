// RagdollCue: a trigger volume on the trainee's way that brings a collapsing townsperson out the
// first time the trainee steps into it. The townsperson waits inactive; activated, its humanRigdoll
// starts, so the collapse comes a few seconds later where the player is looking, not somewhere
// out of sight at the start of the level.
// Depends on engine/core and engine/physics.
#pragma once

#include "engine/core/GameObject.h"

namespace game {

class RagdollCue : public engine::Behaviour {
public:
    // The townsperson to bring out (inactive until then).
    engine::GameObject* townsperson = nullptr;

    void OnTriggerEnter(engine::Collider& other) override;
};

}  // namespace game
