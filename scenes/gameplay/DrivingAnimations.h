// DrivingAnimations: the trainee's motions in and on vehicles, added to its animator controller.
//
// The boarding sequences start "Drive Car" or "Drive Bike" and then number each phase through the
// floats "CarStatus" (1 open the door, 2 climb in, 3 pull the door shut, 4 drive, 5 climb out,
// 6 push the door shut) and "BikeStatus" (1 get on, 2 ride, 3 get off); each phase has a state of
// its own, entered as its number is set. The phases end on their clips' progress, so the clip
// lengths are the sequences' pace: each is long enough for the walk or door swing of its phase.
// "DriveCar" and "DriveBike" fall when the trainee is out, and the trainee goes back to "Idle".
//
// Poses assume the seat point sits on the vehicle's floor (car) or footrests (bike), facing ahead:
// the trainee's feet go there and the poses lower its hips onto the seat.
#pragma once

namespace engine {
class AnimatorController;
}  // namespace engine

namespace scenes {

void AddDrivingStates(engine::AnimatorController& controller);

}  // namespace scenes
