// FrameSystems: the one list of the services that run in every frame, in the order they run.
// Runtime::Frame calls the components' steps between them:
//
//   input · fixed steps (FixedUpdate, physics, triggers) · Update · coroutines · animation,
//   tweens, sound · LateUpdate · UI · render · end of frame (destruction, scene switch, adverts,
//   saved keys)
//
// It lives in scenes/ because only this layer sees both the engine and the packages whose
// services join a frame (tweens, adverts).
#pragma once

namespace scenes {

// Registers every frame system with the Runtime, each in its phase, in the order above. Called
// once before the first frame, and again after Runtime::Reset (tests).
void InstallFrameSystems();

}  // namespace scenes
