/*
 * Keeps vertex and index buffers on the GPU in step with meshes, keyed by mesh id. Get uploads
 * when the copy is absent or its revision differs, and stamps the entry with the frame; Trim frees
 * entries by that stamp, so both need the same frame counter.
 */
#include "engine/gl/GlMeshCache.h"

#include "engine/render/Mesh.h"

#include <glm/glm.hpp>

#include <algorithm>
#include <vector>

namespace engine {

GlMeshCache::~GlMeshCache() {
    for (auto& [id, mesh] : meshes_) Free(mesh);
}

const GlMesh* GlMeshCache::Get(const Mesh& mesh, uint64_t frame) {
    GlMesh& entry = meshes_[mesh.id()];
    // A fresh entry has revision 0, so the vertex array test is what catches a new mesh whose own
    // revision is also 0.
    if (entry.revision != mesh.revision() || entry.vertexArray == 0) Upload(mesh, entry);
    entry.lastUsedFrame = frame;
    // An empty mesh keeps its entry, so it is not uploaded again on each call.
    return entry.indexCount > 0 ? &entry : nullptr;
}

void GlMeshCache::Trim(uint64_t frame, uint64_t idleFrames) {
    for (auto it = meshes_.begin(); it != meshes_.end();) {
        // With a last use at frame 100 and idleFrames 60, the copy survives frame 160 and goes at
        // 161. The subtraction is unsigned, so a frame older than the stamp would wrap and free
        // the entry.
        if (frame - it->second.lastUsedFrame > idleFrames) {
            Free(it->second);
            it = meshes_.erase(it);
        } else {
            ++it;
        }
    }
}

// Positions and normals interleaved; a mesh with fewer normals than vertices gets "up" for the
// rest, and triangles naming vertices that don't exist are dropped, so a half-built mesh draws
// what it can instead of reading past its buffers.
void GlMeshCache::Upload(const Mesh& mesh, GlMesh& target) {
    const auto& positions = mesh.vertices();
    const auto& normals = mesh.normals();
    std::vector<glm::vec3> interleaved;
    interleaved.reserve(positions.size() * 2);
    for (size_t i = 0; i < positions.size(); ++i) {
        interleaved.push_back(positions[i]);
        interleaved.push_back(i < normals.size() ? normals[i] : glm::vec3(0, 1, 0));
    }
    std::vector<uint32_t> indices;
    const auto& triangles = mesh.triangles();
    indices.reserve(triangles.size());
    // Adding to t rather than subtracting from the size avoids wrapping on an empty list; one or
    // two leftover indices are ignored.
    for (size_t t = 0; t + 2 < triangles.size(); t += 3) {
        if (std::max({triangles[t], triangles[t + 1], triangles[t + 2]}) >= positions.size()) continue;
        indices.insert(indices.end(), {triangles[t], triangles[t + 1], triangles[t + 2]});
    }

    // A changed mesh keeps its GL names and only has its buffer contents replaced.
    if (target.vertexArray == 0) {
        gl.GenVertexArrays(1, &target.vertexArray);
        gl.GenBuffers(1, &target.vertexBuffer);
        gl.GenBuffers(1, &target.indexBuffer);
    }
    gl.BindVertexArray(target.vertexArray);
    gl.BindBuffer(GL_ARRAY_BUFFER, target.vertexBuffer);
    gl.BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(interleaved.size() * sizeof(glm::vec3)),
                  interleaved.data(), GL_STATIC_DRAW);
    // The index buffer binding is stored in the vertex array, so this must happen while that array
    // is bound.
    gl.BindBuffer(GL_ELEMENT_ARRAY_BUFFER, target.indexBuffer);
    gl.BufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(uint32_t)),
                  indices.data(), GL_STATIC_DRAW);
    // Each vertex takes 24 bytes, with the normal starting at byte 12.
    const GLsizei stride = 2 * sizeof(glm::vec3);
    gl.EnableVertexAttribArray(0);
    gl.VertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, nullptr);
    gl.EnableVertexAttribArray(1);
    gl.VertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(sizeof(glm::vec3)));
    gl.BindVertexArray(0);
    target.indexCount = static_cast<GLsizei>(indices.size());
    target.revision = mesh.revision();
}

void GlMeshCache::Free(GlMesh& mesh) {
    gl.DeleteVertexArrays(1, &mesh.vertexArray);
    gl.DeleteBuffers(1, &mesh.vertexBuffer);
    gl.DeleteBuffers(1, &mesh.indexBuffer);
    mesh = GlMesh{};
}

}  // namespace engine
