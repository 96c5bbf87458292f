/*
 * Turns a camera's transform, lens settings and viewport into matrices, point conversions and the
 * view a backend draws. Construction and destruction keep a shared registry up to date, which the
 * static lookups filter for active, enabled cameras. FillView joins the matrices with the draws
 * and rooms it is given. Render collects those from SceneRenderer, then sends the view to a
 * texture or wraps it in a one-view screen frame.
 */
#include "engine/render/Camera.h"

#include "engine/render/RenderBackend.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/SceneRenderer.h"
#include "engine/render/Screen.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

std::vector<Camera*>& Registry() {
    // Never destroyed: objects ending at exit still unregister from it.
    static auto* cameras = new std::vector<Camera*>();
    return *cameras;
}

}  // namespace

Camera::Camera() { Registry().push_back(this); }

Camera::~Camera() { std::erase(Registry(), this); }

int Camera::pixelWidth() const {
    const int full = targetTexture ? targetTexture->width() : Screen::width;
    // Half of a 1921-pixel width is 960.5 and rounds to 961; an empty viewport still reports 1.
    return std::max(1, static_cast<int>(std::lround(rect.width * static_cast<float>(full))));
}

int Camera::pixelHeight() const {
    const int full = targetTexture ? targetTexture->height() : Screen::height;
    return std::max(1, static_cast<int>(std::lround(rect.height * static_cast<float>(full))));
}

float Camera::aspect() const {
    const float w = rect.width * static_cast<float>(targetTexture ? targetTexture->width() : Screen::width);
    const float h = rect.height * static_cast<float>(targetTexture ? targetTexture->height() : Screen::height);
    // A viewport or target without area gives 1, so the projection gets a usable ratio.
    return w > 0 && h > 0 ? w / h : 1.0f;
}

glm::mat4 Camera::worldToCameraMatrix() const {
    const glm::mat3 rotation = glm::mat3_cast(transform()->rotation());
    // A rotation's transpose is its inverse, which spares a general matrix inversion.
    const glm::mat3 inverse = glm::transpose(rotation);
    glm::mat4 m(inverse);
    // With this translation the camera's own position maps to the origin.
    m[3] = glm::vec4(-(inverse * transform()->position()), 1.0f);
    return m;
}

glm::mat4 Camera::projectionMatrix() const {
    const float nearPlane = std::max(nearClipPlane, 1e-4f);
    // Equal planes would divide by zero in the projection: with both set to 0, near becomes 0.0001
    // and far 0.0011.
    const float farPlane = std::max(farClipPlane, nearPlane + 1e-3f);
    const float fov = std::clamp(fieldOfView, 1e-3f, 179.0f);
    return glm::perspectiveLH_NO(glm::radians(fov), aspect(), nearPlane, farPlane);
}

glm::vec3 Camera::WorldToViewportPoint(const glm::vec3& worldPoint) const {
    const glm::vec4 cameraPoint = worldToCameraMatrix() * glm::vec4(worldPoint, 1.0f);
    const glm::vec4 clip = projectionMatrix() * cameraPoint;
    const glm::vec2 ndc = glm::vec2(clip) / clip.w;
    // Maps -1..1 to 0..1, so 0.5 becomes 0.75; z comes from camera space because the projected
    // depth is not linear in distance.
    return {ndc * 0.5f + 0.5f, cameraPoint.z};
}

glm::vec3 Camera::WorldToScreenPoint(const glm::vec3& worldPoint) const {
    const glm::vec3 v = WorldToViewportPoint(worldPoint);
    const float w = static_cast<float>(targetTexture ? targetTexture->width() : Screen::width);
    const float h = static_cast<float>(targetTexture ? targetTexture->height() : Screen::height);
    return {(rect.x + v.x * rect.width) * w, (rect.y + v.y * rect.height) * h, v.z};
}

void Camera::FillView(const std::vector<MeshDraw>& draws, const std::vector<RoomShape>& rooms, View& view) const {
    view.view = worldToCameraMatrix();
    view.projection = projectionMatrix();
    const float x = std::clamp(rect.x, 0.0f, 1.0f), y = std::clamp(rect.y, 0.0f, 1.0f);
    // Clamps edges, not sizes: x -0.25 with width 0.5 leaves x 0 and width 0.25. The lower bounds
    // keep sizes from going negative.
    view.viewport = {x, y, std::clamp(rect.xMax(), x, 1.0f) - x, std::clamp(rect.yMax(), y, 1.0f) - y};
    view.target = targetTexture;
    view.clearSky = clearFlags == CameraClearFlags::Skybox;
    view.clearColor = backgroundColor;
    view.draws = draws;  // into the storage the view kept from its last frame
    view.rooms = rooms;
}

void Camera::Render() {
    RenderBackend* backend = RenderBackend::Current();
    View view;
    FillView(SceneRenderer::CollectDraws(), SceneRenderer::CollectRooms(), view);
    if (targetTexture) {
        if (!targetTexture->IsCreated()) targetTexture->Create();
        backend->DrawToTexture(view, SceneRenderer::CollectLight());
        return;
    }
    RenderFrame frame;
    frame.width = Screen::width;
    frame.height = Screen::height;
    frame.light = SceneRenderer::CollectLight();
    frame.views.push_back(std::move(view));
    backend->DrawFrame(frame);
}

Camera* Camera::main() {
    Camera* first = nullptr;
    for (Camera* camera : Registry()) {
        if (!camera->isActiveAndEnabled()) continue;
        if (camera->CompareTag("MainCamera")) return camera;
        // Only remembered, as a tagged camera may still follow.
        if (!first) first = camera;
    }
    return first;
}

const std::vector<Camera*>& Camera::allCameras() {
    // Separate from the registry, so creating or destroying cameras while walking it leaves the
    // iteration valid; a destroyed camera's pointer stays until the next call.
    static std::vector<Camera*> out;
    out.clear();
    for (Camera* camera : Registry())
        if (camera->isActiveAndEnabled()) out.push_back(camera);
    return out;
}

}  // namespace engine
