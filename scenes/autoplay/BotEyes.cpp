/*
 * Answers questions about the screen by looking the object up afresh on each call, keeping nothing
 * between calls. The shown, tappable and reachable checks all go through Seen, while TextOf does
 * its own lookup, which is not limited to active objects.
 */
#include "scenes/autoplay/BotEyes.h"

#include "engine/automation/ObjectLookup.h"
#include "engine/automation/StateDump.h"
#include "engine/core/GameObject.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Selectable.h"

namespace scenes::autoplay {

engine::GameObject* Seen(const std::string& path) {
    std::string unused;
    engine::GameObject* object = engine::LookupObject(path, engine::LookupRule::ActiveOnly, unused);
    // An object already marked for destruction counts as gone.
    return object && !object->destroyRequested() ? object : nullptr;
}

bool IsShown(const std::string& path) { return Seen(path) != nullptr; }

bool IsTappable(const std::string& path) {
    engine::GameObject* object = Seen(path);
    auto* control = object ? object->GetComponent<engine::Selectable>() : nullptr;
    return control && control->IsInteractable();
}

bool IsReachable(const std::string& path) {
    engine::GameObject* object = Seen(path);
    if (!object) return false;
    std::optional<glm::vec2> centre = engine::EventSystem::ScreenCenterOf(object);
    if (!centre) return false;
    // The topmost hit may be a child of the object, such as a label on a button, so the walk
    // climbs the parents until it meets the object or runs out.
    for (engine::GameObject* hit = engine::EventSystem::RaycastTop(*centre); hit; ) {
        if (hit == object) return true;
        engine::Transform* parent = hit->transform()->parent();
        hit = parent ? parent->gameObject() : nullptr;
    }
    return false;
}

std::string TextOf(const std::string& path) {
    std::string unused;
    engine::GameObject* object = engine::LookupObject(path, engine::LookupRule::AnyPreferActive, unused);
    if (!object) return {};
    return engine::StateDump::ReadText(*object).value_or("");
}

}  // namespace scenes::autoplay
