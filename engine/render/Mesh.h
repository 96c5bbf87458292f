// Mesh: triangles on the CPU, drawn by the backends with one flat material colour each.
//
// Winding: the engine's space is left-handed (x right, y up, z forward), and a triangle (a, b, c)
// faces the side that cross(b - a, c - a) points to. Seen from that side it runs clockwise, so a
// backend projecting with View::projection culls counter-clockwise triangles (glFrontFace(GL_CW)).
// The primitives keep every triangle facing outward and their normals pointing outward.
#pragma once

#include <glm/glm.hpp>

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

namespace engine {

class Mesh {
public:
    Mesh();
    Mesh(const Mesh&) = delete;
    Mesh& operator=(const Mesh&) = delete;

    const std::vector<glm::vec3>& vertices() const { return vertices_; }
    const std::vector<glm::vec3>& normals() const { return normals_; }
    // Three indices per triangle.
    const std::vector<uint32_t>& triangles() const { return triangles_; }

    // Each change raises revision() so backends refresh their copy.
    void SetVertices(std::vector<glm::vec3> vertices);
    void SetNormals(std::vector<glm::vec3> normals);
    void SetTriangles(std::vector<uint32_t> triangles);

    // The sphere around every vertex (centre of their box), for culling and level of detail.
    glm::vec3 boundsCentre() const { return boundsCentre_; }
    float boundsRadius() const { return boundsRadius_; }
    // Half the size of their box, about the same centre: far tighter than the sphere round a long,
    // flat piece (a floor, a merged row of scenery).
    glm::vec3 boundsHalfSize() const { return boundsHalfSize_; }

    // Round meshes come in levels of detail, the same shape with fewer segments round its outline
    // for when it is small on the screen. `outlineRadius` is the radius of the round part in mesh
    // units; `levels` run from the coarsest up, and a level without a mesh stands for this one.
    struct DetailLevel {
        std::shared_ptr<const Mesh> mesh;
        int segments = 0;
    };
    // A sphere is round every way; a capsule or a cylinder only across its length, which runs
    // along y, so stretching it longer asks for no more segments round its outline.
    enum class RoundAxes { All, AcrossY };
    void SetDetailLevels(float outlineRadius, RoundAxes roundAxes, std::vector<DetailLevel> levels);
    // How many times `model` enlarges the round outline: its largest stretch of a round axis.
    float OutlineScale(const glm::mat4& model) const;
    // The coarsest level whose outline stays within half a pixel of the true curve when one mesh
    // unit spans `pixelsPerUnit` pixels on the screen (the finest one past that); this mesh when
    // it has no levels.
    const Mesh& DetailFor(float pixelsPerUnit) const;

    // Unique for the process; with revision() lets a backend cache its GPU buffers.
    uint64_t id() const { return id_; }
    uint64_t revision() const { return revision_; }

    // Shared unit primitives, centred on the origin:
    static std::shared_ptr<const Mesh> Box();       // 1 x 1 x 1 cube, flat faces
    // The round ones are their finest level of detail, with the coarser levels attached.
    static std::shared_ptr<const Mesh> Sphere();    // diameter 1
    static std::shared_ptr<const Mesh> Capsule();   // diameter 1, height 2 along y (caps included)
    static std::shared_ptr<const Mesh> Cylinder();  // diameter 1, height 2 along y, flat caps
    static std::shared_ptr<const Mesh> Plane();     // 1 x 1 in x and z, facing up (+y)
    // The sphere's upper half, from its open base at y = 0 up to 0.5: a hill or a mound standing on
    // the ground, which would hide the lower half anyway.
    static std::shared_ptr<const Mesh> Dome();

private:
    std::vector<glm::vec3> vertices_;
    std::vector<glm::vec3> normals_;
    std::vector<uint32_t> triangles_;
    glm::vec3 boundsCentre_{0.0f};
    float boundsRadius_ = 0.0f;
    glm::vec3 boundsHalfSize_{0.0f};
    float outlineRadius_ = 0.0f;
    RoundAxes roundAxes_ = RoundAxes::All;
    // Beside each level, the smallest on-screen outline radius (pixels) it is too coarse for.
    std::vector<std::pair<DetailLevel, float>> detailLevels_;
    uint64_t id_;
    uint64_t revision_ = 1;
};

}  // namespace engine
