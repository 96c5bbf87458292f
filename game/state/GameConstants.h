// GameConstants: the flags and numbers every scene shares for the whole run of the app: the chosen
// level and car, the sound switch and where the current level stands. They are never saved, so each
// start of the app begins from the values below. Scenes read and write the members in place.
// Depends on engine/core (the log, for names or values that cannot be set).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace game {

// Every member in declared order: type, name, value at app start. The class declares its members
// from this one list and the access by name (scripts, the state dump) walks the same list, so a
// member added here can be neither missed by the dump nor misspelt in it.
#define GAME_CONSTANTS_MEMBERS(MEMBER)           \
    MEMBER(bool, isGameOver, false)              \
    MEMBER(bool, isGamePause, false)             \
    MEMBER(bool, isGameStarted, false)           \
    MEMBER(bool, isSound, true)                  \
    MEMBER(bool, isMusic, true)                  \
    MEMBER(bool, isMusicEnabled, true)           \
    MEMBER(std::int32_t, levelNo, 0)             \
    MEMBER(std::int32_t, carNo, 1)               \
    MEMBER(std::int32_t, hitCount, 0)            \
    MEMBER(bool, levelComplete, false)           \
    MEMBER(bool, levelFailed, false)             \
    MEMBER(bool, timeup, false)                  \
    MEMBER(bool, crashed, false)                 \
    MEMBER(bool, goingToLevelSelection, false)

class GameConstants {
public:
    // isGameOver: a level result is on screen. isGamePause: cleared by resume and the resets.
    // isGameStarted: the level clock may run. isSound: sound on, for this run only.
    // levelNo: the current level from 1, 0 when none is chosen (11 after the last one completes).
    // carNo: the chosen car's index plus 1. levelComplete, timeup: how the current level ended.
    // goingToLevelSelection: the next main-menu start opens on the level selection.
    // isMusic, isMusicEnabled, hitCount, levelFailed, crashed are kept but nothing uses them.
#define GAME_CONSTANTS_DECLARE(type, name, initial) static inline type name = initial;
    GAME_CONSTANTS_MEMBERS(GAME_CONSTANTS_DECLARE)
#undef GAME_CONSTANTS_DECLARE

    // Leaving for the main menu: forgets the visit, the chosen level and car included.
    static void ResetAllStatic();
    // Next level or restart: clears the per-attempt flags, keeps the chosen level and car.
    static void ResetAllStatic2();
    // Every member back to its value at app start (a fresh app, for tests).
    static void ResetToAppStart();

    // Every member with its value as text ("true"/"false", decimal integers), in declared order.
    static std::vector<std::pair<std::string, std::string>> Members();
    // One member's value as text; nothing for a name that is not a member.
    static std::optional<std::string> Get(std::string_view name);
    // Sets a member from text in the form Get() gives. An unknown name or a value that does not fit
    // the member's type changes nothing, logs a warning and returns false.
    static bool Set(std::string_view name, std::string_view value);
};

}  // namespace game
