// RegularFile: reads a whole file named by the player (settings, scripts) without ever waiting on
// it: only a regular file is read, so a FIFO or a device under that name is refused at once
// instead of blocking the start forever.
#pragma once

#include <filesystem>
#include <string>

namespace engine {

// The file's bytes in `text`, or false with `error` naming the file and the reason.
bool ReadRegularFile(const std::filesystem::path& file, std::string& text, std::string& error);

}  // namespace engine
