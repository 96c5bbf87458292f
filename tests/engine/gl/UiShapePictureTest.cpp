// Rounded shapes as the distance field of their look's program describes them: over a plain
// background, in a see-through colour that shows any pixel blended twice or missed, every pixel
// well inside is fully covered and every pixel well outside untouched, whatever the size, corners
// and turn, with an image or without.
#include "OffscreenFixture.h"
#include "UiFrame.h"
#include "engine/render/Texture2D.h"

#include <cmath>
#include <memory>

namespace engine {
namespace {

constexpr glm::vec2 kCentre{400.0f, 360.0f};
// Over black, one blend gives (0.1, 0.3, 0.45) and a second would give (0.15, 0.45, 0.675), far
// outside the tolerance used below.
constexpr glm::vec4 kSeeThrough{0.2f, 0.6f, 0.9f, 0.5f};

// White leaves the entry's colour as it is, so shapes with an image are held to the same expected
// colour as plain panels.
std::shared_ptr<const Texture2D> White() {
    auto white = std::make_shared<Texture2D>(4, 4);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x) white->SetPixel(x, y, glm::vec4(1));
    white->Apply();
    return white;
}

// How far a point lies outside the rounded rectangle, in its own unturned frame.
float Distance(glm::vec2 point, glm::vec2 halfSize, float radius, float rotation) {
    // Turning the point back by the rotation lets the rest work on an upright rectangle.
    const glm::vec2 d = point - kCentre;
    const glm::vec2 local{d.x * std::cos(rotation) + d.y * std::sin(rotation),
                          -d.x * std::sin(rotation) + d.y * std::cos(rotation)};
    // Measures from the rectangle shrunk by the radius, then takes the radius off. With half size
    // (150, 48) and radius 24, the centre gives q (-126, -24) and a distance of -48, while the
    // square corner gives q (24, 24) and about 9.9, outside the rounding.
    const glm::vec2 q = glm::abs(local) - halfSize + radius;
    return glm::length(glm::max(q, 0.0f)) + std::min(std::max(q.x, q.y), 0.0f) - radius;
}

struct ShapeCase {
    const char* what;
    glm::vec2 size;
    float radius;
    float rotation;
    bool textured;
};
void PrintTo(const ShapeCase& c, std::ostream* out) { *out << c.what; }

class UiShapePicture : public OffscreenFixture, public ::testing::WithParamInterface<ShapeCase> {};

TEST_P(UiShapePicture, CoversItsShapeOnceAndNothingElse) {
    const ShapeCase& c = GetParam();
    UiDraw shape = UiEntry(c.textured ? UiDraw::Kind::Image : UiDraw::Kind::Panel, kCentre, c.size, c.rotation,
                           kSeeThrough);
    shape.cornerRadius = c.radius;
    if (c.textured) shape.texture = White();
    renderer().DrawFrame(UiFrame({shape}));
    const Picture picture = Screen();
    const glm::vec4 full = kUiBackground * (1.0f - kSeeThrough.a) + kSeeThrough * kSeeThrough.a;
    // A corner can't be rounder than half the shorter side. The circles sit exactly at that limit:
    // 240 / 2 = 120.
    const float radius = std::min(c.radius, std::min(c.size.x, c.size.y) * 0.5f);
    // Half the diagonal holds the shape at any turn, and 4 more pixels leave background to check
    // around it.
    const int reach = static_cast<int>(glm::length(c.size) * 0.5f) + 4;
    int inside = 0, wrongInside = 0, wrongOutside = 0;
    for (int y = static_cast<int>(kCentre.y) - reach; y < kCentre.y + reach; ++y)
        for (int x = static_cast<int>(kCentre.x) - reach; x < kCentre.x + reach; ++x) {
            // Coverage is judged at the pixel's centre, hence the halves.
            const float distance = Distance({x + 0.5f, y + 0.5f}, c.size * 0.5f, radius, c.rotation);
            const glm::vec4 pixel = picture.At(x, y);
            // Pixels within one unit of the edge are left unjudged, since smoothing may cover them
            // in part.
            if (distance < -1.0f) {
                ++inside;
                // Inside, a channel may be one step of 255 off through rounding; outside, not even
                // one.
                wrongInside += !Near(pixel, full, 1.5f / 255);
            } else if (distance > 1.0f) {
                wrongOutside += !Near(pixel, kUiBackground, 0.5f / 255);
            }
        }
    // Guards against a loop that judged almost nothing. The area is the rectangle less a pixel on
    // each side, minus what round corners cut away, (4 - pi) r². The big circle must have more
    // than about 39800 pixels inside.
    EXPECT_GT(inside, 0.9f * ((c.size.x - 2) * (c.size.y - 2) - (4 - 3.14f) * radius * radius));
    EXPECT_EQ(wrongInside, 0);
    EXPECT_EQ(wrongOutside, 0);
}

INSTANTIATE_TEST_SUITE_P(Shapes, UiShapePicture,
                         ::testing::Values(ShapeCase{"a big circle", {240, 240}, 120, 0, false},
                                           ShapeCase{"a small circle", {30, 30}, 15, 0, false},
                                           ShapeCase{"a rounded button", {300, 96}, 24, 0, false},
                                           ShapeCase{"square corners", {200, 120}, 0, 0, false},
                                           ShapeCase{"a turned rounded panel", {260, 140}, 40, 0.5f, false},
                                           ShapeCase{"a rounded image", {200, 200}, 60, 0, true},
                                           ShapeCase{"a turned round image", {160, 160}, 80, 1.1f, true}),
                         [](const ::testing::TestParamInfo<ShapeCase>& info) { return std::to_string(info.index); });

}  // namespace
}  // namespace engine
