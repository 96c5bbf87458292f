// AnimatorParameter: a named value of an animator controller that transitions test and game code
// sets. A trigger is a bool that a transition using it clears again.
#pragma once

#include <string>

namespace engine {

struct AnimatorParameter {
    enum class Type { Bool, Float, Int, Trigger };

    std::string name;
    Type type = Type::Bool;
    bool defaultBool = false;
    float defaultFloat = 0.0f;
    int defaultInt = 0;
};

}  // namespace engine
