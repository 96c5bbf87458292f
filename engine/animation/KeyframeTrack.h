// KeyframeTrack: a vector value given at a few times, read in between by linear or smooth
// (ease-in-out) interpolation. Before the first key it reads the first value, after the last the last.
#pragma once

#include <glm/glm.hpp>

#include <vector>

namespace engine {

enum class Interpolation { Linear, Smooth };

struct Keyframe {
    float time = 0.0f;
    glm::vec3 value{0.0f};
};

class KeyframeTrack {
public:
    KeyframeTrack() = default;
    // Keys in any order; they are sorted by time.
    explicit KeyframeTrack(std::vector<Keyframe> keys, Interpolation interpolation = Interpolation::Smooth);

    void AddKey(float time, const glm::vec3& value);
    glm::vec3 Evaluate(float time) const { return Evaluate(time, interpolation); }
    glm::vec3 Evaluate(float time, Interpolation how) const;

    bool empty() const { return keys_.empty(); }
    // Time of the last key (0 without keys).
    float duration() const;
    Interpolation interpolation = Interpolation::Smooth;

private:
    std::vector<Keyframe> keys_;
};

}  // namespace engine
