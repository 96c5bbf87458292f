// Time: the clocks the game reads. Plain static fields, written only by the frame loop (and
// `timeScale` by the game: 0 pauses scaled time, fixed steps and timed waits).
#pragma once

#include <cstdint>

namespace engine {

struct Time {
    static inline float deltaTime = 0.0f;          // scaled; fixedDeltaTime inside a fixed step
    static inline float unscaledDeltaTime = 0.0f;
    static inline float fixedDeltaTime = 0.02f;
    static inline float maximumDeltaTime = 0.3333333f;  // a long real frame is clipped to this
    static inline float timeScale = 1.0f;
    static inline double time = 0.0;               // scaled seconds since start
    static inline double unscaledTime = 0.0;
    static inline double fixedTime = 0.0;
    static inline int64_t frameCount = 0;
    static inline int64_t fixedStepCount = 0;     // fixed steps begun since start
    static inline bool inFixedTimeStep = false;

    static void Reset();
};

}  // namespace engine
