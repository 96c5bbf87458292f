#include "engine/render/SceneRenderer.h"

#include "engine/core/Runtime.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Screen.h"

#include <algorithm>
#include <utility>

namespace engine {

namespace {

using Contributor = std::pair<std::string, std::function<void(RenderFrame&)>>;

std::vector<Contributor>& Contributors() {
    static std::vector<Contributor> contributors;
    return contributors;
}

bool g_screenEnabled = true;

// By depth, equal depths in creation order; the list is refilled by the next call.
const std::vector<Camera*>& CamerasByDepth() {
    static std::vector<Camera*> cameras;
    cameras.clear();
    for (Camera* camera : Camera::allCameras())
        cameras.insert(std::upper_bound(cameras.begin(), cameras.end(), camera,
                                        [](const Camera* a, const Camera* b) { return a->depth < b->depth; }),
                       camera);
    return cameras;
}

}  // namespace

std::vector<MeshDraw> SceneRenderer::CollectDraws() {
    std::vector<MeshDraw> draws;
    for (const MeshRenderer* renderer : MeshRenderer::All()) {
        if (!renderer->mesh || !renderer->isActiveAndEnabled()) continue;
        draws.push_back({renderer->mesh.get(), renderer->transform()->localToWorldMatrix(), renderer->color});
    }
    return draws;
}

DirectionalLight SceneRenderer::CollectLight() {
    for (const Light* light : Light::All())
        if (light->isActiveAndEnabled()) return light->ToDirectionalLight();
    return {};
}

RenderFrame SceneRenderer::BuildFrame() {
    RenderFrame frame;
    frame.width = Screen::width;
    frame.height = Screen::height;
    frame.light = CollectLight();
    const std::vector<MeshDraw> draws = CollectDraws();
    for (const Camera* camera : CamerasByDepth())
        if (!camera->targetTexture) frame.views.push_back(camera->BuildView(draws));
    for (const Contributor& contributor : Contributors()) contributor.second(frame);
    return frame;
}

void SceneRenderer::Render() {
    RenderBackend* backend = RenderBackend::Current();
    std::vector<MeshDraw> draws;
    bool collected = false;
    for (const Camera* camera : CamerasByDepth()) {
        if (!camera->targetTexture) continue;
        if (!collected) {
            draws = CollectDraws();
            collected = true;
        }
        if (!camera->targetTexture->IsCreated()) camera->targetTexture->Create();
        backend->DrawToTexture(camera->BuildView(draws), CollectLight());
    }
    if (g_screenEnabled) backend->DrawFrame(BuildFrame());
}

void SceneRenderer::SetScreenEnabled(bool enabled) { g_screenEnabled = enabled; }

void SceneRenderer::AddContributor(std::string name, std::function<void(RenderFrame&)> contribute) {
    for (Contributor& existing : Contributors()) {
        if (existing.first == name) {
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
