// LevelConstants: the fixed data of the game's ten levels, one table per kind, each indexed by the
// level number minus one (level 1 is element 0). Filled once, never changed while the app runs.
// Texts are shown exactly as written here, their doubled and trailing blanks included.
// Depends on nothing but the standard library.
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace game {

class LevelConstants {
public:
    static constexpr int kLevelCount = 10;

    // Shown after the player's name and a blank on the objective panel, alone on the pause panel.
    static inline const std::array<std::string, kLevelCount> levelObjective{
        "You need to burn extra calories. Start Air squat workout 30 times",
        "Hit the music button! Buckle up shoe laces and set out for jogging fitness.",
        "Dive into the swimming pool for fitness! It will help burn fat, get stronger, fitter and healthier.",
        "Embrace strength training. pick the right weight.Start Situp workout 32 times",
        "Make Fitness A Habit.  perform bicep workout sets 30 times ",
        "You need to burn extra calories. Start Boxing workout 30 times",
        "You need to burn extra calories. Start Air squat workout 35 times",
        "Get ready to build muscles.Start Pushup workout 35 times",
        "Tone Up on the Treadmill to power up your runs. Start Squat workout 36 times",
        "Make Fitness A Habit.  perform bicep workout sets 40 times",
    };

    // Encouragement shown once, after the player's name and a blank, when the count reaches 20.
    static inline const std::array<std::string, kLevelCount> exerciseObjective{
        "You got to earn it boy! 10 crunches remaining",
        "Boost up your energy with 10 more pushups",
        "Dont give up! only 12 squat sets remaining",
        "Lift it up! just 10 more sets.",
        "Hustle up for muscles. just few more bicep sets needed.",
        "Give up or get up! Hit punching bag harder.",
        "You got to earn it boy! 10 crunches remaining",
        "Boost up your energy with 10 more pushups",
        "Dont give up! only 12 squat sets remaining",
        "Hustle up for muscles. just few more bicep sets needed.",
    };

    // Cash paid into the saved cash when the level is completed.
    static constexpr std::array<std::int32_t, kLevelCount> levelReward{
        500, 1000, 1500, 2000, 2500, 3000, 3500, 4000, 4500, 5000};

    // Time limit in whole seconds.
    static constexpr std::array<std::int32_t, kLevelCount> levelTime{60, 60, 60, 60, 120, 60, 60, 60, 60, 120};

    // A time written as minutes and seconds for display; nothing shows it at present.
    static inline const std::array<std::string, kLevelCount> levelTime_LS{
        "02:00", "03:00", "03:00", "04:00", "04:00", "05:00", "05:00", "05:00", "05:00", "05:00"};

    // Repetitions needed when the clock runs out for the level to count as completed.
    static constexpr std::array<std::int32_t, kLevelCount> totalCount{30, 30, 32, 32, 30, 30, 35, 35, 36, 40};

    // Allowed mistakes per level, and one more element that no level number reaches.
    static constexpr std::array<std::int32_t, kLevelCount + 1> levelMistakes{3, 6, 5, 5, 4, 4, 4, 3, 3, 3, 100};

    // Grades of a hit, best first.
    static inline const std::array<std::string, 3> bounsHint{"Perfect Hit", "Awesome Hit", "Good Hit"};
};

}  // namespace game
