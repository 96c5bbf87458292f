// The shared primitive meshes. Built once on first use; callers share one immutable copy. The
// round ones are built at each level of detail, from a handful of segments round to so many that
// no facet shows on an outline filling the screen.
#include "engine/render/Mesh.h"

#include <glm/gtc/constants.hpp>

#include <cmath>

namespace engine {

namespace {

// Segments round the y axis of each level, coarsest first; round shapes have half as many rings
// from pole to pole.
constexpr int kDetailSegments[] = {8, 12, 16, 24, 32, 48, 64};

struct Builder {
    std::vector<glm::vec3> vertices;
    std::vector<glm::vec3> normals;
    std::vector<uint32_t> triangles;

    uint32_t Add(const glm::vec3& position, const glm::vec3& normal) {
        vertices.push_back(position);
        normals.push_back(normal);
        return static_cast<uint32_t>(vertices.size() - 1);
    }
    // Rings meeting at a pole give zero-area triangles; they are left out.
    void Triangle(uint32_t a, uint32_t b, uint32_t c) {
        const glm::vec3 face = glm::cross(vertices[b] - vertices[a], vertices[c] - vertices[a]);
        if (glm::dot(face, face) < 1e-14f) return;
        triangles.insert(triangles.end(), {a, b, c});
    }
    std::shared_ptr<Mesh> Finish() {
        auto mesh = std::make_shared<Mesh>();
        mesh->SetVertices(std::move(vertices));
        mesh->SetNormals(std::move(normals));
        mesh->SetTriangles(std::move(triangles));
        return mesh;
    }
};

// A ring of slices + 1 vertices around the y axis (the seam is doubled so each ring closes).
struct Ring {
    float y;
    float radius;
    glm::vec2 normal;  // (radial, y) part of the outward normal
};

uint32_t AddRing(Builder& b, const Ring& ring, int slices) {
    const uint32_t first = static_cast<uint32_t>(b.vertices.size());
    for (int j = 0; j <= slices; ++j) {
        const float phi = glm::two_pi<float>() * static_cast<float>(j) / static_cast<float>(slices);
        const float c = std::cos(phi), s = std::sin(phi);
        b.Add({ring.radius * c, ring.y, ring.radius * s}, glm::normalize(glm::vec3(ring.normal.x * c, ring.normal.y,
                                                                                   ring.normal.x * s)));
    }
    return first;
}

// Joins rings given from the top down with outward-facing quads.
void Lathe(Builder& b, const std::vector<Ring>& rings, int slices) {
    std::vector<uint32_t> starts;
    for (const Ring& ring : rings) starts.push_back(AddRing(b, ring, slices));
    for (size_t k = 0; k + 1 < rings.size(); ++k) {
        for (uint32_t j = 0; j < static_cast<uint32_t>(slices); ++j) {
            const uint32_t a = starts[k] + j, bb = starts[k] + j + 1;
            const uint32_t c = starts[k + 1] + j + 1, d = starts[k + 1] + j;
            b.Triangle(a, bb, c);
            b.Triangle(a, c, d);
        }
    }
}

// Half-sphere rings of radius 0.5 from the top pole (upper) or the equator (lower), shifted by yOffset.
void AddHemisphereRings(std::vector<Ring>& rings, bool upper, float yOffset, int slices) {
    const int stacks = slices / 2;
    const int half = stacks / 2;
    for (int i = 0; i <= half; ++i) {
        const float theta = glm::pi<float>() * static_cast<float>(upper ? i : half + i) / static_cast<float>(stacks);
        const float radial = std::sin(theta), vertical = std::cos(theta);
        rings.push_back({0.5f * vertical + yOffset, 0.5f * radial, {radial, vertical}});
    }
}

// A flat disc closing a lathe at height y, facing up or down.
void AddCap(Builder& b, float y, float radius, bool up, int slices) {
    const glm::vec3 normal(0, up ? 1.0f : -1.0f, 0);
    const uint32_t centre = b.Add({0, y, 0}, normal);
    const uint32_t first = AddRing(b, {y, radius, {0.0f, normal.y}}, slices);
    for (uint32_t j = 0; j < static_cast<uint32_t>(slices); ++j) {
        if (up) b.Triangle(centre, first + j + 1, first + j);
        else b.Triangle(centre, first + j, first + j + 1);
    }
}

std::shared_ptr<Mesh> BuildBox() {
    Builder b;
    const glm::vec3 axes[] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
    for (const glm::vec3& n : axes) {
        // With u = n x v the corners (-u-v, -u+v, u+v, u-v) run clockwise seen from outside.
        const glm::vec3 v = n.y != 0 ? glm::vec3(0, 0, 1) : glm::vec3(0, 1, 0);
        const glm::vec3 u = glm::cross(n, v);
        const glm::vec3 centre = 0.5f * n;
        const uint32_t first = b.Add(centre + 0.5f * (-u - v), n);
        b.Add(centre + 0.5f * (-u + v), n);
        b.Add(centre + 0.5f * (u + v), n);
        b.Add(centre + 0.5f * (u - v), n);
        b.Triangle(first, first + 1, first + 2);
        b.Triangle(first, first + 2, first + 3);
    }
    return b.Finish();
}

std::shared_ptr<Mesh> BuildSphere(int slices) {
    std::vector<Ring> rings;
    AddHemisphereRings(rings, true, 0.0f, slices);
    rings.pop_back();  // the lower half starts with the same equator
    AddHemisphereRings(rings, false, 0.0f, slices);
    Builder b;
    Lathe(b, rings, slices);
    return b.Finish();
}

std::shared_ptr<Mesh> BuildDome(int slices) {
    std::vector<Ring> rings;
    AddHemisphereRings(rings, true, 0.0f, slices);
    Builder b;
    Lathe(b, rings, slices);
    return b.Finish();
}

std::shared_ptr<Mesh> BuildCapsule(int slices) {
    std::vector<Ring> rings;
    AddHemisphereRings(rings, true, 0.5f, slices);  // its equator and the lower one bound the straight part
    AddHemisphereRings(rings, false, -0.5f, slices);
    Builder b;
    Lathe(b, rings, slices);
    return b.Finish();
}

std::shared_ptr<Mesh> BuildCylinder(int slices) {
    Builder b;
    Lathe(b, {{1.0f, 0.5f, {1, 0}}, {-1.0f, 0.5f, {1, 0}}}, slices);
    AddCap(b, 1.0f, 0.5f, true, slices);
    AddCap(b, -1.0f, 0.5f, false, slices);
    return b.Finish();
}

// The finest level, holding the coarser ones; all the round shapes are 0.5 in radius.
std::shared_ptr<const Mesh> BuildWithDetailLevels(std::shared_ptr<Mesh> (*build)(int slices), Mesh::RoundAxes roundAxes) {
    std::vector<Mesh::DetailLevel> levels;
    for (int segments : kDetailSegments) levels.push_back({nullptr, segments});
    std::shared_ptr<Mesh> finest = build(levels.back().segments);
    for (size_t i = 0; i + 1 < levels.size(); ++i) levels[i].mesh = build(levels[i].segments);
    finest->SetDetailLevels(0.5f, roundAxes, std::move(levels));
    return finest;
}

std::shared_ptr<Mesh> BuildPlane() {
    Builder b;
    const glm::vec3 up(0, 1, 0);
    const uint32_t first = b.Add({-0.5f, 0, -0.5f}, up);
    b.Add({-0.5f, 0, 0.5f}, up);
    b.Add({0.5f, 0, 0.5f}, up);
    b.Add({0.5f, 0, -0.5f}, up);
    b.Triangle(first, first + 1, first + 2);
    b.Triangle(first, first + 2, first + 3);
    return b.Finish();
}

}  // namespace

std::shared_ptr<const Mesh> Mesh::Box() {
    static const std::shared_ptr<const Mesh> mesh = BuildBox();
    return mesh;
}

std::shared_ptr<const Mesh> Mesh::Sphere() {
    static const std::shared_ptr<const Mesh> mesh = BuildWithDetailLevels(BuildSphere, Mesh::RoundAxes::All);
    return mesh;
}

std::shared_ptr<const Mesh> Mesh::Dome() {
    static const std::shared_ptr<const Mesh> mesh = BuildWithDetailLevels(BuildDome, Mesh::RoundAxes::All);
    return mesh;
}

std::shared_ptr<const Mesh> Mesh::Capsule() {
    static const std::shared_ptr<const Mesh> mesh = BuildWithDetailLevels(BuildCapsule, Mesh::RoundAxes::AcrossY);
    return mesh;
}

std::shared_ptr<const Mesh> Mesh::Cylinder() {
    static const std::shared_ptr<const Mesh> mesh = BuildWithDetailLevels(BuildCylinder, Mesh::RoundAxes::AcrossY);
    return mesh;
}

std::shared_ptr<const Mesh> Mesh::Plane() {
    static const std::shared_ptr<const Mesh> mesh = BuildPlane();
    return mesh;
}

}  // namespace engine
