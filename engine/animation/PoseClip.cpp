#include "engine/animation/PoseClip.h"

namespace engine {

PoseClip& PoseClip::Rotation(const std::string& bone, std::vector<Keyframe> eulerDegreeKeys) {
    rotations_[bone] = KeyframeTrack(std::move(eulerDegreeKeys), interpolation);
    return *this;
}

PoseClip& PoseClip::Position(const std::string& bone, std::vector<Keyframe> localPositionKeys) {
    positions_[bone] = KeyframeTrack(std::move(localPositionKeys), interpolation);
    return *this;
}

Pose PoseClip::Sample(float cycleTime) const {
    Pose pose;
    for (const auto& [bone, track] : rotations_)
        if (!track.empty()) pose.SetRotation(bone, track.Evaluate(cycleTime, interpolation));
    for (const auto& [bone, track] : positions_)
        if (!track.empty()) pose.SetPosition(bone, track.Evaluate(cycleTime, interpolation));
    return pose;
}

PoseFunction PoseClip::AsPoseFunction() const {
    return [clip = *this](float cycleTime) { return clip.Sample(cycleTime); };
}

}  // namespace engine
