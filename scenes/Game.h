// Game: everything the app hands over to the game: the scenes by name, the first scene, and what
// the automation reads of the game's state.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace scenes {

struct GameStart {
    std::string scene;                    // --scene: start here instead of the splash
    std::optional<int> level;             // --level: the level number that scene starts with
    std::optional<int> autoplayLevels;    // --autoplay
    std::filesystem::path musicFolder;
};

// Registers the scenes and the automation's view of the game. `firstScene` is where the run
// starts; false with `error` for a bad start request.
bool InstallGame(const GameStart& start, std::string& firstScene, std::string& error);

}  // namespace scenes
