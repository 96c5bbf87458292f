// LevelIndex: where a level number reads the level tables and the scene's per-level lists. A number
// outside 1..10 (a development start with --level 0, the 11 left behind by completing the last
// level) reads the nearest level's element instead of running past the tables' ends.
// Depends on game/state.
#pragma once

#include "game/state/LevelConstants.h"

#include <algorithm>
#include <cstddef>
#include <vector>

namespace game {

inline bool IsPlayableLevel(int levelNo) { return levelNo >= 1 && levelNo <= LevelConstants::kLevelCount; }

inline int NearestPlayableLevel(int levelNo) { return std::clamp(levelNo, 1, LevelConstants::kLevelCount); }

// The tables' index for `levelNo` (level 1 is element 0).
inline std::size_t LevelIndex(int levelNo) { return static_cast<std::size_t>(NearestPlayableLevel(levelNo) - 1); }

// The scene's element for `levelNo`, or null when the scene's list is shorter.
template <class T>
T* LevelElement(const std::vector<T*>& perLevel, int levelNo) {
    const std::size_t index = LevelIndex(levelNo);
    return index < perLevel.size() ? perLevel[index] : nullptr;
}

}  // namespace game
