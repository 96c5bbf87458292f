/*
 * Start freezes the limbs and launches a coroutine, which waits, quiets whatever was moving the
 * figure and then hands its limbs to physics.
 */
#include "game/vehicles/humanRigdoll.h"

#include "packages/waypoints/PathMover.h"

#include "engine/animation/Animator.h"
#include "engine/physics/Rigidbody.h"

namespace game {
namespace {

constexpr float kSecondsBeforeCollapse = 3.0f;

}  // namespace

void humanRigdoll::Start() {
    myAnimator = GetComponent<engine::Animator>();
    setKinematic(true);
    StartCoroutine(DelaySetKinematic());
}

engine::Coroutine humanRigdoll::DelaySetKinematic() {
    co_await engine::WaitForSeconds{kSecondsBeforeCollapse};
    // Animator and path mover stop before the bodies turn dynamic, so neither keeps driving the
    // figure against physics.
    if (myAnimator) myAnimator->SetEnabled(false);
    if (auto* mover = GetComponent<pkg::PathMover>()) {
        mover->Stop();
        mover->SetEnabled(false);
    }
    setKinematic(false);
}

void humanRigdoll::setKinematic(bool newValue) {
    for (engine::Rigidbody* body : GetComponentsInChildren<engine::Rigidbody>())
        body->isKinematic = newValue;
}

}  // namespace game
