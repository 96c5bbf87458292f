#include "engine/gl/GlSceneDrawer.h"

#include "engine/render/Mesh.h"

#include <glm/gtc/matrix_access.hpp>
#include <glm/gtc/type_ptr.hpp>

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {

namespace {

// The view ray's ends are linear across the screen before the divide by w, so the vertices
// work them out and each pixel only divides and normalises.
const char* kSkyVertex = R"(uniform mat4 uInverseViewProjection;
out vec4 vNear;
out vec4 vFar;
out float vScreenY;
void main() {
    vec2 corner = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
    vec2 screen = corner * 2.0 - 1.0;
    vNear = uInverseViewProjection * vec4(screen, -1.0, 1.0);
    vFar = uInverseViewProjection * vec4(screen, 1.0, 1.0);
    vScreenY = screen.y;
    gl_Position = vec4(screen, 1.0, 1.0);  // on the far plane: only where no mesh was drawn
}
)";

// The gradient follows the viewing direction's height, so it stays put on the horizon when the
// camera tilts; orthographic cameras have one direction and get a plain top-to-bottom blend.
const char* kSkyFragment = R"(in vec4 vNear;
in vec4 vFar;
in float vScreenY;
uniform vec4 uTop;
uniform vec4 uHorizon;
uniform bool uOrthographic;
out vec4 fragColor;
void main() {
    float height;
    if (uOrthographic) {
        height = vScreenY * 0.5 + 0.5;
    } else {
        vec3 direction = normalize(vFar.xyz / vFar.w - vNear.xyz / vNear.w);
        height = direction.y / 0.6;
    }
    float t = clamp(height, 0.0, 1.0);
    t = t * (2.0 - t);
    vec3 below = uHorizon.rgb * mix(1.0, 0.88, clamp(-height * 2.0, 0.0, 1.0));
    vec3 color = height < 0.0 ? below : mix(uHorizon.rgb, uTop.rgb, t);
    fragColor = vec4(color, 1.0);
}
)";

// Lit per vertex: Lambert with a soft sky-to-ground ambient, a small highlight and a faint rim,
// enough shape to read flat-coloured primitives as solid things. On the flat walls and floors that
// fill most of the screen a directional light is the same at every pixel, and round things carry
// as many vertices as their size on screen asks for, so the pixels only blend what the corners
// worked out: a software rasteriser spends most of its frame shading pixels.
const char* kLitVertex = R"(layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
uniform mat4 uViewProjection;
uniform mat4 uModel;
uniform mat3 uNormalMatrix;
uniform vec4 uColor;
uniform vec3 uLightDirection;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform vec3 uCameraPosition;
out vec3 vColor;
void main() {
    vec4 world = uModel * vec4(aPosition, 1.0);
    vec3 normal = normalize(uNormalMatrix * aNormal);
    vec3 toLight = -uLightDirection;
    vec3 toEye = normalize(uCameraPosition - world.xyz);
    float diffuse = max(dot(normal, toLight), 0.0);
    vec3 halfway = normalize(toLight + toEye);
    // The highlight's power 48 by squaring: a software rasteriser's pow is a log and an exp.
    float h = max(dot(normal, halfway), 0.0);
    float h6 = h * h * h;
    h6 *= h6;
    float h24 = h6 * h6;
    h24 *= h24;
    float specular = diffuse > 0.0 ? h24 * h24 * 0.2 : 0.0;
    float edge = 1.0 - max(dot(normal, toEye), 0.0);
    float rim = edge * edge * edge * 0.12;
    float hemisphere = 0.8 + 0.2 * normal.y;
    vColor = uColor.rgb * (uAmbient * hemisphere + uLightColor * diffuse) + uLightColor * specular + uAmbient * rim;
    gl_Position = uViewProjection * world;
}
)";

const char* kLitFragment = R"(in vec3 vColor;
uniform vec4 uColor;
out vec4 fragColor;
void main() {
    fragColor = vec4(vColor, uColor.a);
}
)";

bool IsOrthographic(const glm::mat4& projection) {
    return projection[2][3] == 0.0f && projection[3][3] != 0.0f;
}

