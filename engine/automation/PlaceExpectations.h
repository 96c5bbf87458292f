// The script checks of where things stand in the world, read from each object's world position:
// expect position PATH X Y Z [TOLERANCE]   within TOLERANCE metres (default 0.5) of the point
// expect inside PATH MINX MINZ MAXX MAXZ   over the ground rectangle, edges included (any height)
#pragma once

namespace engine {

void RegisterPlaceExpectations();

}  // namespace engine
