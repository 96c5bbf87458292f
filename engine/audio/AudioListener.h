// AudioListener: marks the object that hears the scene (the active camera carries one). Sound is not
// placed in space, so the listener only matters through the master volume the sounds are scaled by.
#pragma once

#include "engine/core/Behaviour.h"

namespace engine {

class AudioListener final : public Behaviour {
public:
    // Master volume, 0 to 1, for every source but those that ignore it (ignoreListenerVolume).
    static inline float volume = 1.0f;
};

}  // namespace engine
