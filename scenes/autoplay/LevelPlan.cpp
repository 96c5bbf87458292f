#include "scenes/autoplay/LevelPlan.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/physics/Collider.h"

namespace scenes::autoplay {
namespace {

constexpr const char* kWaterTag = "Water";

engine::GameObject* LevelObject(int level) {
    const std::string name = "Level" + std::to_string(level);
    // The level objects are hidden but one, so this looks past the active ones.
    for (engine::GameObject* g : engine::Runtime::AllObjects())
        if (g->name == name && !g->destroyRequested()) return g;
    return nullptr;
}

}  // namespace

LevelPlan LevelPlan::Read(int level) {
    LevelPlan plan;
    engine::GameObject* content = LevelObject(level);
    if (!content) return plan;
    const std::string equipmentSuffix = std::to_string(level);
    for (engine::Collider* volume : content->GetComponentsInChildren<engine::Collider>(true)) {
        const engine::GameObject& g = *volume->gameObject();
        if (!volume->isTrigger || g.tag.empty()) continue;
        // By the whole path: the pool's own water volume bears the same name.
        if (g.tag == kWaterTag) return {Kind::Swim, g.Path()};
        if (g.name == g.tag + equipmentSuffix) return {Kind::Workout, g.Path()};
    }
    if (content->transform()->childCount() > 0) {
        plan.kind = Kind::Jog;
        plan.target = content->transform()->GetChild(0)->gameObject()->Path();
    }
    return plan;
}

}  // namespace scenes::autoplay
