/*
 * Sets up an off-screen framebuffer whose picture ends up in a texture, with or without
 * multisampling. With several samples, drawing goes to a second framebuffer made of renderbuffers,
 * and Resolve copies its colour into the texture. With one sample both handles name the same
 * framebuffer, and Resolve returns at once. The order is BindForDrawing, the draw calls, Resolve,
 * and then sampling the texture or calling Read.
 */
#include "engine/gl/GlRenderTarget.h"

namespace engine {

namespace {

GLuint MakeRenderbuffer(GLenum format, int width, int height, int samples) {
    GLuint buffer = 0;
    gl.GenRenderbuffers(1, &buffer);
    gl.BindRenderbuffer(GL_RENDERBUFFER, buffer);
    if (samples > 1) gl.RenderbufferStorageMultisample(GL_RENDERBUFFER, samples, format, width, height);
    else gl.RenderbufferStorage(GL_RENDERBUFFER, format, width, height);
    gl.BindRenderbuffer(GL_RENDERBUFFER, 0);
    return buffer;
}

}  // namespace

GlRenderTarget::GlRenderTarget(int width, int height, int samples)
    : width_(width), height_(height), samples_(samples > 1 ? samples : 1) {
    gl.GenTextures(1, &resolvedTexture_);
    gl.BindTexture(GL_TEXTURE_2D, resolvedTexture_);
    // The null pointer reserves storage without filling it, so the contents are undefined until
    // something is drawn or resolved into it.
    gl.TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    gl.BindTexture(GL_TEXTURE_2D, 0);

    gl.GenFramebuffers(1, &resolveFramebuffer_);
    gl.BindFramebuffer(GL_FRAMEBUFFER, resolveFramebuffer_);
    gl.FramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, resolvedTexture_, 0);
    // This covers the colour texture alone; the later check adds the depth buffer, and both must
    // pass.
    complete_ = gl.CheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;

    // Depth and colour need equal sample counts, or the framebuffer is incomplete.
    depthBuffer_ = MakeRenderbuffer(GL_DEPTH_COMPONENT24, width, height, samples_);
    if (samples_ > 1) {
        colorSamples_ = MakeRenderbuffer(GL_RGBA8, width, height, samples_);
        gl.GenFramebuffers(1, &drawFramebuffer_);
        gl.BindFramebuffer(GL_FRAMEBUFFER, drawFramebuffer_);
        gl.FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colorSamples_);
    } else {
        drawFramebuffer_ = resolveFramebuffer_;
    }
    // Both branches leave drawFramebuffer_ bound, so the depth buffer lands on the one that is
    // drawn to.
    gl.FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depthBuffer_);
    complete_ = complete_ && gl.CheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    gl.BindFramebuffer(GL_FRAMEBUFFER, 0);
}

GlRenderTarget::~GlRenderTarget() {
    // A shared handle is deleted once, by the next line.
    if (drawFramebuffer_ != resolveFramebuffer_) gl.DeleteFramebuffers(1, &drawFramebuffer_);
    gl.DeleteFramebuffers(1, &resolveFramebuffer_);
    gl.DeleteRenderbuffers(1, &depthBuffer_);
    if (colorSamples_) gl.DeleteRenderbuffers(1, &colorSamples_);
    gl.DeleteTextures(1, &resolvedTexture_);
}

void GlRenderTarget::BindForDrawing() const {
    gl.BindFramebuffer(GL_FRAMEBUFFER, drawFramebuffer_);
    gl.Viewport(0, 0, width_, height_);
}

void GlRenderTarget::Resolve() const {
    if (drawFramebuffer_ == resolveFramebuffer_) return;
    gl.BindFramebuffer(GL_READ_FRAMEBUFFER, drawFramebuffer_);
    gl.BindFramebuffer(GL_DRAW_FRAMEBUFFER, resolveFramebuffer_);
    // A multisampled source needs matching rectangle sizes, so this cannot scale. Depth is not
    // copied.
    gl.BlitFramebuffer(0, 0, width_, height_, 0, 0, width_, height_, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    gl.BindFramebuffer(GL_FRAMEBUFFER, 0);
}

void GlRenderTarget::Read(std::vector<unsigned char>& out) const {
    // Four bytes per pixel: 640 x 480 takes 1,228,800. Widening before multiplying avoids int
    // overflow.
    out.resize(static_cast<size_t>(width_) * static_cast<size_t>(height_) * 4);
    // Reads the resolved picture, so multisampled drawing shows up here only after Resolve. GL
    // returns the bottom row first.
    gl.BindFramebuffer(GL_READ_FRAMEBUFFER, resolveFramebuffer_);
    gl.PixelStorei(GL_PACK_ALIGNMENT, 1);
    gl.ReadPixels(0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE, out.data());
    gl.BindFramebuffer(GL_READ_FRAMEBUFFER, 0);
}

}  // namespace engine
