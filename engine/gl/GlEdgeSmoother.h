// GlEdgeSmoother: smooths the stair-steps of a picture drawn without multisampling, in one pass over
// the screen: where the brightness changes sharply across a pixel, it blends along the edge's
// direction, and leaves flat areas alone. A software rasteriser pays a few milliseconds for it
// where 4x multisampling costs it half its frame.
#pragma once

#include "engine/gl/GlProgram.h"

#include <memory>
#include <string>

namespace engine {

class GlEdgeSmoother {
public:
    // Null with the compiler's log in error.
    static std::unique_ptr<GlEdgeSmoother> Create(std::string& error);
    ~GlEdgeSmoother();

    // Draws `picture` (a width x height texture) smoothed over the whole bound framebuffer.
    void Draw(GLuint picture, int width, int height);

private:
    GlEdgeSmoother() = default;
    std::unique_ptr<GlProgram> program_;
    GLuint emptyVertexArray_ = 0;  // the triangle covering the screen comes from the vertex index
    GLint pictureUniform_ = -1;
    GLint texelUniform_ = -1;
};

}  // namespace engine
