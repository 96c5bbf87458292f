// RenderFrame: everything one frame draws, as plain data. The scene side (cameras, mesh renderers,
// lights, canvases) fills it; a backend (OpenGL, or the null renderer of headless runs) draws it.
// Keeping this the only meeting point lets the backends stay ignorant of components and scenes.
#pragma once

#include <glm/glm.hpp>

#include <memory>
#include <string>
#include <vector>

namespace engine {

class Mesh;
class RenderTexture;
class Texture2D;

struct MeshDraw {
    const Mesh* mesh = nullptr;
    glm::mat4 model{1.0f};
    glm::vec4 color{1.0f};
};

struct DirectionalLight {
    glm::vec3 direction{-0.3f, -1.0f, 0.4f};  // world direction the light travels
    glm::vec3 color{1.0f};
    float intensity = 1.0f;
    glm::vec3 ambient{0.35f, 0.37f, 0.42f};
};

// A rectangle in a room's wall the camera can see through, in world space: its centre and the
// half-extents along its two sides.
struct RoomOpening {
    glm::vec3 centre{0.0f};
    glm::vec3 halfAcross{1.0f, 0.0f, 0.0f};
    glm::vec3 halfUp{0.0f, 1.0f, 0.0f};
};

// An enclosed room (see Room.h): the inside faces of its walls, how thick they are, and where
// they open. Its floor (as thick as the walls) lies on the ground, so a thing standing on it that
// dips into it is no more in sight from outside than one wholly in the room.
struct RoomShape {
    glm::vec3 innerMin{0.0f};
    glm::vec3 innerMax{0.0f};
    float wallThickness = 0.0f;
    std::vector<RoomOpening> openings;
};

// One camera's picture. Camera space is the engine's: x right, y up, z forward (left-handed).
// `projection` is glm::perspectiveLH_NO: camera space straight to OpenGL clip space (w = camera z,
// depth -1 at the near plane, +1 at the far one; x right and y up on screen), so a backend applies
// projection * view * model with no flip. Meshes' front faces then run clockwise on screen
// (glFrontFace(GL_CW), see Mesh.h).
struct View {
    glm::mat4 view{1.0f};        // world to camera
    glm::mat4 projection{1.0f};  // camera to clip (see above)
    glm::vec4 viewport{0, 0, 1, 1};  // normalized x, y, width, height of the target
    RenderTexture* target = nullptr;  // null: the screen
    bool clearSky = true;             // sky gradient behind, else a flat clear colour
    glm::vec4 skyTop{0.36f, 0.58f, 0.90f, 1.0f};
    glm::vec4 skyHorizon{0.80f, 0.88f, 0.96f, 1.0f};
    glm::vec4 clearColor{0, 0, 0, 1};
    std::vector<MeshDraw> draws;
    std::vector<RoomShape> rooms;  // what hides the world outside (or inside) them from this camera
};

enum class UiFill { None, Horizontal, Radial360 };
enum class UiTextAlign { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight,
                         LowerLeft, LowerCenter, LowerRight };

// A screen-space element in target pixels, origin at the bottom left, drawn in list order.
// A turned element keeps min..max as its unturned rectangle and turns it about the rectangle's
// centre; its text and fill turn with it. The clip rectangle stays upright on the screen.
struct UiDraw {
    enum class Kind { Panel, Image, Text };
    Kind kind = Kind::Panel;
    glm::vec2 min{0};  // bottom-left corner in pixels
    glm::vec2 max{0};  // top-right corner in pixels
    float rotation = 0;  // radians, counter-clockwise on the screen, about the rectangle's centre
    glm::vec4 color{1.0f};
    float cornerRadius = 0;                       // panels: rounded corners, pixels
    std::shared_ptr<const Texture2D> texture;     // images: null draws a flat colour
    glm::vec4 uvRect{0, 0, 1, 1};                 // images: the part of the texture shown (x, y, w, h in 0..1)
    UiFill fill = UiFill::None;
    float fillAmount = 1.0f;                      // 0..1
    bool fillClockwise = true;                    // radial fill direction, from the top
    std::string text;                             // text: UTF-8, wrapped inside the rectangle
    float fontSize = 24;                          // pixels
    bool bold = false;                            // text: DejaVu Sans Bold instead of the regular face
    UiTextAlign align = UiTextAlign::MiddleCenter;
    glm::vec4 clipMin{-1e9f}, clipMax{1e9f};      // scissor, pixels (x, y in .x .y)
};

struct RenderFrame {
    int width = 1280;
    int height = 720;
    DirectionalLight light;
    std::vector<View> views;  // drawn in order (cameras by depth)
    std::vector<UiDraw> ui;   // drawn over all views
};

}  // namespace engine
