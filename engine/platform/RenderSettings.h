// RenderSettings: the players' words for the renderer's choices in settings.toml, read into what
// the loop opens its window with. `render.msaa` is "auto" (what suits the driver: none on a
// software rasteriser, 4x on a GPU), "off", or a sample count 1, 2, 4 or 8; `render.api` is "gl33"
// (OpenGL 3.3 core) or "gles3" (OpenGL ES 3.0, as phones draw).
#pragma once

#include "engine/platform/GameLoop.h"

#include <optional>
#include <string_view>

namespace engine {

// Samples for LoopOptions::samples (GlRenderer::kSamplesForDriver for "auto"); nothing for a
// value the game does not know.
std::optional<int> ParseMsaaSetting(std::string_view text);
// True for OpenGL ES; nothing for a value the game does not know.
std::optional<bool> ParseRenderApiSetting(std::string_view text);
// Both settings into `loop`; a value the game doesn't know leaves the default, with a line in the log.
void ReadRenderSettings(LoopOptions& loop);

}  // namespace engine
