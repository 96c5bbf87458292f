// GlRenderer: the OpenGL backend of windowed and offscreen runs, on an OpenGL 3.3 core or an
// OpenGL ES 3.0 context alike. Each frame draws the views (into the screen or their target
// textures), then the UI. A window's back buffer is gone after the swap, so there the frame is
// drawn into a multisampled screen target, resolved, copied to the window and presented, and the
// resolved copy stays for ReadScreen. An offscreen surface
// keeps its picture, so frames of its size are drawn straight into it (multisampled by the
// surface itself) and read back from it. Either way ReadScreen gives exactly what was shown.
// At most one frame is in flight: each frame, its drawing issued, waits for the one before it to
// finish before it is presented, since an offscreen surface never blocks on a swap and the driver
// would otherwise queue frames (and their memory) without end. Waiting only then lets the driver
// finish the last frame while the game issues the next.
#pragma once

#include "engine/gl/GlFrameStats.h"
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
    // (1 for none), lowered to what the driver offers; kSamplesForDriver picks it by the driver:
    // none on a software rasteriser, which pays half its frame for it, 4 on a GPU. Null with a
    // reason when the context is older than OpenGL 3.3 or OpenGL ES 3.0, or a shader fails.
    static constexpr int kSamplesForDriver = 0;
    static std::unique_ptr<GlRenderer> Create(GlSurface& surface, std::string& error, int samples = 4);
    // What kSamplesForDriver gives on the driver of this name.
    static int SamplesForDriver(const std::string& driverName);
    ~GlRenderer() override;

    void DrawFrame(const RenderFrame& frame) override;
    void DrawToTexture(const View& view, const DirectionalLight& light) override;
    void ReadTarget(const RenderTexture& target, std::vector<unsigned char>& out) override;
    bool ReadScreen(int& width, int& height, std::vector<unsigned char>& out) override;

    // Multisampling of the screen as last drawn; render textures get the samples asked for at
    // Create, within the driver's limit.
    int samples() const { return direct_ ? surfaceSamples_ : samples_; }
    // The driver's own name, e.g. "llvmpipe (LLVM 15.0.6, 256 bits)", for the log.
    const std::string& driverName() const { return driverName_; }
    // The context's own version, e.g. "OpenGL ES 3.2 Mesa 22.3.6", for the log.
    const std::string& versionName() const { return versionName_; }
    // True on an OpenGL ES context.
    bool es() const { return gl.es; }
    const GlFrameStats& lastFrameStats() const { return stats_; }

private:
    struct TargetHandle;
    GlRenderer(GlSurface& surface, int samples) : surface_(surface), samples_(samples) {}
    GlRenderTarget* TargetFor(RenderTexture& texture);
    void BindScreen(int width, int height);
    void CopyScreenToSurface();
    void WaitForPreviousFrame();

    GlSurface& surface_;
    int samples_;
    std::string driverName_;
    std::string versionName_;
    std::unique_ptr<GlSceneDrawer> scene_;
    std::unique_ptr<GlUiDrawer> ui_;
    std::unique_ptr<GlRenderTarget> screen_;  // unused while drawing straight to the surface
    bool direct_ = false;
    int surfaceSamples_ = 1;
    glm::ivec2 screenSize_{0};
    bool screenDrawn_ = false;
    uint64_t frame_ = 0;
    GLsync previousFrameDone_ = nullptr;
    GlFrameStats stats_;
    // Render textures' GPU targets by texture id, to tell our handles from stale ones and to
    // free them while the context still exists when the renderer goes first.
    std::unordered_map<uint64_t, std::weak_ptr<TargetHandle>> targets_;
};

}  // namespace engine
