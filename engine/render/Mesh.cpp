#include "engine/render/Mesh.h"

#include <glm/gtc/constants.hpp>

#include <algorithm>
#include <atomic>
#include <cmath>

namespace engine {

namespace {
std::atomic<uint64_t> nextMeshId{1};
// How far a polygon's edge may cut inside the true outline before the facets show.
constexpr float kMaxOutlineErrorPixels = 0.5f;
}

Mesh::Mesh() : id_(nextMeshId++) {}

void Mesh::SetVertices(std::vector<glm::vec3> vertices) {
    vertices_ = std::move(vertices);
    ++revision_;
    glm::vec3 lo(0.0f), hi(0.0f);
    if (!vertices_.empty()) lo = hi = vertices_[0];
    for (const glm::vec3& v : vertices_) {
        lo = glm::min(lo, v);
        hi = glm::max(hi, v);
    }
    boundsCentre_ = (lo + hi) * 0.5f;
    boundsHalfSize_ = (hi - lo) * 0.5f;
    float farthest = 0.0f;
    for (const glm::vec3& v : vertices_) farthest = std::max(farthest, glm::dot(v - boundsCentre_, v - boundsCentre_));
    boundsRadius_ = std::sqrt(farthest);
}

// A regular polygon of n sides inside a circle of radius r falls short of it by r (1 - cos(pi / n))
// in the middle of each side; a level serves up to the radius where that reaches the limit.
void Mesh::SetDetailLevels(float outlineRadius, RoundAxes roundAxes, std::vector<DetailLevel> levels) {
    outlineRadius_ = outlineRadius;
    roundAxes_ = roundAxes;
    detailLevels_.clear();
    for (DetailLevel& level : levels) {
        const float shortfall = 1.0f - std::cos(glm::pi<float>() / static_cast<float>(std::max(3, level.segments)));
        detailLevels_.emplace_back(std::move(level), kMaxOutlineErrorPixels / shortfall);
    }
}

float Mesh::OutlineScale(const glm::mat4& model) const {
    const float across = std::max(glm::dot(glm::vec3(model[0]), glm::vec3(model[0])),
                                  glm::dot(glm::vec3(model[2]), glm::vec3(model[2])));
    const float along = roundAxes_ == RoundAxes::All ? glm::dot(glm::vec3(model[1]), glm::vec3(model[1])) : 0.0f;
    return std::sqrt(std::max(across, along));
}

const Mesh& Mesh::DetailFor(float pixelsPerUnit) const {
    if (detailLevels_.empty()) return *this;
    const float outlinePixels = outlineRadius_ * pixelsPerUnit;
    for (const auto& [level, servesUpTo] : detailLevels_)
        if (outlinePixels <= servesUpTo) return level.mesh ? *level.mesh : *this;
    const DetailLevel& finest = detailLevels_.back().first;
    return finest.mesh ? *finest.mesh : *this;
}

void Mesh::SetNormals(std::vector<glm::vec3> normals) {
    normals_ = std::move(normals);
    ++revision_;
}

void Mesh::SetTriangles(std::vector<uint32_t> triangles) {
    triangles_ = std::move(triangles);
    ++revision_;
}

}  // namespace engine
