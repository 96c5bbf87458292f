/*
 * Turns a list of camera views plus a UI layer into finished pictures on a surface or in textures,
 * and hands the pixels back on request. DrawFrame first settles whether the surface can be drawn
 * into directly; that choice, kept in direct_, steers binding, copying and reading until the next
 * DrawFrame. Views go to the scene drawer in list order, the UI follows, then comes presenting.
 * Textures get their GPU storage on first use, shared by DrawFrame, DrawToTexture and ReadTarget.
 * The surface is held by reference, so it must outlive the renderer.
 */
#include "engine/gl/GlRenderer.h"

#include "engine/core/Debug.h"
#include "engine/render/RenderTexture.h"

#include <algorithm>

namespace engine {

namespace {
constexpr uint64_t kTrimEveryFrames = 300;
constexpr uint64_t kIdleFramesBeforeFree = 600;
// A frame that takes longer than this is given up on waiting for, so a stuck driver slows the
// game down instead of stopping it.
constexpr GLuint64 kFrameWaitNanoseconds = 2'000'000'000;
}  // namespace

// The texture holds this through its backendHandle and targets_ only watches it weakly, so
// dropping the texture frees the storage. A handle can outlive the renderer, with target then
// null.
struct GlRenderer::TargetHandle {
    std::unique_ptr<GlRenderTarget> target;
};

std::unique_ptr<GlRenderer> GlRenderer::Create(GlSurface& surface, std::string& error, int samples) {
    if (!gl.Load(error)) return nullptr;
    GLint major = 0, minor = 0;
    gl.GetIntegerv(GL_MAJOR_VERSION, &major);
    gl.GetIntegerv(GL_MINOR_VERSION, &minor);
    const int needed = gl.es ? 30 : 33;
    // Major and minor fold into one number: 3.2 gives 32 and fails the desktop minimum of 33,
    // while ES 3.0 gives 30 and passes.
    if (major * 10 + minor < needed) {
        error = std::string(gl.es ? "OpenGL ES 3.0" : "OpenGL 3.3") + " is needed, the driver offers " +
                std::to_string(major) + "." + std::to_string(minor);
        return nullptr;
    }
    GLint maxSamples = 1;
    gl.GetIntegerv(GL_MAX_SAMPLES, &maxSamples);
    GLint surfaceSamples = 0;
    // GL_SAMPLES describes the bound framebuffer, so the surface's own must be bound before the
    // query.
    gl.BindFramebuffer(GL_FRAMEBUFFER, 0);
    gl.GetIntegerv(GL_SAMPLES, &surfaceSamples);
    const auto* name = reinterpret_cast<const char*>(gl.GetString(GL_RENDERER));
    const std::string driverName = name ? name : "unknown";
    // Must come before the clamp below, which would turn the request value 0 into 1. The inner max
    // keeps the clamp's upper bound from falling under its lower one.
    if (samples == kSamplesForDriver) samples = SamplesForDriver(driverName);
    std::unique_ptr<GlRenderer> renderer(new GlRenderer(surface, std::clamp(samples, 1, std::max(1, maxSamples))));
    renderer->driverName_ = driverName;
    const auto* version = reinterpret_cast<const char*>(gl.GetString(GL_VERSION));
    renderer->versionName_ = version ? version : "unknown";
    // A surface without multisampling reports 0; raising it to 1 makes it comparable with
    // samples_, where 1 means none.
    renderer->surfaceSamples_ = std::max(1, surfaceSamples);
    renderer->scene_ = GlSceneDrawer::Create(error);
    if (!renderer->scene_) return nullptr;
    renderer->ui_ = GlUiDrawer::Create(error);
    if (!renderer->ui_) return nullptr;
    return renderer;
}

// Looks for a case-sensitive substring, so "llvmpipe (LLVM 15.0.6, 256 bits)" gives 1. An
// unmatched name, "unknown" included, gives 4.
int GlRenderer::SamplesForDriver(const std::string& driverName) {
    for (const char* software : {"llvmpipe", "softpipe", "swrast", "Software Rasterizer", "SwiftShader"})
        if (driverName.find(software) != std::string::npos) return 1;
    return 4;
}

// The context must still be current here and while the members are destroyed afterwards. Textures
// may keep their handles alive, so the storage inside is released explicitly.
GlRenderer::~GlRenderer() {
    if (previousFrameDone_) gl.DeleteSync(previousFrameDone_);
    for (auto& [id, weak] : targets_)
        if (auto handle = weak.lock()) handle->target.reset();
}

// Reuses storage only if the handle recorded under the id is the one the texture holds now and
// still has a target; otherwise it builds new storage. An incomplete target is logged once, then
// cached and returned like any other. The texture's handle owns the result.
GlRenderTarget* GlRenderer::TargetFor(RenderTexture& texture) {
    if (!texture.IsCreated()) texture.Create();
    auto known = targets_.find(texture.id());
    if (known != targets_.end()) {
        auto handle = known->second.lock();
        if (handle && handle.get() == texture.backendHandle.get() && handle->target) return handle->target.get();
    }
    auto handle = std::make_shared<TargetHandle>();
    handle->target = std::make_unique<GlRenderTarget>(texture.width(), texture.height(), samples_);
    if (!handle->target->complete())
        Debug::LogError("render: the GPU refused a " + std::to_string(texture.width()) + "x" +
                        std::to_string(texture.height()) + " render target");
    targets_[texture.id()] = handle;
    texture.backendHandle = handle;
    // Drops entries whose textures are gone. The new entry stays, since its handle is still held
    // here.
    for (auto it = targets_.begin(); it != targets_.end();) it = it->second.expired() ? targets_.erase(it) : ++it;
    return handle->target.get();
}

void GlRenderer::BindScreen(int width, int height) {
    if (direct_) {
        gl.BindFramebuffer(GL_FRAMEBUFFER, 0);
        gl.Viewport(0, 0, width, height);
    } else {
        screen_->BindForDrawing();
    }
}

// The fence is deleted whether the wait succeeded or timed out, so a timeout lets the frame carry
// on.
void GlRenderer::WaitForPreviousFrame() {
    if (!previousFrameDone_) return;
    gl.ClientWaitSync(previousFrameDone_, GL_SYNC_FLUSH_COMMANDS_BIT, kFrameWaitNanoseconds);
    gl.DeleteSync(previousFrameDone_);
    previousFrameDone_ = nullptr;
}

void GlRenderer::DrawFrame(const RenderFrame& frame) {
    ++frame_;
    stats_ = {};
    const int width = std::max(1, frame.width);
    const int height = std::max(1, frame.height);
    // With samples_ at 4, a matching surface that keeps its picture is used directly if it has 4
    // samples, but one with 1 sample needs the separate screen target.
    direct_ = surface_.keepsPictureAfterPresent() && surface_.DrawableSize() == glm::ivec2(width, height) &&
              surfaceSamples_ >= samples_;
    if (direct_) {
        screen_.reset();
    } else if (!screen_ || screen_->width() != width || screen_->height() != height) {
        screen_ = std::make_unique<GlRenderTarget>(width, height, samples_);
    }

    // Parts of the screen no camera covers show black, not last frame's leftovers; a camera that
    // covers it all clears it itself.
    BindScreen(width, height);
    // Only a single view with exactly the full viewport counts. Two half-width views side by side
    // still get the clear, and views into textures are ignored.
    const bool covered = std::any_of(frame.views.begin(), frame.views.end(), [](const View& view) {
        return !view.target && view.viewport == glm::vec4(0.0f, 0.0f, 1.0f, 1.0f);
    });
    if (!covered) {
        gl.ClearColor(0, 0, 0, 1);
        // Clearing depth obeys the depth mask, so writing must be on first.
        gl.DepthMask(GL_TRUE);
        gl.Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }
    for (const View& view : frame.views) {
        if (view.target) {
            GlRenderTarget* target = TargetFor(*view.target);
            target->BindForDrawing();
            scene_->Draw(view, frame.light, target->width(), target->height(), frame_, stats_);
            target->Resolve();
        } else {
            // An earlier view may have left its texture's framebuffer bound, hence binding again
            // for each screen view and once more before the UI.
            BindScreen(width, height);
            scene_->Draw(view, frame.light, width, height, frame_, stats_);
        }
    }
    BindScreen(width, height);
    ui_->Draw(frame.ui, width, height, frame_, stats_);
    if (!direct_) CopyScreenToSurface();
    // The order matters: this waits on the previous frame's fence, and the new fence goes in after
    // presenting, for the next frame to wait on.
    WaitForPreviousFrame();
    surface_.Present();
    previousFrameDone_ = gl.FenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
    screenSize_ = {width, height};
    screenDrawn_ = true;

    // DrawToTexture advances frame_ too, so trimming runs when a multiple of 300 falls on a
    // DrawFrame.
    if (frame_ % kTrimEveryFrames == 0) {
        scene_->meshes().Trim(frame_, kIdleFramesBeforeFree);
        ui_->textures().Trim(frame_, kIdleFramesBeforeFree);
    }
}

// Resolving first gives the blit a single-sampled source, which can be stretched: a 1280x720
// screen fills a 1920x1080 surface with linear filtering, while equal sizes copy pixel for pixel.
void GlRenderer::CopyScreenToSurface() {
    screen_->Resolve();
    const glm::ivec2 size = surface_.DrawableSize();
    gl.BindFramebuffer(GL_READ_FRAMEBUFFER, screen_->resolvedFramebuffer());
    gl.BindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    const bool sameSize = size.x == screen_->width() && size.y == screen_->height();
    gl.BlitFramebuffer(0, 0, screen_->width(), screen_->height(), 0, 0, size.x, size.y, GL_COLOR_BUFFER_BIT,
                       sameSize ? GL_NEAREST : GL_LINEAR);
    gl.BindFramebuffer(GL_FRAMEBUFFER, 0);
}

void GlRenderer::DrawToTexture(const View& view, const DirectionalLight& light) {
    if (!view.target) {
        Debug::LogWarning("render: DrawToTexture was given a view without a target texture");
        return;
    }
    ++frame_;
    GlRenderTarget* target = TargetFor(*view.target);
    target->BindForDrawing();
    // Costs go to a throwaway, so lastFrameStats keeps describing the last DrawFrame.
    GlFrameStats ignored;
    scene_->Draw(view, light, target->width(), target->height(), frame_, ignored);
    target->Resolve();
    gl.BindFramebuffer(GL_FRAMEBUFFER, 0);
}

// Applies the same handle check as TargetFor but never creates storage.
void GlRenderer::ReadTarget(const RenderTexture& target, std::vector<unsigned char>& out) {
    auto known = targets_.find(target.id());
    if (known != targets_.end()) {
        auto handle = known->second.lock();
        if (handle && handle.get() == target.backendHandle.get() && handle->target) {
            handle->target->Read(out);
            return;
        }
    }
    // Never drawn into: what a fresh target holds, opaque black.
    out.assign(static_cast<size_t>(target.width()) * static_cast<size_t>(target.height()) * 4, 0);
    // Alpha is every fourth byte starting at 3; a 2x1 texture has it at 3 and 7.
    for (size_t i = 3; i < out.size(); i += 4) out[i] = 255;
}

// Before the first DrawFrame it returns false with out emptied and width and height untouched.
bool GlRenderer::ReadScreen(int& width, int& height, std::vector<unsigned char>& out) {
    if (!screenDrawn_) {
        out.clear();
        return false;
    }
    width = screenSize_.x;
    height = screenSize_.y;
    if (!direct_) {
        screen_->Read(out);
        return true;
    }
    // Reading a multisampled surface settles its samples on the way out.
    out.resize(static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
    gl.BindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    // The back buffer still holds the frame here because direct_ requires a surface that keeps its
    // picture after presenting.
    gl.ReadBuffer(GL_BACK);
    gl.PixelStorei(GL_PACK_ALIGNMENT, 1);
    gl.ReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, out.data());
    return true;
}

}  // namespace engine
