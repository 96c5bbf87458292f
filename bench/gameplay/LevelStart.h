// LevelStart: the "GamePlay" scene at level 1 as a player finds it (a profile saved, the objective
// answered), on the engine's services as the game loop installs them, for the benchmarks of this
// folder. `backend` draws the frames; with `screen` off only target textures are drawn, as in
// headless runs.
#pragma once

#include "engine/core/GameObject.h"
#include "engine/render/RenderBackend.h"
#include "game/gameplay/GamePlayScript.h"
#include "tests/support/Frames.h"

namespace bench {

game::GamePlayScript& StartLevel1(engine::RenderBackend& backend, bool screen);
// The first object whose path matches, or null.
engine::GameObject* Find(const char* path);
// The frames of the tests' support: 1/60 s each, as headless runs step them.
using support::Frames;
using support::kFrameSeconds;

}  // namespace bench
