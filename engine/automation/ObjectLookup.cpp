/*
 * Scans the runtime's objects once, gathers the matches and the active ones among them, and then
 * applies the rule; failure is written only when the result is null.
 */
#include "engine/automation/ObjectLookup.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"

#include <vector>

namespace engine {

GameObject* LookupObject(const std::string& path, LookupRule rule, std::string& failure) {
    std::vector<GameObject*> all, active;
    for (GameObject* g : Runtime::AllObjects()) {
        if (!g->MatchesPath(path)) continue;
        all.push_back(g);
        if (g->activeInHierarchy()) active.push_back(g);
    }
    // A single active match wins under both rules, even beside inactive ones: one active and two
    // inactive matches give the active object.
    if (active.size() == 1) return active.front();
    if (rule == LookupRule::AnyPreferActive && all.size() == 1) return all.front();

    std::string candidates;
    for (GameObject* g : all) candidates += "\n    " + g->Path() + (g->activeInHierarchy() ? " (active)" : " (inactive)");
    if (all.empty()) failure = "no object matches " + path;
    else if (rule == LookupRule::ActiveOnly && active.empty()) failure = "no active object matches " + path + ":" + candidates;
    else failure = std::to_string(all.size()) + " objects match " + path + ":" + candidates;
    return nullptr;
}

}  // namespace engine