glm::mat3 NormalMatrix(const glm::mat4& model) {
    const glm::mat3 linear(model);
    const float determinant = glm::determinant(linear);
    if (std::abs(determinant) < 1e-12f) return linear;  // flattened to nothing: any normal will do
    return glm::transpose(glm::inverse(linear));
}

}  // namespace

std::unique_ptr<GlSceneDrawer> GlSceneDrawer::Create(std::string& error) {
    std::unique_ptr<GlSceneDrawer> drawer(new GlSceneDrawer());
    drawer->sky_ = GlProgram::Build(kSkyVertex, kSkyFragment, error);
    if (!drawer->sky_) return nullptr;
    drawer->lit_ = GlProgram::Build(kLitVertex, kLitFragment, error);
    if (!drawer->lit_) return nullptr;
    GlProgram& lit = *drawer->lit_;
    drawer->litUniforms_ = {lit.Uniform("uViewProjection"), lit.Uniform("uModel"), lit.Uniform("uNormalMatrix"),
                            lit.Uniform("uColor"), lit.Uniform("uLightDirection"), lit.Uniform("uLightColor"),
                            lit.Uniform("uAmbient"), lit.Uniform("uCameraPosition")};
    GlProgram& sky = *drawer->sky_;
    drawer->skyUniforms_ = {sky.Uniform("uInverseViewProjection"), sky.Uniform("uTop"), sky.Uniform("uHorizon"),
                            sky.Uniform("uOrthographic")};
    gl.GenVertexArrays(1, &drawer->emptyVertexArray_);
    return drawer;
}

GlSceneDrawer::~GlSceneDrawer() { gl.DeleteVertexArrays(1, &emptyVertexArray_); }

void GlSceneDrawer::Draw(const View& view, const DirectionalLight& light, int targetWidth, int targetHeight,
                         uint64_t frame, GlFrameStats& stats) {
    const int x = static_cast<int>(std::lround(view.viewport.x * static_cast<float>(targetWidth)));
    const int y = static_cast<int>(std::lround(view.viewport.y * static_cast<float>(targetHeight)));
    const int right = static_cast<int>(std::lround((view.viewport.x + view.viewport.z) * static_cast<float>(targetWidth)));
    const int top = static_cast<int>(std::lround((view.viewport.y + view.viewport.w) * static_cast<float>(targetHeight)));
    const int x0 = std::clamp(x, 0, targetWidth), y0 = std::clamp(y, 0, targetHeight);
    const int x1 = std::clamp(right, 0, targetWidth), y1 = std::clamp(top, 0, targetHeight);
    if (x1 <= x0 || y1 <= y0) return;

    // The viewport keeps the camera's own rectangle (even partly off the target); the scissor
    // keeps clears and the sky inside the part that is on it.
    gl.Viewport(x, y, right - x, top - y);
    gl.Enable(GL_SCISSOR_TEST);
    gl.Scissor(x0, y0, x1 - x0, y1 - y0);
    gl.DepthMask(GL_TRUE);
    if (view.clearSky) {
        gl.Clear(GL_DEPTH_BUFFER_BIT);
    } else {
        gl.ClearColor(view.clearColor.r, view.clearColor.g, view.clearColor.b, 1.0f);
        gl.Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }
    const glm::mat4 viewProjection = view.projection * view.view;
    const glm::vec3 eye = glm::vec3(glm::inverse(view.view)[3]);
    Gather(view, viewProjection, eye, static_cast<float>(top - y), stats);
    // Both passes share the lit program's view and light, which it keeps while the sky draws.
    if (!opaque_.empty() || !transparent_.empty()) SetViewAndLight(viewProjection, eye, light);
    // Opaque meshes first so the sky, drawn behind them, only shades the pixels they left.
    DrawMeshes(frame, opaque_, false, stats);
    if (view.clearSky) DrawSky(view, viewProjection, stats);
    DrawMeshes(frame, transparent_, true, stats);
    gl.Disable(GL_SCISSOR_TEST);
}

