// Ease: the shapes a tween's progress can follow, from 0 at its start to 1 at its end.
// Depends on nothing.
#pragma once

namespace pkg {

enum class Ease {
    Linear,     // constant speed (the level strip's page moves)
    InQuad,     // starts slow, ends fast
    OutQuad,    // starts fast, settles gently
    InOutQuad,  // slow at both ends
    InOutSine,  // slow at both ends, softer than InOutQuad
};

// The eased progress for a linear progress `t`; t is limited to [0, 1] first, and every ease maps
// 0 to 0 and 1 to 1 exactly, so a finished tween lands on its target.
float Evaluate(Ease ease, float t);

}  // namespace pkg
