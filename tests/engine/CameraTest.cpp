/*
 * Checks how the camera maps between screen pixels and world units, and what hangs on that
 * mapping: rays for picking quads, the pointer's world point and the scale of a canvas. Tests
 * build objects through small helpers on a shared fixture, then compare results with values worked
 * out by hand. Most of the numbers follow from one view: 10 world units high in a 9:16 frame, so
 * 5.625 wide, with half sizes of 5 and 2.8125. A screen point's z is its distance in front of the
 * camera, which is why it decides the world z that comes back.
 */
#include <gtest/gtest.h>

#include "engine/assets/Mesh.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Physics.h"
#include "engine/ui/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Input.h"
#include "engine/ui/Screen.h"
#include "tests/support/EngineTest.h"

namespace {

using engine::Camera;
using engine::Vec2;
using engine::Vec3;

// Compares each component within 0.001, which leaves room for float rounding in the matrix work. A
// failure is reported at a line in this helper, so the label is what tells the caller's points
// apart.
void ExpectNear(Vec3 actual, Vec3 expected, const std::string& what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-3f) << what;
    EXPECT_NEAR(actual.z, expected.z, 1e-3f) << what;
}

class CameraView : public testing_support::EngineTest {
protected:
    // Builds a camera on an object of its own. The default tag is the one Camera::main() looks
    // for, so a test that wants a camera it must not find passes another tag.
    Camera& MakeCamera(Vec3 at, const std::string& tag = "MainCamera") {
        engine::GameObject& o = Make("Camera");
        o.SetTag(tag);
        o.transform().SetLocalPosition(at);
        return o.AddComponent<Camera>();
    }
};

// One screen size with the pixel rectangle the camera should use on it. On 1920 x 1080 the height
// limits the frame: the width is 1080 * 9 / 16 = 607.5, and the left edge is (1920 - 607.5) / 2 =
// 656.25. On 1080 x 2400 the width limits it: the height is 1920, with (2400 - 1920) / 2 = 240
// pixels left below.
struct ScreenCase {
    int width, height;
    engine::Rect frame;  // where the 9:16 frame lands
};

class CameraOnScreen : public CameraView, public testing::WithParamInterface<ScreenCase> {};

TEST_P(CameraOnScreen, TheFrameShowsTenWorldUnitsOfHeightAndPointsRoundTrip) {
    const ScreenCase& c = GetParam();
    engine::Screen::SetSize(c.width, c.height);
    Camera& camera = MakeCamera({1, 2, -10});
    EXPECT_EQ(camera.pixelRect(), c.frame);

    const Vec2 bottomLeft = c.frame.min(), topRight = c.frame.max();
    ExpectNear(camera.ScreenToWorldPoint(Vec3(c.frame.center())), {1, 2, -10}, "centre");
    // A Vec3 made from a Vec2 has z 0 here, so the point comes back at the camera's own depth,
    // -10. The next check passes z 10 and so lands on world z 0.
    ExpectNear(camera.ScreenToWorldPoint(Vec3(bottomLeft)), {1 - 2.8125f, 2 - 5, -10}, "bottom-left");
    ExpectNear(camera.ScreenToWorldPoint({topRight.x, topRight.y, 10}), {1 + 2.8125f, 2 + 5, 0}, "top-right");

    // The last two points lie outside the view, which spans x -1.8125 to 3.8125 and y -3 to 7
    // around the camera at (1, 2). They survive the round trip only if the mapping does not clamp
    // to the frame, and their differing z values only if depth is carried along.
    for (Vec3 world : {Vec3{0, 0, 0}, Vec3{-2.5f, 4.2f, 1}, Vec3{7, -9, 3}}) {
        const Vec3 screen = camera.WorldToScreenPoint(world);
        ExpectNear(camera.ScreenToWorldPoint(screen), world, "world -> screen -> world");
    }
    const Vec3 screen{123, 456, 10};
    ExpectNear(camera.WorldToScreenPoint(camera.ScreenToWorldPoint(screen)), screen, "screen -> world -> screen");
}

INSTANTIATE_TEST_SUITE_P(Screens, CameraOnScreen,
                         testing::Values(ScreenCase{1080, 1920, {0, 0, 1080, 1920}},
                                         ScreenCase{540, 960, {0, 0, 540, 960}},
                                         ScreenCase{1920, 1080, {656.25f, 0, 607.5f, 1080}},
                                         ScreenCase{1080, 2400, {0, 240, 1080, 1920}}));

// Pixel (1080, 960) is the middle of the right edge of a 1080 x 1920 screen, hence x 2.8125 and y
// 0. The origin's z of -9.7 is the camera's -10 plus a near plane distance of 0.3. The direction
// has no sideways part even at the edge, because the view is orthographic.
TEST_F(CameraView, ARayGoesFromTheNearPlaneAlongPlusZ) {
    Camera& camera = MakeCamera({0, 0, -10});
    const engine::Ray ray = camera.ScreenPointToRay({1080, 960, 0});
    ExpectNear(ray.origin, {2.8125f, 0, -9.7f}, "origin");
    ExpectNear(ray.direction, {0, 0, 1}, "direction");
}

