// WorkoutShots: how the on-foot camera films each workout. While the trainee works at a piece of
// equipment (the level clock may run and the level is not over), the camera frames it from the front
// and to one side, close enough that the exercise reads — the rod going overhead, the bag taking the
// punches, the body on the mat — and goes back to following it when the level ends.
#pragma once

namespace scenes {

struct GamePlayParts;

// Wires the close-ups into the trainee's follow camera; needs the trainee and its camera.
void FrameWorkouts(GamePlayParts& parts);

}  // namespace scenes
