#include "engine/render/Mesh.h"

#include <glm/gtc/matrix_transform.hpp>
#include <gtest/gtest.h>

#include <cmath>
#include <string>

using namespace engine;

namespace {

struct Primitive {
    std::string name;
    std::shared_ptr<const Mesh> mesh;
    glm::vec3 size;
    glm::vec3 centre{0.0f};  // of its bounding box
};

// The round ones' coarsest level of detail, for pixels per mesh unit on the screen.
std::shared_ptr<const Mesh> Coarsest(const std::shared_ptr<const Mesh>& mesh) {
    return std::shared_ptr<const Mesh>(mesh, &mesh->DetailFor(0.0f));
}

std::vector<Primitive> Primitives() {
    return {{"box", Mesh::Box(), {1, 1, 1}},
            {"sphere", Mesh::Sphere(), {1, 1, 1}},
            {"capsule", Mesh::Capsule(), {1, 2, 1}},
            {"cylinder", Mesh::Cylinder(), {1, 2, 1}},
            {"plane", Mesh::Plane(), {1, 0, 1}},
            {"dome", Mesh::Dome(), {1, 0.5f, 1}, {0, 0.25f, 0}},
            {"coarsest dome", Coarsest(Mesh::Dome()), {1, 0.5f, 1}, {0, 0.25f, 0}},
            {"coarsest sphere", Coarsest(Mesh::Sphere()), {1, 1, 1}},
            {"coarsest capsule", Coarsest(Mesh::Capsule()), {1, 2, 1}},
            {"coarsest cylinder", Coarsest(Mesh::Cylinder()), {1, 2, 1}}};
}

// Segments round the sphere's equator: its ring holds one vertex more (the seam is doubled).
int EquatorSegments(const Mesh& sphere) {
    int ring = 0;
    for (const glm::vec3& v : sphere.vertices()) ring += std::abs(v.y) < 1e-5f;
    return ring - 1;
}

}  // namespace

TEST(Mesh, PrimitivesHaveTheirUnitSizeAroundTheOrigin) {
    for (const Primitive& p : Primitives()) {
        glm::vec3 lo(1e9f), hi(-1e9f);
        for (const glm::vec3& v : p.mesh->vertices()) {
            lo = glm::min(lo, v);
            hi = glm::max(hi, v);
        }
        for (int axis = 0; axis < 3; ++axis) {
            EXPECT_NEAR(hi[axis] - lo[axis], p.size[axis], 1e-4f) << p.name << " axis " << axis;
            EXPECT_NEAR((hi[axis] + lo[axis]) * 0.5f, p.centre[axis], 1e-4f) << p.name << " axis " << axis;
        }
    }
}

// Every primitive is convex, so an outward triangle's face normal points away from the centre
// and agrees with its vertex normals; cross(b - a, c - a) is the face normal by our winding.
TEST(Mesh, PrimitivesFaceOutwardWithOutwardNormals) {
    for (const Primitive& p : Primitives()) {
        const Mesh& m = *p.mesh;
        ASSERT_EQ(m.vertices().size(), m.normals().size()) << p.name;
        ASSERT_FALSE(m.triangles().empty()) << p.name;
        ASSERT_EQ(m.triangles().size() % 3, 0u) << p.name;
        for (size_t i = 0; i < m.triangles().size(); i += 3) {
            const uint32_t ia = m.triangles()[i], ib = m.triangles()[i + 1], ic = m.triangles()[i + 2];
            ASSERT_LT(std::max({ia, ib, ic}), m.vertices().size()) << p.name;
            const glm::vec3 a = m.vertices()[ia], b = m.vertices()[ib], c = m.vertices()[ic];
            const glm::vec3 face = glm::cross(b - a, c - a);
            ASSERT_GT(glm::length(face), 0.0f) << p.name << " triangle " << i / 3;
            const glm::vec3 centroid = (a + b + c) / 3.0f;
            const glm::vec3 outward = p.name == "plane" ? glm::vec3(0, 1, 0) : centroid;
            EXPECT_GT(glm::dot(face, outward), 0.0f) << p.name << " triangle " << i / 3;
            for (uint32_t v : {ia, ib, ic}) {
                EXPECT_NEAR(glm::length(m.normals()[v]), 1.0f, 1e-4f) << p.name;
                EXPECT_GT(glm::dot(m.normals()[v], face), 0.0f) << p.name << " triangle " << i / 3;
            }
        }
    }
}

