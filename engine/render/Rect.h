// Rect: an axis-aligned rectangle given by its bottom-left corner and its size, in pixels or in
// normalized units depending on who holds it (pixel reads use pixels, camera viewports 0..1).
#pragma once

namespace engine {

struct Rect {
    float x = 0;
    float y = 0;
    float width = 0;
    float height = 0;

    constexpr Rect() = default;
    constexpr Rect(float x_, float y_, float width_, float height_)
        : x(x_), y(y_), width(width_), height(height_) {}

    constexpr float xMin() const { return x; }
    constexpr float yMin() const { return y; }
    constexpr float xMax() const { return x + width; }
    constexpr float yMax() const { return y + height; }

    constexpr bool operator==(const Rect&) const = default;
};

}  // namespace engine
