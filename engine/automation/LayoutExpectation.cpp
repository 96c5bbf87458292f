/*
 * Lays the interface out, gathers the controls a tap could reach together with their rectangles,
 * and compares each with the safe area and with those after it in the list. Faults are collected
 * instead of ending the check at the first, so the failure can show one in full and count the
 * rest. Nothing is kept between calls.
 */
#include "engine/automation/LayoutExpectation.h"

#include "engine/automation/ScriptRunner.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiLayout.h"

#include <sstream>
#include <vector>

namespace engine {
namespace {

// Rectangles that merely touch, or meet by rounding, do not overlap.
constexpr float kSlack = 0.5f;

struct PlacedControl {
    const Selectable* control;
    UiRect rect;
};

// Asks EventSystem about five points, and one hit is enough. For a rectangle of 100 by 40 centred
// on (200, 100) they are the centre, (225, 110), (175, 90), (225, 90) and (175, 110).
bool Reachable(Selectable* control, const UiRect& rect) {
    const glm::vec2 centre = rect.center();
    const glm::vec2 quarter = rect.size() * 0.25f;
    for (glm::vec2 offset : {glm::vec2(0), quarter, -quarter, glm::vec2(quarter.x, -quarter.y),
                             glm::vec2(-quarter.x, quarter.y)})
        if (EventSystem::SelectableAt(centre + offset) == control) return true;
    return false;
}

// The walk starts at the parent, so an object is not its own ancestor; the caller tests for
// equality separately.
bool IsAncestor(const GameObject* ancestor, const GameObject* of) {
    for (const Transform* t = of->transform()->parent(); t; t = t->parent())
        if (t->gameObject() == ancestor) return true;
    return false;
}

// Both axes must overlap by more than the slack. If a ends at x 100, a b starting at 99.5 is clear
// of it and one starting at 99.4 is not.
bool Overlap(const UiRect& a, const UiRect& b) {
    return a.min.x < b.max.x - kSlack && b.min.x < a.max.x - kSlack && a.min.y < b.max.y - kSlack &&
           b.min.y < a.max.y - kSlack;
}

std::string Describe(const UiRect& r) {
    std::ostringstream text;
    text << "(" << r.min.x << ", " << r.min.y << ")-(" << r.max.x << ", " << r.max.y << ")";
    return text.str();
}

CommandResult ExpectLayout(CommandContext& ctx) {
    if (!ctx.args.empty()) return CommandResult::Error("usage: expect layout");
    // The controls and rectangles read below come from the latest layout, so it has to run first.
    UiLayout::Run();
    std::vector<PlacedControl> placed;
    for (Selectable* control : UiLayout::Last().selectables) {
        const std::optional<UiRect> rect = UiLayout::RectOf(control->gameObject());
        // The optional is tested before the terms that dereference it.
        if (!rect || rect->size().x <= 0 || rect->size().y <= 0 || !Reachable(control, *rect)) continue;
        placed.push_back({control, *rect});
    }

    const UiRect safe = Canvas::safeArea();
    std::vector<std::string> faults;
    for (size_t i = 0; i < placed.size(); ++i) {
        const PlacedControl& a = placed[i];
        const UiRect& r = a.rect;
        // Here the slack widens the safe area: with its left edge at 40, a control at 39.5 passes
        // and one at 39.4 is a fault.
        if (r.min.x < safe.min.x - kSlack || r.min.y < safe.min.y - kSlack || r.max.x > safe.max.x + kSlack ||
            r.max.y > safe.max.y + kSlack)
            faults.push_back(a.control->gameObject()->Path() + " " + Describe(r) + " leaves the safe area " +
                             Describe(safe));
        // Starting at i + 1 meets each pair once and never pairs a control with itself.
        for (size_t j = i + 1; j < placed.size(); ++j) {
            const PlacedControl& b = placed[j];
            const GameObject* ga = a.control->gameObject();
            const GameObject* gb = b.control->gameObject();
            // A control nested in another naturally lies over it, so related pairs are not faults,
            // nor are two controls on the same object.
            if (ga == gb || IsAncestor(ga, gb) || IsAncestor(gb, ga) || !Overlap(a.rect, b.rect)) continue;
            faults.push_back(ga->Path() + " " + Describe(a.rect) + " overlaps " + gb->Path() + " " + Describe(b.rect));
        }
    }
    if (faults.empty()) return CommandResult::Next();
    std::string message = faults.front();
    if (faults.size() > 1) message += " (and " + std::to_string(faults.size() - 1) + " more)";
    return CommandResult::Fail(message);
}

}  // namespace

void RegisterLayoutExpectation() { ScriptRunner::RegisterExpectation("layout", ExpectLayout); }

}  // namespace engine