TEST(Mesh, PrimitivesAreSharedAndEditsRaiseTheRevision) {
    EXPECT_EQ(Mesh::Box().get(), Mesh::Box().get());
    EXPECT_NE(Mesh::Box()->id(), Mesh::Sphere()->id());

    Mesh mesh;
    const uint64_t start = mesh.revision();
    mesh.SetVertices({{0, 0, 0}, {0, 1, 0}, {1, 0, 0}});
    mesh.SetTriangles({0, 1, 2});
    mesh.SetNormals({{0, 0, -1}, {0, 0, -1}, {0, 0, -1}});
    EXPECT_EQ(mesh.revision(), start + 3);
}

// The bigger a round primitive is on the screen, the more segments it is drawn with, never so few
// that a facet cuts the outline by more than half a pixel, up to the finest level, which holds
// past any screen's size; a box has no levels.
TEST(Mesh, RoundPrimitivesTakeTheDetailTheirSizeOnScreenNeeds) {
    for (const auto& mesh : {Mesh::Sphere(), Mesh::Capsule(), Mesh::Cylinder(), Mesh::Dome()}) {
        size_t previous = 0;
        for (float radiusPixels : {0.5f, 3.0f, 8.0f, 20.0f, 50.0f, 120.0f, 300.0f, 800.0f, 3000.0f}) {
            const Mesh& level = mesh->DetailFor(radiusPixels / 0.5f);
            EXPECT_GE(level.triangles().size(), previous) << radiusPixels;
            previous = level.triangles().size();
        }
        EXPECT_LT(mesh->DetailFor(2.0f).triangles().size(), mesh->triangles().size() / 4);
        EXPECT_EQ(&mesh->DetailFor(1e6f), mesh.get());
    }
    for (float radiusPixels : {2.0f, 8.0f, 20.0f, 50.0f, 120.0f, 300.0f}) {
        const int segments = EquatorSegments(Mesh::Sphere()->DetailFor(radiusPixels / 0.5f));
        EXPECT_LE(radiusPixels * (1.0f - std::cos(3.14159265f / static_cast<float>(segments))), 0.5f)
            << radiusPixels << " px drawn with " << segments << " segments";
    }
    EXPECT_EQ(&Mesh::Box()->DetailFor(1.0f), Mesh::Box().get());
}

// A limb is a capsule stretched along its length: the outline round it is as wide as it is thick,
// so only stretching across asks for more segments; a sphere is round whichever way it stretches.
TEST(Mesh, OnlyStretchingARoundAxisEnlargesTheOutline) {
    const glm::mat4 longer = glm::scale(glm::mat4(1.0f), {0.2f, 3.0f, 0.2f});
    const glm::mat4 wider = glm::scale(glm::mat4(1.0f), {3.0f, 0.2f, 0.2f});
    EXPECT_FLOAT_EQ(Mesh::Capsule()->OutlineScale(longer), 0.2f);
    EXPECT_FLOAT_EQ(Mesh::Cylinder()->OutlineScale(longer), 0.2f);
    EXPECT_FLOAT_EQ(Mesh::Capsule()->OutlineScale(wider), 3.0f);
    EXPECT_FLOAT_EQ(Mesh::Sphere()->OutlineScale(longer), 3.0f);
    const glm::mat4 turned = glm::rotate(glm::mat4(1.0f), 1.2f, glm::vec3(1, 0, 0)) * longer;
    EXPECT_NEAR(Mesh::Capsule()->OutlineScale(turned), 0.2f, 1e-5f) << "turning changes no size";
}