// Each step removes the current answer in a different way, by disabling the component and then by
// deactivating its object. With two candidates the one made earlier wins. Retagging at the end
// shows that the tag counts as it is now, not as it was when the camera was added.
TEST_F(CameraView, TheMainCameraIsTheEnabledOneOnAnActiveObjectTaggedMainCamera) {
    EXPECT_EQ(Camera::main(), nullptr);
    Camera& other = MakeCamera({0, 0, -10}, "Untagged");
    Camera& first = MakeCamera({0, 0, -10});
    Camera& second = MakeCamera({0, 0, -10});
    EXPECT_EQ(Camera::main(), &first);
    first.SetEnabled(false);
    EXPECT_EQ(Camera::main(), &second);
    second.gameObject().SetActive(false);
    EXPECT_EQ(Camera::main(), nullptr);
    other.gameObject().SetTag("MainCamera");
    EXPECT_EQ(Camera::main(), &other);
}

TEST_F(CameraView, ThePointersWorldPointIsOnThePlaneOfTheGameAndNoneWithoutAMainCamera) {
    engine::Input::UseHeadless().PointerDown({1080, 960});
    // The queued press reaches Input when a frame runs, so the pointer has its position before the
    // first query. The camera is then added without another frame, and its x of 1 shifts the edge
    // to 1 + 2.8125 = 3.8125.
    Frames(1);
    EXPECT_FALSE(Camera::PointerWorldPoint());
    MakeCamera({1, 0, -10});
    const auto world = Camera::PointerWorldPoint();
    ASSERT_TRUE(world);
    ExpectNear(*world, {3.8125f, 0, 0}, "the right edge of the frame, on z 0");
}

// Quads of 2 x 2 world units facing the camera, texture (0, 0) at their bottom-left.
class QuadRay : public CameraView {
protected:
    // The mesh is centred on its object and reaches 1 unit to each side, so a quad at (1, 1, 0)
    // covers world 0 to 2 on both axes.
    engine::MeshCollider& MakeQuad(const std::string& name, Vec3 at, int layer = 0) {
        engine::GameObject& o = Make(name);
        o.transform().SetLocalPosition(at);
        o.SetLayer(layer);
        auto& collider = o.AddComponent<engine::MeshCollider>();
        collider.sharedMesh = engine::Mesh::Quad(2, 2);
        return collider;
    }
};

// A world point on the quad and its expected texture coordinate. As the quad spans 0 to 2, the
// coordinate is half the world position: (0.5, 1.5) gives (0.25, 0.75). The case (0, 0) is the
// exact corner, so the border has to count as a hit.
struct UvCase {
    Vec2 world;
    Vec2 uv;
};

class QuadRayUv : public QuadRay, public testing::WithParamInterface<UvCase> {};

