// GlMeshCache: the GPU copy of each mesh, uploaded once per mesh id and revision. Copies of meshes
// not drawn for a while are freed, since meshes don't tell the renderer when they end.
#pragma once

#include "engine/gl/GlFunctions.h"

#include <cstdint>
#include <unordered_map>

namespace engine {

class Mesh;

struct GlMesh {
    GLuint vertexArray = 0;
    GLuint vertexBuffer = 0;
    GLuint indexBuffer = 0;
    GLsizei indexCount = 0;
    uint64_t revision = 0;
    uint64_t lastUsedFrame = 0;
};

class GlMeshCache {
public:
    GlMeshCache() = default;
    ~GlMeshCache();
    GlMeshCache(const GlMeshCache&) = delete;
    GlMeshCache& operator=(const GlMeshCache&) = delete;

    // The mesh ready to draw; null for a mesh with no triangles.
    const GlMesh* Get(const Mesh& mesh, uint64_t frame);
    // Frees copies unused for `idleFrames` frames.
    void Trim(uint64_t frame, uint64_t idleFrames);

private:
    void Upload(const Mesh& mesh, GlMesh& target);
    static void Free(GlMesh& mesh);

    std::unordered_map<uint64_t, GlMesh> meshes_;
};

}  // namespace engine
