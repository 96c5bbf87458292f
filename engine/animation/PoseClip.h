// PoseClip: a motion described as data — keyframes of local Euler angles and positions per bone over
// one cycle (times 0..1) — that a state uses as its pose. Bones are named by their index in the
// controller's bone list:
//
//   enum Bone { kHips, kLeftUpLeg };
//   controller->SetBones({"Hips", "LeftUpLeg"});
//   PoseClip squat;
//   squat.Rotation(kLeftUpLeg, {{0, {0, 0, 0}}, {0.5f, {-80, 0, 0}}, {1, {0, 0, 0}}});
//   state.pose = squat.AsPoseFunction();
#pragma once

#include "engine/animation/KeyframeTrack.h"
#include "engine/animation/Pose.h"

#include <vector>

namespace engine {

class PoseClip {
public:
    Interpolation interpolation = Interpolation::Smooth;

    // Replaces the bone's track of that kind.
    PoseClip& Rotation(int bone, std::vector<Keyframe> eulerDegreeKeys);
    PoseClip& Position(int bone, std::vector<Keyframe> localPositionKeys);

    void Sample(float cycleTime, Pose& pose) const;
    // A copy of this clip as a state's pose.
    PoseFunction AsPoseFunction() const;

private:
    struct BoneTrack {
        int bone;
        KeyframeTrack track;
    };
    static void Put(std::vector<BoneTrack>& tracks, int bone, KeyframeTrack track);

    std::vector<BoneTrack> rotations_;
    std::vector<BoneTrack> positions_;
};

}  // namespace engine
