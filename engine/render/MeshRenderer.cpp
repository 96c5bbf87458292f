#include "engine/render/MeshRenderer.h"

namespace engine {

namespace {

std::vector<MeshRenderer*>& Registry() {
    // Never destroyed: objects ending at exit still unregister from it.
    static auto* renderers = new std::vector<MeshRenderer*>();
    return *renderers;
}

}  // namespace

MeshRenderer::MeshRenderer() { Registry().push_back(this); }

MeshRenderer::MeshRenderer(std::shared_ptr<const Mesh> mesh_, const glm::vec4& color_)
    : mesh(std::move(mesh_)), color(color_) {
    Registry().push_back(this);
}

MeshRenderer::~MeshRenderer() { std::erase(Registry(), this); }

const std::vector<MeshRenderer*>& MeshRenderer::All() { return Registry(); }

}  // namespace engine
