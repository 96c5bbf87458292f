// Screenshot: the last frame a backend put on the screen, written as a PNG file.
#pragma once

#include "engine/render/RenderBackend.h"

#include <string>

namespace engine {

// False with a reason when nothing has been drawn yet or the file can't be written.
bool SaveScreenshotPng(RenderBackend& backend, const std::string& path, std::string& error);

}  // namespace engine
