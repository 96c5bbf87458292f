// PoseClip: a motion described as data — keyframes of local Euler angles and positions per bone over
// one cycle (times 0..1) — that a state uses as its pose:
//
//   PoseClip squat;
//   squat.Rotation("LeftUpLeg", {{0, {0, 0, 0}}, {0.5f, {-80, 0, 0}}, {1, {0, 0, 0}}});
//   state.pose = squat.AsPoseFunction();
#pragma once

#include "engine/animation/KeyframeTrack.h"
#include "engine/animation/Pose.h"

#include <map>
#include <string>
#include <vector>

namespace engine {

class PoseClip {
public:
    Interpolation interpolation = Interpolation::Smooth;

    PoseClip& Rotation(const std::string& bone, std::vector<Keyframe> eulerDegreeKeys);
    PoseClip& Position(const std::string& bone, std::vector<Keyframe> localPositionKeys);

    Pose Sample(float cycleTime) const;
    // A copy of this clip as a state's pose.
    PoseFunction AsPoseFunction() const;

private:
    std::map<std::string, KeyframeTrack> rotations_;
    std::map<std::string, KeyframeTrack> positions_;
};

}  // namespace engine
