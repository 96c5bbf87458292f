// PlayerScript: the trainee's reactions to the gym. The reception table starts the story, a piece of
// equipment (any other trigger tag but "Water") holds the trainee in place, plays the exercise named
// by its tag and runs the level clock, and the pool starts the swimming bar. It also receives the
// squat animation's rod events and the once-per-cycle repetition event.
// Depends on engine/core, engine/physics, engine/animation, game/state, the character package, and
// the gameplay controller's fields.
#pragma once

#include "engine/core/GameObject.h"

#include <string>

namespace engine {
class Animation;
class Animator;
class Collider;
}  // namespace engine

namespace game {

class GamePlayScript;

class PlayerScript : public engine::Behaviour {
public:
    // The rod resting on the squat stand.
    engine::GameObject* startSquatRodOrignal = nullptr;
    engine::Animation* punchingBagAnimation = nullptr;
    GamePlayScript* gamePlayScript = nullptr;
    // The phone in the trainee's hand and the flash, shown during a selfie.
    engine::GameObject* phone = nullptr;
    engine::GameObject* pointLight = nullptr;
    // The pool's boundary: its trigger colliders turn solid a second after the trainee is in.
    engine::GameObject* poolCollider = nullptr;
    engine::GameObject* IdlePoolParticle = nullptr;
    // Shown while the trainee swims (the controller's physics step shows and hides it).
    engine::GameObject* MovePoolParticle = nullptr;
    // Where the trainee lands on entering the water.
    engine::GameObject* poolPostion = nullptr;

    void Awake() override;
    void Start() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerStay(engine::Collider& other) override;
    engine::Coroutine PoolColliderDelay();

    // Animation events, registered under the same names for SendMessage.
    void StartSquatRod();
    void OverHeadSquatRod();
    void exerciseCounterValueEvent();

private:
    engine::Animator* myAnimator = nullptr;

    // Equipment is a trigger whose tag names one of the trainee's exercise flags; other volumes
    // the trainee walks through (a vehicle's handle, an untagged boundary) are not its business.
    bool IsEquipment(const std::string& tag) const;
    // Movement input off, body kinematic, joystick at rest: the trainee stays where it is put.
    void HoldTrainee();
};

}  // namespace game
