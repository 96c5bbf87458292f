// LevelPlan: what a level asks of the player and where it happens, read from the level's content in
// the "GamePlay" scene as a player reads it from the gym: a level object holding an equipment volume
// (named after its tag and the level, like "squat1") is a workout there; one holding the pool's
// "Water" is a swim; one with neither is a jog toward its `Destination` on the track.
// Depends on engine/core and engine/physics.
#pragma once

#include <string>

namespace scenes::autoplay {

struct LevelPlan {
    enum class Kind { Workout, Swim, Jog, Unknown };
    Kind kind = Kind::Unknown;
    // The path of the object to walk to: the equipment's volume, the water, or the jog's destination.
    std::string target;

    // Reads level `level`'s object ("Level<level>") in the loaded scene.
    static LevelPlan Read(int level);
};

}  // namespace scenes::autoplay
