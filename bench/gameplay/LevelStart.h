// LevelStart: the "GamePlay" scene at level 1 as a player finds it (a profile saved, the objective
// answered), on the engine's services as the game loop installs them, for the benchmarks of this
// folder. `backend` draws the frames; with `screen` off only target textures are drawn, as in
// headless runs.
#pragma once

#include "engine/core/GameObject.h"
#include "engine/render/RenderBackend.h"
#include "game/gameplay/GamePlayScript.h"

namespace bench {

game::GamePlayScript& StartLevel1(engine::RenderBackend& backend, bool screen);
// The first object whose path matches, or null.
engine::GameObject* Find(const char* path);
// Runs frames of 1/60 s.
void Frames(int count);

inline constexpr double kFrameSeconds = 1.0 / 60.0;

}  // namespace bench
