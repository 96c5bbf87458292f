// Frames: the game loop's frames, run by a test or a benchmark. A headless run steps the fixed
// 1/60 s frame; a test of something timed in coarser steps (a tween, an advert's delay, one physics
// step a frame) names its own frame length.
#pragma once

#include <functional>

namespace support {

inline constexpr double kFrameSeconds = 1.0 / 60.0;
// A frame as long as a physics step (Time::fixedDeltaTime as the game starts): one step in each.
inline constexpr double kStepSeconds = 0.02;

// `count` frames of `frameSeconds` each.
void Frames(int count, double frameSeconds = kFrameSeconds);

// `count` frames of exactly one physics step each.
void Steps(int count = 1);

// As many frames of `frameSeconds` as make `seconds`, rounded to the nearest frame: FrameCount.
void Seconds(double seconds, double frameSeconds = kFrameSeconds);
int FrameCount(double seconds, double frameSeconds = kFrameSeconds);

// Frames until `done` holds, asked before each frame, and at most `limit` of them (twenty seconds'
// worth unless told): the number run.
int FramesUntil(const std::function<bool()>& done, int limit = 1200, double frameSeconds = kFrameSeconds);

}  // namespace support
