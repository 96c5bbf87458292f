// The script command `walkto PATH [RADIUS]`: steers the trainee toward the object PATH through the
// movement input, as a thumb on the joystick would, along a route around solid colliders. It ends
// well when the trainee is within RADIUS metres of PATH on the ground (default 0.5), when the
// trainee has not moved for a second (something holds it: equipment, a dialog), or when PATH is
// destroyed; it fails after 60 seconds. It lets go of the movement input as it ends.
#pragma once

namespace scenes {

void RegisterWalkToCommand();

}  // namespace scenes
