// The gym's inner parts, called by BuildGym once the hall stands: the equipment and the pool, and
// the ten levels with their trigger volumes, the reception table's trigger and the start places,
// and the marks that show the way out to the town.
#pragma once

namespace engine {
class Transform;
}  // namespace engine

namespace scenes {

struct GamePlayParts;

void BuildEquipment(GamePlayParts& parts, engine::Transform* gym);
void BuildLevels(GamePlayParts& parts, engine::Transform* gym);
void BuildWayToTown(engine::Transform* gym);

}  // namespace scenes
