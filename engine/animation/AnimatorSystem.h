// AnimatorSystem: advances every active Animator and Animation once a frame, after the coroutines
// (Runtime::Phase::Animate), by the frame's scaled time.
#pragma once

namespace engine {

class Animation;
class Animator;

class AnimatorSystem {
public:
    // One advance of every animator and animation (the frame's animation system).
    static void Update(float deltaSeconds);

    static void Register(Animator* animator);
    static void Unregister(Animator* animator);
    static void Register(Animation* animation);
    static void Unregister(Animation* animation);
};

}  // namespace engine
