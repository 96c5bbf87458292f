// ShowcaseFrame: one frame with every kind of thing the renderer draws (the five primitives, a
// see-through and a mirrored mesh, the sky, a second camera in its own viewport, rounded panels,
// bar and radial fills, a textured image, wrapped and clipped text in all alignments). The picture
// test checks it and the renderer benchmark times it; it is also a quick look at the renderer.
// Shared by tests/ and bench/: the game never draws it.
#pragma once

#include "engine/render/RenderFrame.h"

namespace support {

// Where the showcase puts the things its picture test looks for, in pixels of a 1280x720 frame
// (origin bottom-left) or in world space.
namespace Showcase {
inline constexpr glm::vec3 kRedBoxCentre{-2.6f, 0.75f, 0.0f};
inline constexpr glm::vec4 kRedBoxColor{0.85f, 0.12f, 0.10f, 1.0f};
inline constexpr glm::vec2 kPanelMin{40, 40};       // green rounded panel with white bold text
inline constexpr glm::vec2 kPanelMax{440, 170};
inline constexpr float kPanelRadius = 18;
inline constexpr glm::vec4 kPanelColor{0.16f, 0.62f, 0.27f, 1.0f};
inline constexpr glm::vec2 kPanelTextMin{60, 60};
inline constexpr glm::vec2 kPanelTextMax{420, 150};
inline constexpr glm::vec2 kBarMin{40, 190};        // horizontal fill, 65 percent
inline constexpr glm::vec2 kBarMax{440, 220};
inline constexpr float kBarFill = 0.65f;
inline constexpr glm::vec4 kBarColor{0.98f, 0.60f, 0.10f, 1.0f};
inline constexpr glm::vec2 kDialMin{470, 40};       // radial fill, clockwise from the top, 25 percent
inline constexpr glm::vec2 kDialMax{590, 160};
inline constexpr float kDialFill = 0.25f;
inline constexpr glm::vec4 kDialColor{0.20f, 0.75f, 0.95f, 1.0f};
inline constexpr glm::vec4 kMapViewport{0.76f, 0.70f, 0.22f, 0.27f};  // the second camera, normalized
inline constexpr glm::vec4 kMapClear{0.10f, 0.12f, 0.16f, 1.0f};
}  // namespace Showcase

// The frame at the given size; the meshes are the shared primitives, so it stays valid for the run.
engine::RenderFrame BuildShowcaseFrame(int width = 1280, int height = 720);

}  // namespace support
