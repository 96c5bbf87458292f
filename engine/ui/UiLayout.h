// UiLayout: the layout pass shared by the event system and the UI renderer (internal to
// engine/ui). It walks every active canvas, writes each RectTransform's rectangle and Transform,
// and lists the visible graphics in drawing order, bottom first.
#pragma once

#include "engine/ui/UiRect.h"

#include <glm/glm.hpp>

#include <cstdint>
#include <optional>
#include <vector>

namespace engine {

class Canvas;
class GameObject;
class Graphic;
class Selectable;
class Transform;

struct LaidOutGraphic {
    Graphic* graphic = nullptr;
    UiRect rect;       // the upright screen box around it, for hit tests
    UiRect drawRect;   // its own rectangle unturned, centred where the turned one lies
    float rotation = 0;  // radians counter-clockwise on the screen, about drawRect's centre
    UiRect clip;
    float pixelsPerUnit = 1.0f;
};

class UiLayout {
public:
    struct Result {
        std::vector<LaidOutGraphic> graphics;          // drawing order, bottom first
        std::vector<Selectable*> selectables;          // active and enabled, hierarchy order
    };

    // Lays out every active canvas now.
    static const Result& Run();
    // The latest layout (run it first when anything may have changed).
    static const Result& Last();
    // Counts layouts; a RectTransform laid out in the latest one carries its number.
    static int64_t pass();
    // The rectangle of any object laid out in the latest layout (with or without RectTransform).
    static std::optional<UiRect> RectOf(const GameObject* object);

    static void Register(Canvas* canvas);

private:
    // Lays out a root canvas's tree in `area`, the screen's safe area in pixels.
    static void LayOutCanvas(Canvas* canvas, const UiRect& area, Result& out);
    // Lays out `node`'s children inside its rectangle (localMin..localMax in its own space) and
    // collects the node's graphics and controls.
    static void Visit(Transform* node, const glm::mat4& world, glm::vec2 localMin, glm::vec2 localMax,
                      UiRect clip, Result& out);
};

}  // namespace engine
