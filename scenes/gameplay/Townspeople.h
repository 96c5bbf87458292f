// Townspeople: the walkers on the town's pavements and the jogger in the park who runs out of breath
// and drops onto the grass (a physics skeleton handed over by humanRigdoll).
#pragma once

namespace engine {
class Transform;
}  // namespace engine

namespace scenes {

void BuildTownspeople(engine::Transform* town);

}  // namespace scenes
