#include "game/vehicles/RagdollCue.h"

#include "engine/physics/Collider.h"

namespace game {
namespace {

constexpr const char* kTraineeTag = "Player";

}  // namespace

void RagdollCue::OnTriggerEnter(engine::Collider& other) {
    if (!townsperson || !other.gameObject()->CompareTag(kTraineeTag)) return;
    townsperson->SetActive(true);
    // Once in the level: the cue has done its part.
    townsperson = nullptr;
    SetEnabled(false);
}

}  // namespace game
