// GlRenderTarget: a framebuffer the renderer draws into, with colour and depth. With multisampling
// it draws into multisampled storage and Resolve() settles the samples into a plain RGBA8 texture,
// which is what reads and copies use. The screen is one of these too, so the last frame stays
// readable for screenshots after it has been presented.
#pragma once

#include "engine/gl/GlFunctions.h"

#include <vector>

namespace engine {

class GlRenderTarget {
public:
    GlRenderTarget(int width, int height, int samples);
    ~GlRenderTarget();
    GlRenderTarget(const GlRenderTarget&) = delete;
    GlRenderTarget& operator=(const GlRenderTarget&) = delete;

    bool complete() const { return complete_; }
    int width() const { return width_; }
    int height() const { return height_; }

    void BindForDrawing() const;
    // Settles the samples drawn since the last call into the readable texture.
    void Resolve() const;
    // RGBA8, bottom row first, of the resolved picture.
    void Read(std::vector<unsigned char>& out) const;
    GLuint resolvedFramebuffer() const { return resolveFramebuffer_; }

private:
    int width_;
    int height_;
    int samples_;
    bool complete_ = false;
    GLuint drawFramebuffer_ = 0;  // the multisampled one, or the resolve one without multisampling
    GLuint colorSamples_ = 0;
    GLuint depthBuffer_ = 0;
    GLuint resolveFramebuffer_ = 0;
    GLuint resolvedTexture_ = 0;
};

}  // namespace engine
