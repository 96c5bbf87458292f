// Camera: a view into the scene. Its space is the engine's: x right, y up, z forward from the
// camera (left-handed). Enabled cameras draw to the screen each frame in order of depth, unless
// they have a target texture: those draw into it instead.
#pragma once

#include "engine/core/GameObject.h"
#include "engine/render/Rect.h"
#include "engine/render/RenderFrame.h"

#include <glm/glm.hpp>

#include <vector>

namespace engine {

class RenderTexture;

enum class CameraClearFlags { Skybox, SolidColor };

class Camera : public Behaviour {
public:
    Camera();
    ~Camera() override;

    float fieldOfView = 60.0f;  // vertical, degrees
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;
    float depth = 0.0f;  // lower draws first
    Rect rect{0, 0, 1, 1};  // viewport, normalized to the screen or target
    CameraClearFlags clearFlags = CameraClearFlags::Skybox;
    glm::vec4 backgroundColor{0.19f, 0.30f, 0.47f, 1.0f};  // the clear colour with SolidColor
    RenderTexture* targetTexture = nullptr;  // not owned; null draws to the screen

    // The viewport's size in pixels of the target, or of the screen without one.
    int pixelWidth() const;
    int pixelHeight() const;
    float aspect() const;

    // World to camera space (z forward; scale of the camera's object is ignored).
    glm::mat4 worldToCameraMatrix() const;
    // Camera space to OpenGL clip space: glm::perspectiveLH_NO(fieldOfView, aspect, near, far). It
    // maps z = near to depth -1 and z = far to +1, with w = z, so a backend uses it as it is.
    glm::mat4 projectionMatrix() const;

    // x, y: 0..1 across the viewport (origin bottom left); z: metres ahead along the camera's
    // forward axis, negative behind it. A point in the camera's own plane gives infinite or NaN x, y.
    glm::vec3 WorldToViewportPoint(const glm::vec3& worldPoint) const;
    // x, y: pixels of the screen or target from its bottom-left corner; z as above.
    glm::vec3 WorldToScreenPoint(const glm::vec3& worldPoint) const;

    // Draws this camera now (enabled or not) into its target texture, creating the target's
    // storage if needed; without a target it draws a frame of this view alone to the screen.
    void Render();

    // Fills `view` with this camera's picture of `draws` among `rooms`, as the backends take it.
    void FillView(const std::vector<MeshDraw>& draws, const std::vector<RoomShape>& rooms, View& view) const;

    // The first enabled camera tagged "MainCamera", else the first enabled camera, else null.
    static Camera* main();
    // Enabled cameras on active objects, in creation order; the list is refilled by the next call.
    static const std::vector<Camera*>& allCameras();
};

}  // namespace engine
