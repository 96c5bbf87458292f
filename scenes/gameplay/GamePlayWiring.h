// GamePlayWiring: which of the gameplay components' scene references the "GamePlay" scene left
// empty. The components take their references as given, so an empty one is a crash waiting for the
// moment it is used; the scene logs any it finds once it is built, and the tests require none.
#pragma once

#include <string>
#include <vector>

namespace game {
class GamePlayScript;
}  // namespace game

namespace scenes {

// "Class.field" for every reference of the controller, the trainee, the clock, the results and the
// sound player (reached from the controller) that is null.
std::vector<std::string> UnwiredGamePlayFields(const game::GamePlayScript& gamePlay);

}  // namespace scenes
