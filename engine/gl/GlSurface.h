// GlSurface: what the OpenGL renderer needs from whatever holds its context (the SDL window, or
// the offscreen surface): where the default framebuffer is, how big, and how to show it.
#pragma once

#include <glm/vec2.hpp>

namespace engine {

class GlSurface {
public:
    virtual ~GlSurface() = default;
    virtual glm::ivec2 DrawableSize() const = 0;  // pixels of the default framebuffer
    virtual void Present() = 0;                   // swaps the finished frame onto the screen
    // True when the default framebuffer still holds the frame after Present (an offscreen
    // pbuffer has nothing to swap with): the renderer then draws straight into it and reads
    // screenshots back from it, saving a copy of every frame.
    virtual bool keepsPictureAfterPresent() const = 0;
};

}  // namespace engine
