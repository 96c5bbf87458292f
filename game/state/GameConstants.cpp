/*
 * Resets the shared game state and opens it to reading and writing by member name, as text.
 * GAME_CONSTANTS_MEMBERS is expanded with a different small macro for restoring, listing, getting
 * and setting, so a member added to that list is covered by all four, provided its type has
 * AsText, Parse and TypeName overloads. The two partial resets name their members by hand.
 */
#include "game/state/GameConstants.h"

#include "engine/core/Debug.h"

#include <charconv>

namespace game {
namespace {

std::string AsText(bool value) { return value ? "true" : "false"; }
std::string AsText(std::int32_t value) { return std::to_string(value); }

bool Parse(std::string_view text, bool& out) {
    if (text == "true") out = true;
    else if (text == "false") out = false;
    else return false;
    return true;
}

// The result is stored only once the whole text has been read: "12" gives 12, while "12a", an
// empty text or a number beyond 32 bits returns false and leaves the member as it was.
bool Parse(std::string_view text, std::int32_t& out) {
    if (text.empty()) return false;
    std::int32_t value = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    if (error != std::errc{} || stop != end) return false;
    out = value;
    return true;
}

const char* TypeName(bool) { return "true or false"; }
const char* TypeName(std::int32_t) { return "a 32-bit integer"; }

template <typename T>
bool Assign(T& member, std::string_view name, std::string_view value) {
    if (Parse(value, member)) return true;
    engine::Debug::LogWarning("GameConstants." + std::string(name) + " takes " + TypeName(member) + ", not \"" +
                              std::string(value) + "\"; left at " + AsText(member));
    return false;
}

}  // namespace

void GameConstants::ResetAllStatic() {
    isGameOver = false;
    isGamePause = false;
    levelNo = 0;
    carNo = 1;
    hitCount = 0;
    levelComplete = false;
    levelFailed = false;
    timeup = false;
    crashed = false;
}

// Keeps levelNo and carNo, which ResetAllStatic sets to 0 and 1, and clears isGameStarted, which
// that one leaves alone.
void GameConstants::ResetAllStatic2() {
    isGameOver = false;
    isGamePause = false;
    isGameStarted = false;
    hitCount = 0;
    levelComplete = false;
    levelFailed = false;
    timeup = false;
    crashed = false;
}

void GameConstants::ResetToAppStart() {
#define GAME_CONSTANTS_RESTORE(type, name, initial) name = initial;
    GAME_CONSTANTS_MEMBERS(GAME_CONSTANTS_RESTORE)
#undef GAME_CONSTANTS_RESTORE
}

std::vector<std::pair<std::string, std::string>> GameConstants::Members() {
    return {
#define GAME_CONSTANTS_LIST(type, name, initial) {#name, AsText(name)},
        GAME_CONSTANTS_MEMBERS(GAME_CONSTANTS_LIST)
#undef GAME_CONSTANTS_LIST
    };
}

std::optional<std::string> GameConstants::Get(std::string_view name) {
// The macro parameter is called member because name is the function's argument; a parameter called
// name would be replaced on both sides of the comparison.
#define GAME_CONSTANTS_GET(type, member, initial) \
    if (name == #member) return AsText(member);
    GAME_CONSTANTS_MEMBERS(GAME_CONSTANTS_GET)
#undef GAME_CONSTANTS_GET
    return std::nullopt;
}

bool GameConstants::Set(std::string_view name, std::string_view value) {
#define GAME_CONSTANTS_SET(type, member, initial) \
    if (name == #member) return Assign(member, name, value);
    GAME_CONSTANTS_MEMBERS(GAME_CONSTANTS_SET)
#undef GAME_CONSTANTS_SET
    engine::Debug::LogWarning("GameConstants has no member \"" + std::string(name) + "\"");
    return false;
}

}  // namespace game
