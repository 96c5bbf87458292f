// AudioListener: marks the object that hears the scene (the active camera carries one). Sound is not
// placed in space, so the listener only matters through the master volume every sound is scaled by.
#pragma once

#include "engine/core/Behaviour.h"

namespace engine {

class AudioListener final : public Behaviour {
public:
    // Master volume, 0 to 1.
    static inline float volume = 1.0f;
};

}  // namespace engine
