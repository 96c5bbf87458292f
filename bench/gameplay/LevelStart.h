// LevelStart: the "GamePlay" scene at level 1 as a player finds it (a profile saved, the objective
// answered), on a fresh engine with the frame systems installed as the game loop installs them,
// for the benchmarks of this folder. `backend` draws the frames; with `screen` off only target
// textures are drawn, as in headless runs. The screen is the default 1280 x 720.
#pragma once

#include "engine/render/RenderBackend.h"
#include "game/gameplay/GamePlayScript.h"
#include "tests/support/Frames.h"
#include "tests/support/SceneObjects.h"

namespace bench {

game::GamePlayScript& StartLevel1(engine::RenderBackend& backend, bool screen);
using support::Find;
// The frames of the tests' support: 1/60 s each, as headless runs step them.
using support::Frames;
using support::kFrameSeconds;

}  // namespace bench
