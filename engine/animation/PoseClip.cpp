/*
 * Collects at most one rotation and one position track per bone and samples them into a pose at a
 * given cycle time.
 */
#include "engine/animation/PoseClip.h"

#include <algorithm>

namespace engine {

void PoseClip::Put(std::vector<BoneTrack>& tracks, int bone, KeyframeTrack track) {
    auto it = std::find_if(tracks.begin(), tracks.end(), [&](const BoneTrack& t) { return t.bone == bone; });
    if (it != tracks.end()) it->track = std::move(track);
    else tracks.push_back({bone, std::move(track)});
}

PoseClip& PoseClip::Rotation(int bone, std::vector<Keyframe> eulerDegreeKeys) {
    Put(rotations_, bone, KeyframeTrack(std::move(eulerDegreeKeys), interpolation));
    return *this;
}

PoseClip& PoseClip::Position(int bone, std::vector<Keyframe> localPositionKeys) {
    Put(positions_, bone, KeyframeTrack(std::move(localPositionKeys), interpolation));
    return *this;
}

void PoseClip::Sample(float cycleTime, Pose& pose) const {
    // Evaluate gets the clip's present interpolation, not the one stored with the track, so
    // changing it later affects tracks already added. A track without keys is skipped, as it would
    // evaluate to zero and displace the rest pose.
    for (const auto& [bone, track] : rotations_)
        if (!track.empty()) pose.SetRotation(bone, track.Evaluate(cycleTime, interpolation));
    for (const auto& [bone, track] : positions_)
        if (!track.empty()) pose.SetPosition(bone, track.Evaluate(cycleTime, interpolation));
}

PoseFunction PoseClip::AsPoseFunction() const {
    // Captures the clip by value, so the function may outlive it and does not see later edits.
    return [clip = *this](float cycleTime, Pose& pose) { clip.Sample(cycleTime, pose); };
}

}  // namespace engine
