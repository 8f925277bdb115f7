/*
 * Checks the quad mesh and the rays cast against a collider built from it. One fixture method
 * places and scales the quad, and the parameterised test shoots rays along +z at points on, at the
 * corner of and beside it, comparing the texture coordinate with the place that was hit. A
 * disabled collider must let the ray through.
 */
#include <gtest/gtest.h>

#include "engine/assets/MeshFilter.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Physics.h"
#include "tests/support/EngineTest.h"

namespace {

using engine::MeshCollider;
using engine::Vec2;
using engine::Vec3;

class MeshColliderTest : public testing_support::EngineTest {
protected:
    // A 4 x 2 quad at (10, 5), scaled by 2: it covers x 6 .. 14 and y 3 .. 7.
    MeshCollider& Quad() {
        engine::GameObject& object = Make("Quad");
        object.transform().SetPosition({10, 5, 0});
        object.transform().SetLocalScale({2, 2, 1});
        object.AddComponent<engine::MeshFilter>().sharedMesh = engine::Mesh::Quad(4, 2);
        return object.AddComponent<MeshCollider>();
    }
};

TEST_F(MeshColliderTest, QuadFacesTheCameraWithTexturesFromTheBottomLeft) {
    auto mesh = engine::Mesh::Quad(2, 2);
    ASSERT_TRUE(mesh->IsValid());
    // The normal points to -z, towards a viewer who looks along +z.
    EXPECT_EQ(mesh->normals[0], (Vec3{0, 0, -1}));
    EXPECT_EQ(mesh->uv[0], (Vec2{0, 0}));
    EXPECT_EQ(mesh->vertices[2], (Vec3{1, 1, 0}));
}

struct RayCase {
    Vec2 at;
    bool hits;
    Vec2 textureCoord;
};

class QuadRays : public MeshColliderTest, public testing::WithParamInterface<RayCase> {};

TEST_P(QuadRays, HitsReportTheTextureCoordinate) {
    MeshCollider& collider = Quad();
    engine::RaycastHit hit;
    // Starts 10 in front of the quad's plane at z 0, hence the distance of 10 below.
    bool found = engine::Physics::Raycast({{GetParam().at.x, GetParam().at.y, -10}, {0, 0, 1}}, hit);
    ASSERT_EQ(found, GetParam().hits);
    // A miss leaves no hit to compare.
    if (!found) return;
    EXPECT_EQ(hit.collider.get(), &collider);
    EXPECT_NEAR(hit.textureCoord.x, GetParam().textureCoord.x, 1e-5);
    EXPECT_NEAR(hit.textureCoord.y, GetParam().textureCoord.y, 1e-5);
    EXPECT_NEAR(hit.distance, 10, 1e-4);
}

// The coordinate is the share of the width and height: (13,6) gives (13-6)/8 = 0.875 and (6-3)/4 =
// 0.75. The corner (6,3) still counts as a hit.
INSTANTIATE_TEST_SUITE_P(Points, QuadRays,
                         testing::Values(RayCase{{10, 5}, true, {0.5f, 0.5f}}, RayCase{{6, 3}, true, {0, 0}},
                                         RayCase{{13, 6}, true, {0.875f, 0.75f}}, RayCase{{14.1f, 5}, false, {}},
                                         RayCase{{10, 2.9f}, false, {}}));

TEST_F(MeshColliderTest, DisabledCollidersAreNotHit) {
    MeshCollider& collider = Quad();
    collider.SetEnabled(false);
    engine::RaycastHit hit;
    EXPECT_FALSE(engine::Physics::Raycast({{10, 5, -10}, {0, 0, 1}}, hit));
}

}  // namespace
