#include "scenes/gameplay/GamePlayParts.h"

namespace scenes {

void BuildTown(GamePlayParts&) {}

}  // namespace scenes