// A mesh is out of view when its bounds lie wholly behind one of the frustum's six planes, read off
// the rows of the view-projection (clip space runs -w..w on each axis): its sphere, or its box where
// that is the tighter. Conservative: a mesh whose bounds touch the view is drawn, so nothing goes
// missing at the screen's edges.
void GlSceneDrawer::Gather(const View& view, const glm::mat4& viewProjection, const glm::vec3& eye,
                           float viewportHeight, GlFrameStats& stats) {
    opaque_.clear();
    transparent_.clear();
    const glm::vec4 rowX = glm::row(viewProjection, 0), rowY = glm::row(viewProjection, 1);
    const glm::vec4 rowZ = glm::row(viewProjection, 2), rowW = glm::row(viewProjection, 3);
    glm::vec4 planes[] = {rowW + rowX, rowW - rowX, rowW + rowY, rowW - rowY, rowW + rowZ, rowW - rowZ};
    for (glm::vec4& plane : planes) {
        const float length = glm::length(glm::vec3(plane));
        if (length > 0.0f) plane /= length;
    }
    const bool orthographic = IsOrthographic(view.projection);
    // Walls hide by the lines of sight from one eye; an orthographic view has none.
    static const std::vector<RoomShape> kNoRooms;
    rooms_.Prepare(orthographic ? kNoRooms : view.rooms, eye);
    // Pixels one world unit spans at depth 1 (perspective) or anywhere (orthographic).
    const float pixelsPerUnit = std::abs(view.projection[1][1]) * viewportHeight * 0.5f;

    for (size_t order = 0; order < view.draws.size(); ++order) {
        const MeshDraw& draw = view.draws[order];
        if (!draw.mesh || draw.color.a <= 0.0f) continue;
        const glm::vec3 centre = glm::vec3(draw.model * glm::vec4(draw.mesh->boundsCentre(), 1.0f));
        const float scale = std::sqrt(std::max({glm::dot(draw.model[0], draw.model[0]),
                                                glm::dot(draw.model[1], draw.model[1]),
                                                glm::dot(draw.model[2], draw.model[2])}));
        const float radius = draw.mesh->boundsRadius() * scale;
        // The mesh's box, turned with it, inside an upright box of this half size.
        const glm::vec3 box = draw.mesh->boundsHalfSize();
        const glm::vec3 halfSize = glm::abs(glm::vec3(draw.model[0])) * box.x +
                                   glm::abs(glm::vec3(draw.model[1])) * box.y +
                                   glm::abs(glm::vec3(draw.model[2])) * box.z;
        bool outside = false;
        for (const glm::vec4& plane : planes) {
            const glm::vec3 normal(plane);
            const float extent = std::min(radius, glm::dot(glm::abs(normal), halfSize));
            outside = outside || glm::dot(normal, centre) + plane.w < -extent;
        }
        if (outside || rooms_.Hidden(centre, radius, halfSize)) {
            ++stats.meshesCulled;
            continue;
        }
        const float depth = (view.view * glm::vec4(centre, 1.0f)).z;
        // Up close (the camera inside the bounds) the finest level, so no facet shows.
        const float nearest = depth - radius;
        const float outlineScale = draw.mesh->OutlineScale(draw.model);
        const float onScreen = orthographic ? pixelsPerUnit * outlineScale
                               : nearest > 1e-3f ? pixelsPerUnit * outlineScale / nearest
                                                 : std::numeric_limits<float>::max();
        const Visible visible{&draw, &draw.mesh->DetailFor(onScreen), depth, order};
        (draw.color.a < 1.0f ? transparent_ : opaque_).push_back(visible);
    }
    // Ties keep the scene's order, so the picture never depends on the sort; std::sort needs no
    // buffer where std::stable_sort would take one every frame.
    std::sort(opaque_.begin(), opaque_.end(), [](const Visible& a, const Visible& b) {
        return a.depth != b.depth ? a.depth < b.depth : a.order < b.order;
    });
    std::sort(transparent_.begin(), transparent_.end(), [](const Visible& a, const Visible& b) {
        return a.depth != b.depth ? a.depth > b.depth : a.order < b.order;
    });
}

