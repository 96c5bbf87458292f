// AnimationClip: keyframes of an object's own local position, rotation (Euler degrees) and scale over
// `length` seconds, played by the legacy Animation component. Times are in seconds.
#pragma once

#include "engine/animation/KeyframeTrack.h"

#include <string>

namespace engine {

enum class WrapMode {
    Once,          // plays to the end, holds the last pose and stops
    Loop,          // starts over at the end
    PingPong,      // plays forward, then backward, and so on
    ClampForever,  // holds the last pose and keeps playing
};

struct AnimationClip {
    std::string name;
    float length = 1.0f;
    WrapMode wrapMode = WrapMode::Once;
    KeyframeTrack position;
    KeyframeTrack rotation;
    KeyframeTrack scale;
};

}  // namespace engine
