// GlRenderer: the OpenGL 3.3 core backend of windowed and offscreen runs. Each frame draws the
// views (into the screen or their target textures), then the UI, into a multisampled screen
// target that is resolved, copied to the surface's framebuffer and presented. The resolved copy
// stays until the next frame, so ReadScreen gives exactly what the player saw.
#pragma once

#include "engine/gl/GlRenderTarget.h"
#include "engine/gl/GlSceneDrawer.h"
#include "engine/gl/GlSurface.h"
#include "engine/gl/GlUiDrawer.h"
#include "engine/render/RenderBackend.h"

#include <memory>
#include <string>
#include <unordered_map>

namespace engine {

class RenderTexture;

class GlRenderer final : public RenderBackend {
public:
    // Needs the surface's context current on this thread. `samples` is the multisampling wanted
    // (1 for none), lowered to what the driver offers. Null with a reason when the context is
    // older than 3.3 or a shader fails.
    static std::unique_ptr<GlRenderer> Create(GlSurface& surface, std::string& error, int samples = 4);
    ~GlRenderer() override;

    void DrawFrame(const RenderFrame& frame) override;
    void DrawToTexture(const View& view, const DirectionalLight& light) override;
    void ReadTarget(const RenderTexture& target, std::vector<unsigned char>& out) override;
    bool ReadScreen(int& width, int& height, std::vector<unsigned char>& out) override;

    int samples() const { return samples_; }
    // The driver's own name, e.g. "llvmpipe (LLVM 15.0.6, 256 bits)", for the log.
    const std::string& driverName() const { return driverName_; }
    size_t cachedMeshCount() const { return scene_->meshes().size(); }

private:
    struct TargetHandle;
    GlRenderer(GlSurface& surface, int samples) : surface_(surface), samples_(samples) {}
    GlRenderTarget* TargetFor(RenderTexture& texture);
    void DrawView(const View& view, const DirectionalLight& light, GlRenderTarget& target);
    void PresentScreen();

    GlSurface& surface_;
    int samples_;
    std::string driverName_;
    std::unique_ptr<GlSceneDrawer> scene_;
    std::unique_ptr<GlUiDrawer> ui_;
    std::unique_ptr<GlRenderTarget> screen_;
    bool screenDrawn_ = false;
    uint64_t frame_ = 0;
    // Render textures' GPU targets by texture id, to tell our handles from stale ones and to
    // free them while the context still exists when the renderer goes first.
    std::unordered_map<uint64_t, std::weak_ptr<TargetHandle>> targets_;
};

}  // namespace engine