void GlSceneDrawer::DrawSky(const View& view, const glm::mat4& viewProjection, GlFrameStats& stats) {
    gl.Enable(GL_DEPTH_TEST);
    gl.DepthFunc(GL_LEQUAL);
    gl.DepthMask(GL_FALSE);
    gl.Disable(GL_BLEND);
    gl.Disable(GL_CULL_FACE);
    sky_->Use();
    const glm::mat4 inverse = glm::inverse(viewProjection);
    gl.UniformMatrix4fv(skyUniforms_.inverseViewProjection, 1, GL_FALSE, glm::value_ptr(inverse));
    gl.Uniform4fv(skyUniforms_.top, 1, glm::value_ptr(view.skyTop));
    gl.Uniform4fv(skyUniforms_.horizon, 1, glm::value_ptr(view.skyHorizon));
    gl.Uniform1i(skyUniforms_.orthographic, IsOrthographic(view.projection) ? 1 : 0);
    gl.BindVertexArray(emptyVertexArray_);
    gl.DrawArrays(GL_TRIANGLES, 0, 3);
    gl.DepthMask(GL_TRUE);
    gl.DepthFunc(GL_LESS);
    stats.drawCalls += 1;
    stats.triangles += 1;
    stats.stateChanges += 7;
}

void GlSceneDrawer::SetViewAndLight(const glm::mat4& viewProjection, const glm::vec3& eye,
                                    const DirectionalLight& light) {
    lit_->Use();
    const float lightLength = glm::length(light.direction);
    const glm::vec3 lightDirection = lightLength > 1e-6f ? light.direction / lightLength : glm::vec3(0, -1, 0);
    const glm::vec3 lightColor = light.color * light.intensity;
    gl.UniformMatrix4fv(litUniforms_.viewProjection, 1, GL_FALSE, glm::value_ptr(viewProjection));
    gl.Uniform3fv(litUniforms_.lightDirection, 1, glm::value_ptr(lightDirection));
    gl.Uniform3fv(litUniforms_.lightColor, 1, glm::value_ptr(lightColor));
    gl.Uniform3fv(litUniforms_.ambient, 1, glm::value_ptr(light.ambient));
    gl.Uniform3fv(litUniforms_.cameraPosition, 1, glm::value_ptr(eye));
}

void GlSceneDrawer::DrawMeshes(uint64_t frame, const std::vector<Visible>& list, bool seeThrough,
                               GlFrameStats& stats) {
    if (list.empty()) return;
    lit_->Use();
    gl.Enable(GL_DEPTH_TEST);
    gl.DepthFunc(GL_LESS);
    gl.Enable(GL_CULL_FACE);
    gl.CullFace(GL_BACK);
    if (seeThrough) {
        gl.Enable(GL_BLEND);
        gl.BlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        gl.DepthMask(GL_FALSE);
    } else {
        gl.Disable(GL_BLEND);
        gl.DepthMask(GL_TRUE);
    }
    stats.stateChanges += 6;

    GLuint boundArray = 0;
    bool mirroredFaces = false;
    gl.FrontFace(GL_CW);
    for (const Visible& visible : list) {
        const MeshDraw& draw = *visible.draw;
        const GlMesh* mesh = meshes_.Get(*visible.mesh, frame);
        if (!mesh) continue;
        // Meshes face outward clockwise; a mirroring scale turns that around.
        const bool mirrored = glm::determinant(glm::mat3(draw.model)) < 0.0f;
        if (mirrored != mirroredFaces) {
            gl.FrontFace(mirrored ? GL_CCW : GL_CW);
            mirroredFaces = mirrored;
            ++stats.stateChanges;
        }
        const glm::mat3 normalMatrix = NormalMatrix(draw.model);
        gl.UniformMatrix4fv(litUniforms_.model, 1, GL_FALSE, glm::value_ptr(draw.model));
        gl.UniformMatrix3fv(litUniforms_.normalMatrix, 1, GL_FALSE, glm::value_ptr(normalMatrix));
        gl.Uniform4fv(litUniforms_.color, 1, glm::value_ptr(draw.color));
        if (mesh->vertexArray != boundArray) {
            gl.BindVertexArray(mesh->vertexArray);
            boundArray = mesh->vertexArray;
            ++stats.stateChanges;
        }
        gl.DrawElements(GL_TRIANGLES, mesh->indexCount, GL_UNSIGNED_INT, nullptr);
        ++stats.drawCalls;
        stats.triangles += mesh->indexCount / 3;
    }
    if (seeThrough) {
        gl.DepthMask(GL_TRUE);
        gl.Disable(GL_BLEND);
    }
    gl.FrontFace(GL_CW);
    gl.BindVertexArray(0);
}

}  // namespace engine