// Goes through the screen and back instead of casting straight at the world point, so an error in
// either camera conversion shows up as a shifted texture coordinate.
TEST_P(QuadRayUv, TheCameraRayReportsTheTextureCoordinateUnderTheScreenPoint) {
    Camera& camera = MakeCamera({0, 0, -10});
    engine::MeshCollider& quad = MakeQuad("Canvas", {1, 1, 0});
    const Vec3 screen = camera.WorldToScreenPoint(Vec3(GetParam().world));
    engine::RaycastHit hit;
    ASSERT_TRUE(engine::Physics::Raycast(camera.ScreenPointToRay(screen), hit));
    EXPECT_EQ(hit.collider.get(), &quad);
    EXPECT_NEAR(hit.textureCoord.x, GetParam().uv.x, 1e-4f);
    EXPECT_NEAR(hit.textureCoord.y, GetParam().uv.y, 1e-4f);
    EXPECT_NEAR(hit.point.z, 0, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(Points, QuadRayUv,
                         testing::Values(UvCase{{1, 1}, {0.5f, 0.5f}}, UvCase{{0.5f, 1.5f}, {0.25f, 0.75f}},
                                         UvCase{{1.9f, 0.1f}, {0.95f, 0.05f}}, UvCase{{0, 0}, {0, 0}}));

TEST_F(QuadRay, ATurnedAndScaledQuadStillReportsItsOwnTextureCoordinate) {
    engine::MeshCollider& quad = MakeQuad("Canvas", {0, 0, 0});
    quad.transform().SetLocalRotation(90);
    quad.transform().SetLocalScale({2, 1, 1});
    // Local (-1, 0.5) lies at world (-0.5, -2) after scaling x by 2 and turning a quarter left.
    engine::RaycastHit hit;
    // The hit must be turned back into the quad's local space before the coordinate is read: local
    // (-1, 0.5) on a span of -1 to 1 gives ((-1 + 1) / 2, (0.5 + 1) / 2) = (0, 0.75).
    ASSERT_TRUE(engine::Physics::Raycast({{-0.5f, -2, -5}, {0, 0, 1}}, hit));
    EXPECT_NEAR(hit.textureCoord.x, 0, 1e-4f);
    EXPECT_NEAR(hit.textureCoord.y, 0.75f, 1e-4f);
}

// The ray starts at z -10, so the front quad at z -1 is 9 units away and the back one at z 1 is
// 11. The mask has one bit per layer: 1u << 5 skips the nearer quad on layer 3, and a length of 8
// falls short of both.
TEST_F(QuadRay, TheNearestQuadOnALayerOfTheMaskIsHit) {
    engine::MeshCollider& front = MakeQuad("Front", {0, 0, -1}, 3);
    engine::MeshCollider& back = MakeQuad("Back", {0, 0, 1}, 5);
    const engine::Ray ray{{0.5f, 0.5f, -10}, {0, 0, 1}};
    engine::RaycastHit hit;
    ASSERT_TRUE(engine::Physics::Raycast(ray, hit));
    EXPECT_EQ(hit.collider.get(), &front);
    EXPECT_NEAR(hit.distance, 9, 1e-4f);
    ASSERT_TRUE(engine::Physics::Raycast(ray, hit, 100, 1u << 5));
    EXPECT_EQ(hit.collider.get(), &back);
    EXPECT_FALSE(engine::Physics::Raycast(ray, hit, 100, 1u << 4)) << "no quad on layer 4";
    EXPECT_FALSE(engine::Physics::Raycast(ray, hit, 8)) << "both quads lie beyond 8 units";
    front.SetEnabled(false);
    back.gameObject().SetActive(false);
    EXPECT_FALSE(engine::Physics::Raycast(ray, hit)) << "disabled and inactive colliders are not hit";
    EXPECT_FALSE(engine::Physics::Raycast({{5, 5, -10}, {0, 0, 1}}, hit)) << "beside the quads";
}

class CanvasScale : public CameraView {};

// The reference frame is 1080 x 1920 canvas units and the view is 10 world units high, so one
// canvas unit is 10 / 1920 of a world unit. The corner at (540, 960) thus lies 2.8125 and 5 from
// the centre. No frame runs before the checks, so the mapping must hold as soon as the component
// is added.
TEST_F(CanvasScale, AScreenSpaceCanvasMapsTheReferenceFrameOntoTheCamerasView) {
    MakeCamera({3, -1, -10});
    engine::GameObject& canvas = Make("Canvas");
    canvas.AddComponent<engine::Canvas>();
    engine::GameObject& topRight = Make("TopRight", &canvas);
    topRight.transform().SetLocalPosition({540, 960});
    ExpectNear(canvas.transform().localScale(), Vec3(1, 1, 1) * (10.0f / 1920), "scale");
    ExpectNear(canvas.transform().position(), {3, -1, 0}, "the canvas sits on the camera's centre");
    ExpectNear(topRight.transform().position(), {3 + 2.8125f, -1 + 5, 0}, "the frame's corner in world units");
    engine::GameObject& palette = Make("Palette", &canvas);
    palette.transform().SetLocalPosition({-350, 0});
    ExpectNear(palette.transform().position(), {3 - 350 * 10.0f / 1920, -1, 0}, "x = -350 canvas units");
}

TEST_F(CanvasScale, WorldSpaceAndNestedCanvasesKeepTheirTransforms) {
    Camera& camera = MakeCamera({0, 0, -10});
    // Half the view height, set before the canvas is added: the view is now 5 units high and the
    // scale 5 / 1920.
    camera.orthographicSize = 2.5f;
    engine::GameObject& root = Make("Canvas");
    root.AddComponent<engine::Canvas>();
    EXPECT_NEAR(root.transform().localScale().x, 5.0f / 1920, 1e-7f) << "half the view, half the scale";

    engine::GameObject& nested = Make("Popup", &root);
    nested.transform().SetLocalScale({0.5f, 0.5f, 1});
    nested.AddComponent<engine::Canvas>();
    EXPECT_EQ(nested.transform().localScale(), Vec3(0.5f, 0.5f, 1));

    engine::GameObject& sign = Make("Sign");
    sign.SetActive(false);  // set up before it wakes, as a scene file does
    sign.transform().SetLocalScale({2, 2, 2});
    // The mode has to change before the object is activated, since a root canvas left in its
    // default mode takes its scale from the camera, as the first one here does.
    sign.AddComponent<engine::Canvas>().renderMode = engine::RenderMode::WorldSpace;
    sign.SetActive(true);
    EXPECT_EQ(sign.transform().localScale(), Vec3(2, 2, 2));
}

}  // namespace
