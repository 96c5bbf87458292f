// DataFolders: where the game keeps its data and looks for music on the desktop.
#pragma once

#include <filesystem>
#include <string>

// --data-dir, else $XDG_DATA_HOME/trevanto, else ~/.local/share/trevanto.
std::filesystem::path ResolveDataFolder(const std::string& option);
// --music-dir, else the setting, else $XDG_MUSIC_DIR, else ~/Music.
std::filesystem::path ResolveMusicFolder(const std::string& option, const std::string& setting);
