// ObjectLookup: finds the one object a script line names by PATH ("name" or "parent/child").
// Acting commands need exactly one active object; expectations exactly one object, active or not
// (of several, the only active one). Otherwise the failure lists the candidates.
#pragma once

#include <string>

namespace engine {

class GameObject;

enum class LookupRule { ActiveOnly, AnyPreferActive };

GameObject* LookupObject(const std::string& path, LookupRule rule, std::string& failure);

}  // namespace engine
