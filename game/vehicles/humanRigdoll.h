// humanRigdoll: a townsperson with a rigid body on every limb who collapses. The skeleton is held
// kinematic while the animation and the walk along its path move it; 3 seconds after it starts
// both stop and physics takes the limbs.
#pragma once

#include "engine/core/GameObject.h"

namespace engine {
class Animator;
}

namespace game {

class humanRigdoll : public engine::Behaviour {
public:
    void Start() override;

private:
    // Every rigid body on this object and its active descendants, gathered anew on each call:
    // limbs switched off at that moment keep their flag.
    void setKinematic(bool newValue);
    engine::Coroutine DelaySetKinematic();

    engine::Animator* myAnimator = nullptr;
};

}  // namespace game
