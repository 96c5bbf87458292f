/*
 * Gathers the active scene objects into plain draw data and passes it to the current backend.
 * Render first serves the cameras that have target textures, one view at a time, then builds and
 * draws the screen's frame from the remaining cameras. Contributors complete only that frame, not
 * the texture views. The lists, the frame and the contributor registry are unguarded statics
 * refilled in place, so calls must come from one thread and a returned reference shows the newest
 * contents.
 */
#include "engine/render/SceneRenderer.h"

#include "engine/core/Runtime.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Room.h"
#include "engine/render/Screen.h"

#include <algorithm>
#include <utility>

namespace engine {

namespace {

using Contributor = std::pair<std::string, std::function<void(RenderFrame&)>>;

// Built on first use, so a contributor can be added even during static initialisation.
std::vector<Contributor>& Contributors() {
    static std::vector<Contributor> contributors;
    return contributors;
}

bool g_screenEnabled = true;

// By depth, equal depths in creation order; the list is refilled by the next call.
const std::vector<Camera*>& CamerasByDepth() {
    static std::vector<Camera*> cameras;
    cameras.clear();
    // upper_bound finds the place after cameras of equal depth, which keeps their order from
    // allCameras().
    for (Camera* camera : Camera::allCameras())
        cameras.insert(std::upper_bound(cameras.begin(), cameras.end(), camera,
                                        [](const Camera* a, const Camera* b) { return a->depth < b->depth; }),
                       camera);
    return cameras;
}

}  // namespace

const std::vector<MeshDraw>& SceneRenderer::CollectDraws() {
    static std::vector<MeshDraw> draws;
    draws.clear();
    for (const MeshRenderer* renderer : MeshRenderer::All()) {
        if (!renderer->mesh || !renderer->isActiveAndEnabled()) continue;
        // The draw holds a plain mesh pointer and shares no ownership, so the mesh must outlive
        // the use of the list.
        draws.push_back({renderer->mesh.get(), renderer->transform()->localToWorldMatrix(), renderer->color});
    }
    return draws;
}

const std::vector<RoomShape>& SceneRenderer::CollectRooms() {
    static std::vector<RoomShape> rooms;
    size_t count = 0;
    for (const Room* room : Room::All()) {
        if (!room->isActiveAndEnabled()) continue;
        // Slots are overwritten, not cleared, so that each shape's openings vector can reuse its
        // memory. The resize below drops slots left from a frame with more rooms.
        if (count == rooms.size()) rooms.emplace_back();
        rooms[count++] = room->shape;  // into the storage kept from the last frame
    }
    rooms.resize(count);
    return rooms;
}

DirectionalLight SceneRenderer::CollectLight() {
    for (const Light* light : Light::All())
        if (light->isActiveAndEnabled()) return light->ToDirectionalLight();
    return {};
}

const RenderFrame& SceneRenderer::BuildFrame() {
    static RenderFrame frame;
    frame.width = Screen::width;
    frame.height = Screen::height;
    frame.light = CollectLight();
    const std::vector<MeshDraw>& draws = CollectDraws();
    const std::vector<RoomShape>& rooms = CollectRooms();
    size_t views = 0;
    for (const Camera* camera : CamerasByDepth()) {
        if (camera->targetTexture) continue;
        // Views are reused in the same way: a new one is added only when this frame has more
        // screen cameras than the last.
        if (views == frame.views.size()) frame.views.emplace_back();
        camera->FillView(draws, rooms, frame.views[views++]);
    }
    frame.views.resize(views);
    frame.ui.clear();
    // The loop walks the registry itself, so a contributor must not add or remove contributors
    // while it runs.
    for (const Contributor& contributor : Contributors()) contributor.second(frame);
    return frame;
}

void SceneRenderer::Render() {
    RenderBackend* backend = RenderBackend::Current();
    static View textureView;  // kept, as the frame is, for its draw list's storage
    const std::vector<MeshDraw>* draws = nullptr;
    const std::vector<RoomShape>* rooms = nullptr;
    for (const Camera* camera : CamerasByDepth()) {
        if (!camera->targetTexture) continue;
        // Collected at the first camera with a target and shared by the rest; without such a
        // camera this work is skipped.
        if (!draws) draws = &CollectDraws();
        if (!rooms) rooms = &CollectRooms();
        if (!camera->targetTexture->IsCreated()) camera->targetTexture->Create();
        camera->FillView(*draws, *rooms, textureView);
        backend->DrawToTexture(textureView, CollectLight());
    }
    // Must stay after the loop: BuildFrame refills the camera, draw and room lists that the loop
    // reads.
    if (g_screenEnabled) backend->DrawFrame(BuildFrame());
}

void SceneRenderer::SetScreenEnabled(bool enabled) { g_screenEnabled = enabled; }

void SceneRenderer::AddContributor(std::string name, std::function<void(RenderFrame&)> contribute) {
    for (Contributor& existing : Contributors()) {
        if (existing.first == name) {
            // Replacing in place keeps the contributor's position in the call order.
            existing.second = std::move(contribute);
            return;
        }
    }
    Contributors().emplace_back(std::move(name), std::move(contribute));
}

void SceneRenderer::RemoveContributor(const std::string& name) {
    std::erase_if(Contributors(), [&](const Contributor& c) { return c.first == name; });
}

}  // namespace engine
