/*
 * Sets a rectangle to fill its parent, tells whether its layout is current and creates UI objects.
 */
#include "engine/ui/RectTransform.h"

#include "engine/ui/UiLayout.h"

namespace engine {

void RectTransform::Stretch() {
    anchorMin = glm::vec2(0.0f);
    anchorMax = glm::vec2(1.0f);
    sizeDelta = glm::vec2(0.0f);
    anchoredPosition = glm::vec2(0.0f);
}

// The stored pass starts at -1; one left from an earlier layout does not match either.
bool RectTransform::isLaidOut() const { return layoutPass_ == UiLayout::pass(); }

GameObject* RectTransform::CreateObject(std::string name, Transform* parent) {
    GameObject* go = GameObject::Create(std::move(name), parent);
    go->AddComponent<RectTransform>();
    return go;
}

}  // namespace engine
