// StoryPages: what the gym owner tells a new trainee at the reception table, one page at a time.
#pragma once

#include <array>
#include <string_view>

namespace scenes {

inline constexpr std::string_view kGymOwnerName = "Coach Rhea";

inline constexpr std::array<std::string_view, 4> kStoryPages{
    "Welcome to Trevanto Gym! I'm Rhea, and this hall has been my second home for twenty years. Every "
    "champion I have trained started right where you are standing now.",
    "Here is my secret: nobody gets fit in one day. You get fit one squat, one curl, one lap at a time. "
    "Keep showing up and the results will follow you home.",
    "Every level gives you a goal and a clock. Walk to the glowing spot, then tap left and right in turn "
    "to keep your rhythm. The faster you tap, the more reps you make.",
    "Before we begin, tell me a little about yourself so I can follow your progress. Ready? Let's make "
    "today count!",
};

}  // namespace scenes
