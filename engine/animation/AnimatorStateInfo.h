// AnimatorStateInfo: what an animator is playing on a layer. normalizedTime counts cycles since the
// state was entered: 2.3 is 30% into the third cycle of a looping state; a non-looping state stops at 1.
#pragma once

#include <string>
#include <string_view>

namespace engine {

struct AnimatorStateInfo {
    std::string name;
    float normalizedTime = 0.0f;
    float length = 0.0f;  // seconds of one cycle at speed 1
    float speed = 1.0f;   // the state's own speed factor
    bool loop = false;

    bool IsName(std::string_view stateName) const { return !name.empty() && name == stateName; }
};

}  // namespace engine
