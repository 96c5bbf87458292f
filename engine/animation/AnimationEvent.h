// AnimationEvent: a message sent (GameObject::SendMessage) to the animator's object when a state's
// playback passes `normalizedTime` (0 start of the cycle, 1 its end) — once per cycle of a looping
// state, at most once per play of a non-looping one.
#pragma once

#include <string>

namespace engine {

struct AnimationEvent {
    float normalizedTime = 0.0f;
    std::string message;
};

}  // namespace engine
