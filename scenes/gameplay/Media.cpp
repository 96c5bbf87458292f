#include "scenes/gameplay/GamePlayParts.h"

namespace scenes {

void BuildMedia(GamePlayParts&) {}

}  // namespace scenes
