#include "scenes/gameplay/TownEdge.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Physics.h"
#include "engine/render/Mesh.h"
#include "scenes/gameplay/TownLayout.h"
#include "scenes/kit/SceneKit.h"

#include <cmath>

namespace scenes {

using engine::GameObject;
using engine::Transform;
using glm::vec2;
using glm::vec3;
using glm::vec4;

namespace {

constexpr vec4 kHedge{0.27f, 0.52f, 0.27f, 1.0f};
constexpr vec4 kHedgeTop{0.34f, 0.61f, 0.32f, 1.0f};
constexpr vec4 kHills[] = {{0.47f, 0.66f, 0.36f, 1.0f}, {0.42f, 0.62f, 0.34f, 1.0f}, {0.52f, 0.70f, 0.40f, 1.0f}};

// One straight run of hedge between two corners (x, z) of its middle line, solid, with a lighter
// rounded top.
void HedgeRun(Transform* parent, vec2 from, vec2 to) {
    const float t = town::kHedgeThickness, h = town::kHedgeHeight;
    const vec2 mid = (from + to) * 0.5f;
    // Each run reaches over the corners by half a thickness, so the corners close.
    const vec2 size = glm::abs(to - from) + vec2(t);
    kit::Block("Hedge", parent, {mid.x, h * 0.5f, mid.y}, {size.x, h, size.y}, kHedge);
    GameObject* top = kit::Cylinder("HedgeTop", parent, {mid.x, h, mid.y}, 1.0f, 1.0f, kHedgeTop);
    const bool alongX = size.x > size.y;
    top->transform()->localScale = alongX ? vec3(size.x, t * 0.25f, t) : vec3(t, t * 0.25f, size.y);
}

// A hill: a broad green hump on the ground.
void Hill(Transform* parent, vec2 at, float across, float height, int shade) {
    kit::Shape("Hill", parent, engine::Mesh::Dome(), {at.x, 0.0f, at.y}, {across, height * 2.0f, across * 0.8f},
               kHills[shade % 3]);
}

}  // namespace

void BuildTownEdge(Transform* town) {
    GameObject* edge = kit::Node("TownEdge", town);
    Transform* e = edge->transform();
    const float half = town::kHedgeThickness * 0.5f;
    const vec2 lo = town::kTownMin - vec2(half), hi = town::kTownMax + vec2(half);
    HedgeRun(e, {lo.x, lo.y}, {hi.x, lo.y});
    HedgeRun(e, {lo.x, hi.y}, {hi.x, hi.y});
    HedgeRun(e, {lo.x, lo.y}, {lo.x, hi.y});
    HedgeRun(e, {hi.x, lo.y}, {hi.x, hi.y});

    // Hills in a ring beyond the hedge, sizes varied so the skyline rolls.
    const vec2 centre = (town::kTownMin + town::kTownMax) * 0.5f;
    const vec2 reach = (town::kTownMax - town::kTownMin) * 0.5f + vec2(town::kHillsOut);
    constexpr int kHillCount = 18;
    for (int i = 0; i < kHillCount; ++i) {
        const float angle = 6.2831853f * static_cast<float>(i) / kHillCount;
        const vec2 dir{std::cos(angle), std::sin(angle)};
        // Out to the rectangle round the town, not a circle, so every side keeps its distance.
        const float scale = 1.0f / std::max(std::abs(dir.x) / reach.x, std::abs(dir.y) / reach.y);
        // No wider than twice the distance out, less a margin, so no hill reaches over the hedge.
        const float across = 60.0f + 10.0f * static_cast<float>((i * 7) % 4);
        const float height = 8.0f + 4.0f * static_cast<float>((i * 5) % 3);
        Hill(e, centre + dir * scale, across, height, i);
    }

    // Whatever still falls off the ground comes back (see Physics::fallLimit).
    engine::Physics::fallLimit = town::kFallLimit;
}

}  // namespace scenes
