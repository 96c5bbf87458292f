/*
 * Steps the runtime frame by frame, either for a count, for a duration turned into a count, or
 * until a condition holds.
 */
#include "tests/support/Frames.h"

#include "engine/core/Runtime.h"

#include <cmath>

namespace support {

void Frames(int count, double frameSeconds) {
    for (int i = 0; i < count; ++i) engine::Runtime::Frame(frameSeconds);
}

void Steps(int count) { Frames(count, kStepSeconds); }

void Seconds(double seconds, double frameSeconds) { Frames(FrameCount(seconds, frameSeconds), frameSeconds); }

// Rounds because a cast alone can lose a frame: 0.3 / 0.1 comes out just under 3 and would be cut
// to 2.
int FrameCount(double seconds, double frameSeconds) { return static_cast<int>(std::lround(seconds / frameSeconds)); }

int FramesUntil(const std::function<bool()>& done, int limit, double frameSeconds) {
    int run = 0;
    // The limit is tested first, so `done` is not asked again after the last allowed frame: a
    // result equal to `limit` does not tell whether the condition came true.
    while (run < limit && !done()) {
        engine::Runtime::Frame(frameSeconds);
        ++run;
    }
    return run;
}

}  // namespace support
