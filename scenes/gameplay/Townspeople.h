// Townspeople: the walkers on the town's pavements and the jogger who runs out of breath in front
// of the car park and drops in a heap (a jointed physics skeleton handed over by humanRigdoll).
#pragma once

namespace engine {
class Transform;
}  // namespace engine

namespace scenes {

void BuildTownspeople(engine::Transform* town);

}  // namespace scenes
