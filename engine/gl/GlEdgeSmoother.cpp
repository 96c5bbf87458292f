/*
 * Builds one shader program and runs it over a full-screen triangle to soften the edges in a
 * finished picture. Create compiles the program and keeps its uniform locations; Draw then sets
 * the state the pass needs and issues a single draw of three vertices. Draw uses the program
 * without checking it, so Create hands out an instance only when the build succeeded. The target
 * framebuffer has to be bound before Draw, which sets the viewport but binds no framebuffer.
 */
#include "engine/gl/GlEdgeSmoother.h"

namespace engine {

namespace {

// Vertex indices 0, 1 and 2 give the corners (0,0), (2,0) and (0,2), which land at (-1,-1), (3,-1)
// and (-1,3). That one triangle covers the whole clip square, with vUv running from 0 to 1 across
// the visible part.
const char* kVertex = R"(out vec2 vUv;
void main() {
    vec2 corner = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
    vUv = corner;
    gl_Position = vec4(corner * 2.0 - 1.0, 0.0, 1.0);
}
)";

// The brightness of the four diagonal neighbours gives the edge's direction; two and then four
// samples along it make the blend, and the wider one is kept unless it reaches past the brightness
// seen round the pixel (it then crossed another edge).
const char* kFragment = R"(in vec2 vUv;
uniform sampler2D uPicture;
uniform vec2 uTexel;
out vec4 fragColor;
float Luma(vec3 c) { return dot(c, vec3(0.299, 0.587, 0.114)); }
vec3 At(vec2 uv) { return texture(uPicture, uv).rgb; }
void main() {
    vec3 centre = At(vUv);
    float lc = Luma(centre);
    float lnw = Luma(At(vUv + vec2(-uTexel.x, uTexel.y)));
    float lne = Luma(At(vUv + uTexel));
    float lsw = Luma(At(vUv - uTexel));
    float lse = Luma(At(vUv + vec2(uTexel.x, -uTexel.y)));
    float lowest = min(lc, min(min(lnw, lne), min(lsw, lse)));
    float highest = max(lc, max(max(lnw, lne), max(lsw, lse)));
    if (highest - lowest < max(0.04, highest * 0.125)) {
        fragColor = vec4(centre, 1.0);
        return;
    }
    vec2 along = vec2(-((lnw + lne) - (lsw + lse)), (lnw + lsw) - (lne + lse));
    float reduce = max((lnw + lne + lsw + lse) * 0.03125, 1.0 / 128.0);
    float scale = 1.0 / (min(abs(along.x), abs(along.y)) + reduce);
    along = clamp(along * scale, vec2(-8.0), vec2(8.0)) * uTexel;
    vec3 near = 0.5 * (At(vUv - along * (1.0 / 6.0)) + At(vUv + along * (1.0 / 6.0)));
    vec3 wide = 0.5 * near + 0.25 * (At(vUv - along * 0.5) + At(vUv + along * 0.5));
    float lw = Luma(wide);
    fragColor = vec4(lw < lowest || lw > highest ? near : wide, 1.0);
}
)";

}  // namespace

std::unique_ptr<GlEdgeSmoother> GlEdgeSmoother::Create(std::string& error) {
    std::unique_ptr<GlEdgeSmoother> smoother(new GlEdgeSmoother());
    smoother->program_ = GlProgram::Build(kVertex, kFragment, error);
    // The half-made smoother is destroyed on this return; its vertex array is still 0, a name GL
    // ignores on deletion.
    if (!smoother->program_) return nullptr;
    smoother->pictureUniform_ = smoother->program_->Uniform("uPicture");
    smoother->texelUniform_ = smoother->program_->Uniform("uTexel");
    // A core profile refuses to draw with no vertex array bound, even when the shader reads no
    // attributes.
    gl.GenVertexArrays(1, &smoother->emptyVertexArray_);
    return smoother;
}

GlEdgeSmoother::~GlEdgeSmoother() { gl.DeleteVertexArrays(1, &emptyVertexArray_); }

void GlEdgeSmoother::Draw(GLuint picture, int width, int height) {
    gl.Viewport(0, 0, width, height);
    // Any of these four left on by earlier drawing could drop or mix pixels of the triangle. They
    // stay off afterwards, so later passes must enable what they need.
    gl.Disable(GL_DEPTH_TEST);
    gl.Disable(GL_BLEND);
    gl.Disable(GL_CULL_FACE);
    gl.Disable(GL_SCISSOR_TEST);
    program_->Use();
    gl.ActiveTexture(GL_TEXTURE0);
    gl.BindTexture(GL_TEXTURE_2D, picture);
    gl.Uniform1i(pictureUniform_, 0);
    gl.Uniform2f(texelUniform_, 1.0f / static_cast<float>(width), 1.0f / static_cast<float>(height));
    gl.BindVertexArray(emptyVertexArray_);
    gl.DrawArrays(GL_TRIANGLES, 0, 3);
    gl.BindVertexArray(0);
}

}  // namespace engine
