#include "engine/render/Mesh.h"

#include <atomic>

namespace engine {

namespace {
std::atomic<uint64_t> nextMeshId{1};
}

Mesh::Mesh() : id_(nextMeshId++) {}

void Mesh::SetVertices(std::vector<glm::vec3> vertices) {
    vertices_ = std::move(vertices);
    ++revision_;
}

void Mesh::SetNormals(std::vector<glm::vec3> normals) {
    normals_ = std::move(normals);
    ++revision_;
}

void Mesh::SetTriangles(std::vector<uint32_t> triangles) {
    triangles_ = std::move(triangles);
    ++revision_;
}

void Mesh::RecalculateNormals() {
    std::vector<glm::vec3> normals(vertices_.size(), glm::vec3(0.0f));
    for (size_t i = 0; i + 2 < triangles_.size(); i += 3) {
        const uint32_t a = triangles_[i], b = triangles_[i + 1], c = triangles_[i + 2];
        if (a >= vertices_.size() || b >= vertices_.size() || c >= vertices_.size()) continue;
        const glm::vec3 face = glm::cross(vertices_[b] - vertices_[a], vertices_[c] - vertices_[a]);
        normals[a] += face;
        normals[b] += face;
        normals[c] += face;
    }
    for (glm::vec3& n : normals) {
        const float length = glm::length(n);
        n = length > 0 ? n / length : glm::vec3(0, 1, 0);
    }
    SetNormals(std::move(normals));
}

}  // namespace engine
