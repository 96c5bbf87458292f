/*
 * Holds keyframes in time order and blends between the two around a requested time. The
 * constructor and AddKey both keep that order, which the binary search in Evaluate relies on.
 */
#include "engine/animation/KeyframeTrack.h"

#include <algorithm>

namespace engine {

KeyframeTrack::KeyframeTrack(std::vector<Keyframe> keys, Interpolation how)
    : interpolation(how), keys_(std::move(keys)) {
    // Stable, so keys that share a time keep their given order, just as AddKey inserts after equal
    // times.
    std::stable_sort(keys_.begin(), keys_.end(), [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
}

void KeyframeTrack::AddKey(float time, const glm::vec3& value) {
    auto at = std::upper_bound(keys_.begin(), keys_.end(), time,
                               [](float t, const Keyframe& k) { return t < k.time; });
    keys_.insert(at, Keyframe{time, value});
}

glm::vec3 KeyframeTrack::Evaluate(float time, Interpolation how) const {
    if (keys_.empty()) return glm::vec3(0.0f);
    if (time <= keys_.front().time) return keys_.front().value;
    if (time >= keys_.back().time) return keys_.back().value;
    // With time strictly between the first and last key, next is neither the first key nor the
    // end, so next - 1 exists.
    auto next = std::upper_bound(keys_.begin(), keys_.end(), time,
                                 [](float t, const Keyframe& k) { return t < k.time; });
    const Keyframe& b = *next;
    const Keyframe& a = *(next - 1);
    const float span = b.time - a.time;
    float u = span > 0.0f ? (time - a.time) / span : 1.0f;
    // Eases in and out: u = 0.25 becomes 0.0625 × 2.5 = 0.15625, while 0, 0.5 and 1 stay put.
    if (how == Interpolation::Smooth) u = u * u * (3.0f - 2.0f * u);
    return glm::mix(a.value, b.value, u);
}

float KeyframeTrack::duration() const { return keys_.empty() ? 0.0f : keys_.back().time; }

}  // namespace engine
