// GlSceneDrawer: one camera's picture into the bound framebuffer: the sky gradient (or a flat
// clear colour), then the meshes lit by the directional light. Opaque meshes go first; see-through
// ones (alpha below 1) follow, farthest first, so they blend over what is behind them.
#pragma once

#include "engine/gl/GlFrameStats.h"
#include "engine/gl/GlMeshCache.h"
#include "engine/gl/GlProgram.h"
#include "engine/render/RenderFrame.h"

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
    void DrawSky(const View& view, GlFrameStats& stats);
    // The opaque meshes (collecting the see-through ones), or the collected see-through ones.
    void DrawMeshes(const View& view, const DirectionalLight& light, uint64_t frame, bool seeThrough,
                    GlFrameStats& stats);

    std::unique_ptr<GlProgram> sky_;
    std::unique_ptr<GlProgram> lit_;
    GLuint emptyVertexArray_ = 0;  // core profile wants one bound even for the generated sky triangle
    GlMeshCache meshes_;
    std::vector<const MeshDraw*> transparent_;

    struct LitUniforms {
        GLint viewProjection, model, normalMatrix, color, lightDirection, lightColor, ambient, cameraPosition;
    } litUniforms_{};
    struct SkyUniforms {
        GLint inverseViewProjection, top, horizon, orthographic;
    } skyUniforms_{};
};

}  // namespace engine
