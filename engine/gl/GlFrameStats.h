// GlFrameStats: what the last screen frame cost the driver, counted as it was drawn: draw calls,
// triangles submitted, UI quads and pipeline state changes (programs, vertex arrays, winding and
// blend switches). Benchmarks and the log read it; drawing never depends on it.
#pragma once

namespace engine {

struct GlFrameStats {
    int drawCalls = 0;
    long long triangles = 0;
    int uiQuads = 0;
    int stateChanges = 0;
    int meshesCulled = 0;  // opaque and see-through meshes left out as wholly outside their view or behind walls
};

}  // namespace engine
