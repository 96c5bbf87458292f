// The script command `screenshot FILE.png`: the last frame on screen, in offscreen and windowed runs.
#pragma once

namespace engine {

void RegisterScreenshotCommand(bool picturesAvailable);

}  // namespace engine
