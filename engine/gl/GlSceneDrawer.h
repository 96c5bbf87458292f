// GlSceneDrawer: one camera's picture into the bound framebuffer: the sky gradient (or a flat
// clear colour), then the meshes lit by the directional light. Meshes wholly outside the view, or
// hidden behind a room's walls, are left out, and round ones are drawn at the level of detail their size on the screen needs.
// Opaque meshes go first, nearest first so the depth test spares the shading of what they hide;
// see-through ones (alpha below 1) follow, farthest first, so they blend over what is behind them.
#pragma once

#include "engine/gl/GlFrameStats.h"
#include "engine/gl/GlMeshCache.h"
#include "engine/gl/GlProgram.h"
#include "engine/render/RenderFrame.h"
#include "engine/render/RoomCulling.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {

class GlSceneDrawer {
public:
    static std::unique_ptr<GlSceneDrawer> Create(std::string& error);
    ~GlSceneDrawer();

    // Draws into the bound framebuffer of targetWidth x targetHeight pixels, inside the view's viewport.
    // Adds what it cost to stats.
    void Draw(const View& view, const DirectionalLight& light, int targetWidth, int targetHeight, uint64_t frame,
              GlFrameStats& stats);
    GlMeshCache& meshes() { return meshes_; }

private:
    GlSceneDrawer() = default;
    // A mesh in view, at the level of detail it is drawn with.
    struct Visible {
        const MeshDraw* draw;
        const Mesh* mesh;
        float depth;  // of its bounds' centre, along the view
        size_t order;  // in the view's draw list
    };
    void DrawSky(const View& view, const glm::mat4& viewProjection, GlFrameStats& stats);
    // Sorts the draws in view of a camera at `eye` into opaque_ and transparent_.
    void Gather(const View& view, const glm::mat4& viewProjection, const glm::vec3& eye, float viewportHeight,
                GlFrameStats& stats);
    // The lit program's camera and light, set once for both of a view's mesh passes.
    void SetViewAndLight(const glm::mat4& viewProjection, const glm::vec3& eye, const DirectionalLight& light);
    void DrawMeshes(uint64_t frame, const std::vector<Visible>& list, bool seeThrough, GlFrameStats& stats);

    std::unique_ptr<GlProgram> sky_;
    std::unique_ptr<GlProgram> lit_;
    GLuint emptyVertexArray_ = 0;  // core profile wants one bound even for the generated sky triangle
    GlMeshCache meshes_;
    // Kept from frame to frame so a steady scene allocates nothing.
    std::vector<Visible> opaque_;
    std::vector<Visible> transparent_;
    RoomCulling rooms_;

    struct LitUniforms {
        GLint viewProjection, model, normalMatrix, color, lightDirection, lightColor, ambient, cameraPosition;
    } litUniforms_{};
    struct SkyUniforms {
        GLint inverseViewProjection, top, horizon, orthographic;
    } skyUniforms_{};
};

}  // namespace engine
