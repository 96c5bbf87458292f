// SavedKeys: the names of the keys the game keeps in the preference store, the values the game
// reads for a key that was never written and the values it writes. Every component reads and
// writes the store itself, naming keys and values from here only.
// Depends on nothing but the standard library.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace game::SavedKeys {

// First-run marker, read with default 0. While it reads 0, a main-menu start writes the first-run
// values, in this order: xplevel, cash, unlocklevel, steeringmode, then initialvalue itself.
inline constexpr std::string_view kInitialValue = "initialvalue";
inline constexpr std::int32_t kInitialValueDefault = 0;
inline constexpr std::int32_t kInitialValueFirstRun = 1;

// The player's money (absent: 0). Changed only by read-modify-write, with no bounds.
inline constexpr std::string_view kCash = "cash";
inline constexpr std::int32_t kCashFirstRun = 1000;

// The highest unlocked level number (absent: 0); it never goes down when a level completes.
inline constexpr std::string_view kUnlockLevel = "unlocklevel";
inline constexpr std::int32_t kUnlockLevelFirstRun = 1;

// Experience level (absent: 0); written on the first run, read by nobody.
inline constexpr std::string_view kXpLevel = "xplevel";
inline constexpr std::int32_t kXpLevelFirstRun = 500;

// Steering mode (absent: empty text); written on the first run, read by nobody.
inline constexpr std::string_view kSteeringMode = "steeringmode";
inline constexpr std::string_view kSteeringModeFirstRun = "wheel";

// Rate-us prompt state. Read with default kRateUsShowPrompt when a level completes: that value
// shows the prompt; any other stored value (read with default 0) is counted up by one instead, so
// a "no" returns to the prompt two completions later and a "yes" never does.
inline constexpr std::string_view kRateUs = "rateus";
inline constexpr std::int32_t kRateUsShowPrompt = 2;
inline constexpr std::int32_t kRateUsCountingDefault = 0;
inline constexpr std::int32_t kRateUsAnsweredYes = 3;
inline constexpr std::int32_t kRateUsAnsweredNo = 1;

// Owned cars: "car0" ... "car4", 1 when owned (absent: 0). The car selection marks car 0 owned
// every time it opens.
inline constexpr std::string_view kCarPrefix = "car";
inline constexpr int kCarCount = 5;
inline constexpr std::int32_t kCarOwned = 1;
inline std::string CarKey(int carIndex) { return std::string(kCarPrefix) + std::to_string(carIndex); }

// The trainee's name, put before the objective texts (absent: empty text). Skipping the profile
// dialog stores kPlayerNameSkipped, its trailing blank included.
inline constexpr std::string_view kPlayerName = "PlayerName";
inline constexpr std::string_view kPlayerNameSkipped = "Dear gym member ";

// 1 once the profile dialog was completed or skipped; read with default 0.
inline constexpr std::string_view kPlayerInfo = "PlayerInfo";
inline constexpr std::int32_t kPlayerInfoDefault = 0;
inline constexpr std::int32_t kPlayerInfoDone = 1;

}  // namespace game::SavedKeys
