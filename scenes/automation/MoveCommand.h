// The script command `move X Y`: holds the movement input as a player's thumb on the joystick
// would (x sideways, y forward, -1..1); `move 0 0` lets go.
#pragma once

namespace scenes {

void RegisterMoveCommand();

}  // namespace scenes
