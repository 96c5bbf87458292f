// EventSystem: pointer changes replayed against the layout, topmost graphic first.
#include "engine/ui/EventSystem.h"

#include "engine/core/Runtime.h"
#include "engine/core/WeakRef.h"
#include "engine/input/Input.h"
#include "engine/render/SceneRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/GamepadNavigation.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiLayout.h"
#include "engine/ui/UiRenderer.h"

#include <algorithm>
#include <map>

namespace engine {
namespace {

struct Pointer {
    glm::vec2 position{0};
    glm::vec2 pressPosition{0};
    WeakRef<Selectable> pressed;
    WeakRef<Selectable> hovered;
    bool down = false;
};

struct State {
    std::map<int, Pointer> pointers;
    WeakRef<GameObject> selected;
    WeakRef<InputField> focused;
    bool layoutStale = true;  // handlers may have changed the UI since the last layout
};

State& S() {
    static State state;
    return state;
}

// The layout with every change the handlers made so far.
const UiLayout::Result& CurrentLayout() {
    if (S().layoutStale) {
        S().layoutStale = false;
        return UiLayout::Run();
    }
    return UiLayout::Last();
}

bool Blocks(const LaidOutGraphic& g, glm::vec2 p) {
    return g.graphic->raycastTarget && g.graphic->isActiveAndEnabled() && !g.graphic->destroyRequested() &&
           g.rect.Contains(p) && g.clip.Contains(p);
}

GameObject* TopObject(const UiLayout::Result& layout, glm::vec2 p) {
    for (auto it = layout.graphics.rbegin(); it != layout.graphics.rend(); ++it)
        if (Blocks(*it, p)) return it->graphic->gameObject();
    return nullptr;
}

// The control that owns the pointer events of `object`: on it or on its nearest ancestor.
Selectable* OwningSelectable(GameObject* object) {
    for (Transform* t = object ? object->transform() : nullptr; t; t = t->parent())
        for (const auto& c : t->gameObject()->components())
            if (auto* s = dynamic_cast<Selectable*>(c.get()); s && s->isActiveAndEnabled()) return s;
    return nullptr;
}

// Buttons whose shortcut key went down this frame, clicked as a press at their centre would click
// them; topmost first, one button a key. The clicks come after the search, as they change the UI.
void ClickShortcuts(const UiLayout::Result& layout) {
    if (!Input::anyKeyDown()) return;
    std::vector<std::pair<WeakRef<Button>, glm::vec2>> clicks;
    for (auto it = layout.graphics.rbegin(); it != layout.graphics.rend(); ++it) {
        auto* button = dynamic_cast<Button*>(OwningSelectable(it->graphic->gameObject()));
        if (!button || button->shortcutKey.empty() || !Input::GetKeyDown(button->shortcutKey)) continue;
        const bool keyUsed = std::any_of(clicks.begin(), clicks.end(), [&](const auto& click) {
            return click.first.get() && click.first->shortcutKey == button->shortcutKey;
        });
        if (keyUsed || !button->IsInteractable()) continue;
        if (OwningSelectable(TopObject(layout, it->rect.center())) != button) continue;
        clicks.emplace_back(button, it->rect.center());
    }
    for (auto& [button, centre] : clicks) {
        if (!button.get()) continue;
        PointerEventData data;
        data.position = data.pressPosition = centre;
        button->OnPointerClick(data);
    }
}

PointerEventData MakeData(int id, const Pointer& p, glm::vec2 position) {
    PointerEventData data;
    data.pointerId = id;
    data.position = position;
    data.pressPosition = p.pressPosition;
    data.delta = position - p.position;
    return data;
}

}  // namespace

void EventSystem::Process() {
    UiLayout::Run();
    S().layoutStale = false;
    for (const PointerEvent& e : Input::pointerEvents()) Dispatch(e);
    ClickShortcuts(CurrentLayout());
    // The UI may have moved under a resting pointer. A lifted finger hovers nothing.
    for (auto& [id, p] : S().pointers) UpdateHover(id, id == 0 || p.down ? std::optional(p.position) : std::nullopt);
    GamepadNavigation::Step();
    if (InputField* field = focusedInputField(); field && !Input::inputString().empty())
        field->Type(Input::inputString());
    // Fingers that were lifted are gone; the mouse stays and keeps hovering.
    std::erase_if(S().pointers, [](const auto& entry) { return entry.first != 0 && !entry.second.down; });
}

void EventSystem::UpdateHover(int pointerId, std::optional<glm::vec2> position) {
    Pointer& p = S().pointers[pointerId];
    // A hover needs no layout with the handlers' latest changes; the next frame's has them.
    Selectable* now = position ? OwningSelectable(TopObject(UiLayout::Last(), *position)) : nullptr;
    Selectable* before = p.hovered.get();
    if (now == before) return;
    const PointerEventData data = MakeData(pointerId, p, position.value_or(p.position));
    p.hovered = now;
    if (before) {
        --before->hoverCount_;
        before->OnPointerExit(data);
        S().layoutStale = true;
    }
    if (now) {
        ++now->hoverCount_;
        now->OnPointerEnter(data);
        S().layoutStale = true;
    }
}

void EventSystem::Dispatch(const PointerEvent& e) {
    const int id = e.pointerId;
    UpdateHover(id, e.position);
    Pointer& p = S().pointers[id];
    const PointerEventData data = MakeData(id, p, e.position);
    p.position = e.position;

    switch (e.kind) {
        case PointerEvent::Kind::Move:
            if (Selectable* s = p.pressed.get(); s && s->IsInteractable()) {
                s->OnDrag(data);
                S().layoutStale = true;
            }
            break;
        case PointerEvent::Kind::Down: {
            p.down = true;
            p.pressPosition = e.position;
            PointerEventData pressData = data;
            pressData.pressPosition = e.position;
            Selectable* s = SelectableAt(e.position);
            if (!s || !s->IsInteractable()) {
                SetSelectedGameObject(nullptr);
                break;
            }
            p.pressed = s;
            ++s->pressCount_;
            SetSelectedGameObject(s->gameObject());
            s->OnPointerDown(pressData);
            S().layoutStale = true;
            break;
        }
        case PointerEvent::Kind::Up: {
            p.down = false;
            Selectable* s = p.pressed.get();
            p.pressed = nullptr;
            if (!s) break;
            if (s->pressCount_ > 0) --s->pressCount_;
            // The release reaches what was pressed wherever it happens; the click only on it.
            s->OnPointerUp(data);
            S().layoutStale = true;
            // What counts is what lay under the pointer as it was let go: the latest layout, not
            // one with the release handler's changes (a control it hid is not interactable).
            if (OwningSelectable(TopObject(UiLayout::Last(), e.position)) == s && s->IsInteractable())
                s->OnPointerClick(data);
            break;
        }
    }
}

GameObject* EventSystem::RaycastTop(glm::vec2 screenPoint) { return TopObject(CurrentLayout(), screenPoint); }

Selectable* EventSystem::SelectableAt(glm::vec2 screenPoint) { return OwningSelectable(RaycastTop(screenPoint)); }

std::optional<glm::vec2> EventSystem::ScreenCenterOf(const GameObject* object) {
    if (!object) return std::nullopt;
    S().layoutStale = false;
    UiLayout::Run();
    const std::optional<UiRect> rect = UiLayout::RectOf(object);
    if (!rect) return std::nullopt;
    return rect->center();
}

GameObject* EventSystem::currentSelectedGameObject() { return S().selected.get(); }

void EventSystem::SetSelectedGameObject(GameObject* object) {
    GameObject* before = S().selected.get();
    if (before == object) return;
    S().selected = object;
    if (!before) return;
    for (const auto& c : before->components())
        if (auto* s = dynamic_cast<Selectable*>(c.get())) s->OnDeselect();
}

InputField* EventSystem::focusedInputField() { return S().focused.get(); }

void EventSystem::SetFocused(InputField* field) {
    InputField* before = S().focused.get();
    S().focused = field;
    if (before && before != field) before->DeactivateInputField();
}

void EventSystem::Forget(Selectable* control) {
    for (auto& [id, p] : S().pointers) {
        if (p.pressed.get() == control) p.pressed = nullptr;
        if (p.hovered.get() == control) p.hovered = nullptr;
    }
    control->hoverCount_ = 0;
    control->pressCount_ = 0;
    if (S().focused.get() == control) S().focused = nullptr;
}

void EventSystem::Reset() {
    S() = State{};
    GamepadNavigation::Reset();
}

}  // namespace engine
