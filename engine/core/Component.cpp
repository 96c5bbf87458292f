/*
 * Answers from the owning GameObject, so both calls need an attached component: gameObject_ starts
 * null.
 */
#include "engine/core/Component.h"

#include "engine/core/GameObject.h"

namespace engine {

Transform* Component::transform() const { return gameObject_->transform(); }

bool Component::CompareTag(std::string_view tag) const { return gameObject_->tag == tag; }

}  // namespace engine
