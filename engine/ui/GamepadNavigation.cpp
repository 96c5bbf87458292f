/*
 * Keeps one weakly held focus and moves it over the controls of the latest layout. Each step first
 * drops a focus that is no longer valid, then applies the d-pad, then the A button, so a press
 * acts on the control just moved to. Reachability is tested through EventSystem, with the same hit
 * test a pointer press uses.
 */
#include "engine/ui/GamepadNavigation.h"

#include "engine/core/WeakRef.h"
#include "engine/input/Input.h"
#include "engine/render/Screen.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiLayout.h"

#include <cmath>
#include <limits>

namespace engine {
namespace {

constexpr float kRingPixels = 6.0f;

WeakRef<Selectable>& Focus() {
    static WeakRef<Selectable> focus;
    return focus;
}

// A control a tap at its middle would reach: interactable, laid out, not under another graphic.
std::optional<glm::vec2> ReachableCenter(Selectable* control) {
    if (!control || !control->IsInteractable()) return std::nullopt;
    const std::optional<UiRect> rect = UiLayout::RectOf(control->gameObject());
    if (!rect || rect->size().x <= 0 || rect->size().y <= 0) return std::nullopt;
    // The hit test at the centre must lead back to this control, which rules out one covered by
    // another control or by a graphic that catches the pointer.
    if (EventSystem::SelectableAt(rect->center()) != control) return std::nullopt;
    return rect->center();
}

// The reachable control that best continues from `from` in `direction`: ahead of it, weighing
// sideways distance twice, so a press to the right picks the button beside, not the one below.
// With no `from`, the one nearest `target`.
Selectable* Choose(std::optional<glm::vec2> from, glm::vec2 direction, glm::vec2 target) {
    Selectable* best = nullptr;
    float bestScore = std::numeric_limits<float>::max();
    for (Selectable* candidate : UiLayout::Last().selectables) {
        // Leaving out the current focus means a press with no other candidate returns null, and
        // the focus stays where it is.
        if (candidate == Focus().get()) continue;
        const std::optional<glm::vec2> center = ReachableCenter(candidate);
        if (!center) continue;
        float score = 0;
        if (from) {
            const glm::vec2 offset = *center - *from;
            const float ahead = glm::dot(offset, direction);
            // Drops controls behind or level with the start.
            if (ahead < 1.0f) continue;
            // The cross product gives the sideways distance. Pressing right, a control 100 pixels
            // beside scores 100, while one 10 right and 60 below scores 10 + 2 * 60 = 130 and
            // loses.
            score = ahead + 2.0f * std::abs(offset.x * direction.y - offset.y * direction.x);
        } else {
            score = glm::distance(*center, target);
        }
        // Strict comparison: on a tie the control listed first wins.
        if (score < bestScore) {
            bestScore = score;
            best = candidate;
        }
    }
    return best;
}

// Gives one direction per step; if several go down together, the first in this order wins.
std::optional<glm::vec2> PressedDirection() {
    if (Input::GetKeyDown("gamepad dpad up")) return glm::vec2(0, 1);
    if (Input::GetKeyDown("gamepad dpad down")) return glm::vec2(0, -1);
    if (Input::GetKeyDown("gamepad dpad left")) return glm::vec2(-1, 0);
    if (Input::GetKeyDown("gamepad dpad right")) return glm::vec2(1, 0);
    return std::nullopt;
}

void Tap(Selectable& control, glm::vec2 at) {
    PointerEventData data;
    data.pointerId = -1;  // no pointer of the player's: the pad's press
    data.position = data.pressPosition = at;
    control.OnPointerDown(data);
    control.OnPointerUp(data);
    // Asked again because the down and up handlers may have disabled the control.
    if (control.IsInteractable()) control.OnPointerClick(data);
}

}  // namespace

void GamepadNavigation::Step() {
    for (const PointerEvent& e : Input::pointerEvents())
        if (e.kind == PointerEvent::Kind::Down) Focus() = nullptr;
    // An empty centre also makes a d-pad press in this same step start afresh from the middle of
    // the screen.
    std::optional<glm::vec2> center = ReachableCenter(Focus().get());
    if (!center) Focus() = nullptr;

    if (const std::optional<glm::vec2> direction = PressedDirection()) {
        const glm::vec2 middle = glm::vec2(Screen::width, Screen::height) * 0.5f;
        if (Selectable* next = Choose(center, *direction, middle)) {
            Focus() = next;
            center = ReachableCenter(next);
        }
    }
    if (Selectable* control = Focus().get(); control && center && Input::GetKeyDown("gamepad a")) Tap(*control, *center);
}

Selectable* GamepadNavigation::focused() { return Focus().get(); }

// Grows the control's rectangle by the ring width on each side, so 100 by 40 becomes 112 by 52.
// Gives none without a focus or when the control has no rectangle.
std::optional<UiRect> GamepadNavigation::RingRect() {
    Selectable* control = Focus().get();
    if (!control) return std::nullopt;
    std::optional<UiRect> rect = UiLayout::RectOf(control->gameObject());
    if (!rect) return std::nullopt;
    rect->min -= glm::vec2(kRingPixels);
    rect->max += glm::vec2(kRingPixels);
    return rect;
}

void GamepadNavigation::Reset() { Focus() = nullptr; }

}  // namespace engine
