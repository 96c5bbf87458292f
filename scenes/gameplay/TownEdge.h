// TownEdge: where the town ends. A tall hedge runs all the way round behind the houses, so no car,
// bike or walker gets out of the town, and green hills rise beyond it to the horizon, hiding the
// ground's edge. Below the ground, the physics step's fall guard catches anything that still
// slips through and puts it back where it last stood.
#pragma once

namespace engine {
class Transform;
}  // namespace engine

namespace scenes {

void BuildTownEdge(engine::Transform* town);

}  // namespace scenes
