// The way to the town: the gym's doorway lit round its frame on both faces, a "TOWN" sign over it
// that a trainee turning round in the hall reads, glowing arrows on the floor from the entrance to
// the door, and two lamps outside at the head of the path to the car park.
#include "scenes/gameplay/GymBuilders.h"

#include "scenes/gameplay/GymLayout.h"
#include "scenes/kit/Palette.h"
#include "scenes/kit/SceneKit.h"

#include <string_view>

namespace scenes {

using engine::Transform;
using glm::vec3;

namespace {

constexpr float kFrameWidth = 0.14f;
constexpr glm::vec4 kSignBoard{0.10f, 0.32f, 0.20f, 1.0f};
// Brighter than white: shaded by the hall's ambient light alone it still reads as a lamp.
constexpr glm::vec4 kGlow{2.8f, 2.5f, 1.4f, 1.0f};

// Block letters, five cells high; '#' is lit. Only the letters the sign needs.
struct Glyph {
    char letter;
    std::string_view rows[5];
};
constexpr Glyph kGlyphs[] = {
    {'T', {"###", ".#.", ".#.", ".#.", ".#."}},
    {'O', {"###", "#.#", "#.#", "#.#", "###"}},
    {'W', {"#...#", "#...#", "#.#.#", "#.#.#", ".#.#."}},
    {'N', {"#..#", "##.#", "#.##", "#..#", "#..#"}},
};

const Glyph* GlyphOf(char letter) {
    for (const Glyph& g : kGlyphs)
        if (g.letter == letter) return &g;
    return nullptr;
}

// `text` in lit cells on the node's +z face, centred on it, read by someone looking along -z.
void Letters(Transform* face, std::string_view text, float cell, glm::vec4 color) {
    float width = -cell;
    for (char c : text) width += static_cast<float>(GlyphOf(c)->rows[0].size() + 1) * cell;
    // Looking along -z, the reader's right is the node's -x: the text runs toward -x.
    float x = width * 0.5f;
    for (char c : text) {
        const Glyph& g = *GlyphOf(c);
        for (int row = 0; row < 5; ++row)
            for (std::size_t col = 0; col < g.rows[row].size(); ++col)
                if (g.rows[row][col] == '#')
                    kit::Box("Letter", face, {x - cell * (static_cast<float>(col) + 0.5f), cell * (2.0f - row), 0.0f},
                             {cell * 0.9f, cell * 0.9f, 0.02f}, color);
        x -= static_cast<float>(g.rows[0].size() + 1) * cell;
    }
}

// A lit frame round the opening on one face of the wall (`face` +1 is the hall's, -1 outside).
void LitFrame(Transform* door, float face) {
    const float half = layout::kDoorWidth * 0.5f;
    const float z = face * (layout::kWallThickness * 0.5f + 0.02f);
    for (float side : {-1.0f, 1.0f})
        kit::Box("DoorLight", door, {side * (half + kFrameWidth * 0.5f), layout::kDoorHeight * 0.5f, z},
                 {kFrameWidth, layout::kDoorHeight, 0.04f}, kGlow);
    kit::Box("DoorLight", door, {0.0f, layout::kDoorHeight + kFrameWidth * 0.5f, z},
             {layout::kDoorWidth + 2.0f * kFrameWidth, kFrameWidth, 0.04f}, kGlow);
}

// A chevron on the floor pointing the way the node faces.
void FloorArrow(Transform* parent, vec3 at, float yaw) {
    Transform* arrow = kit::Node("TownArrow", parent, at, yaw)->transform();
    for (float side : {-1.0f, 1.0f}) {
        Transform* bar = kit::Node("Bar", arrow, {side * 0.22f, 0.0f, -0.22f}, -side * 45.0f)->transform();
        kit::Box("Glow", bar, {0.0f, 0.04f, 0.0f}, {0.16f, 0.01f, 0.75f}, kGlow);
    }
}

}  // namespace

void BuildWayToTown(Transform* gym) {
    const vec3 doorMiddle{0.0f, 0.0f, layout::kGymMin.y - layout::kWallThickness * 0.5f};
    Transform* door = kit::Node("TownDoor", gym, doorMiddle)->transform();
    LitFrame(door, 1.0f);
    LitFrame(door, -1.0f);

    // The sign hangs on the lintel's inner face, facing into the hall.
    const float lintelMiddle = layout::kDoorHeight + (layout::kWallHeight - layout::kDoorHeight) * 0.5f;
    Transform* sign =
        kit::Node("TownSign", door, {0.0f, lintelMiddle, layout::kWallThickness * 0.5f + 0.04f})->transform();
    // Its face stands just behind the lit frame's, which crosses its foot: level with it, the two
    // would fight over the pixels there.
    kit::Box("Board", sign, {0.0f, 0.0f, -0.02f}, {2.2f, 0.66f, 0.03f}, kSignBoard);
    Letters(sign, "TOWN", 0.1f, kGlow);

    // From the entrance to the doorway, then out to the car park.
    for (float z : {-8.8f, -10.0f, -11.2f}) FloorArrow(gym, {0.0f, 0.0f, z}, 180.0f);
    for (float side : {-1.0f, 1.0f}) {
        kit::Cylinder("LampPost", gym, {side * 2.8f, 1.3f, doorMiddle.z - 1.6f}, 0.12f, 2.6f, palette::kDarkSteel);
        kit::Ball("LampGlobe", gym, {side * 2.8f, 2.75f, doorMiddle.z - 1.6f}, 0.45f, kGlow);
    }
}

}  // namespace scenes
