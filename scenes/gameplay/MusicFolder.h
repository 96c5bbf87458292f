// MusicFolder: where the gameplay scene's music player looks for songs. The app hands over the
// folder it resolved (command line, setting, the desktop's own) before any scene is built.
#pragma once

#include <filesystem>

namespace scenes {

void SetMusicFolder(std::filesystem::path folder);
const std::filesystem::path& MusicFolder();

}  // namespace scenes
