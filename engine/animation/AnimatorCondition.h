// AnimatorCondition: one test of a parameter that a transition needs to hold.
#pragma once

#include <string>

namespace engine {

struct AnimatorCondition {
    enum class Mode {
        If,        // bool or trigger is set
        IfNot,     // bool is clear
        Greater,   // float or int above threshold
        Less,      // float or int below threshold
        Equals,    // int equals threshold
        NotEqual,  // int differs from threshold
    };

    std::string parameter;
    Mode mode = Mode::If;
    float threshold = 0.0f;
};

}  // namespace engine
