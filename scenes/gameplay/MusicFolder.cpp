/*
 * Holds one shared path, empty until SetMusicFolder replaces it; MusicFolder returns a reference
 * to that same path.
 */
#include "scenes/gameplay/MusicFolder.h"

#include <utility>

namespace scenes {

namespace {

std::filesystem::path& Folder() {
    static std::filesystem::path folder;
    return folder;
}

}  // namespace

void SetMusicFolder(std::filesystem::path folder) { Folder() = std::move(folder); }

const std::filesystem::path& MusicFolder() { return Folder(); }

}  // namespace scenes
