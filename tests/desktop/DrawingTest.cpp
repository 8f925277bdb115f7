#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <memory>

#include "apps/desktop/OffscreenView.h"
#include "engine/animation/ParticleSystem.h"
#include "engine/assets/Material.h"
#include "engine/assets/Mesh.h"
#include "engine/assets/MeshFilter.h"
#include "engine/assets/MeshRenderer.h"
#include "engine/assets/Sprite.h"
#include "engine/assets/Texture2D.h"
#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Camera.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "tests/support/EngineTest.h"

namespace {

using engine::Color32;

constexpr Color32 kWhite{255, 255, 255, 255};
constexpr Color32 kBlack{0, 0, 0, 255};

bool Near(Color32 a, Color32 b, int tolerance = 10) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance;
}

std::string Show(Color32 c) {
    return "(" + std::to_string(c.r) + ", " + std::to_string(c.g) + ", " + std::to_string(c.b) + ")";
}

// The drawing test scene (tests/desktop/data/Drawing.json) drawn offscreen; points are asked of the
// engine's camera, so each check says "this object is drawn where the engine says it is".
class Drawing : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Open(540, 960);
        engine().LoadSceneNow(TEST_DATA_DIR "/Drawing.json");
        Frames(1);
    }
    void TearDown() override {
        view_.reset();
        EngineTest::TearDown();
    }

    void Open(int width, int height) {
        view_.reset();
        std::string error;
        view_ = OffscreenView::Open(width, height, engine().contentDirectory(), error);
        ASSERT_TRUE(view_) << error;
    }

    engine::GameObject& Object(const std::string& name) {
        engine::GameObject* found = engine::GameObject::Find(name);
        if (!found) throw std::runtime_error("no object " + name);
        return *found;
    }

    // A point given in the object's own units (canvas units under the canvas), in the world.
    engine::Vec3 WorldPoint(const std::string& name, float localX = 0, float localY = 0) {
        return Object(name).transform().TransformPoint({localX, localY, 0});
    }
    // Where the engine's camera says a world point is on the drawn frame (top-left origin).
    static std::pair<int, int> FramePixelOf(engine::Vec3 world) {
        const engine::Vec3 screen = engine::Camera::main()->WorldToScreenPoint(world);
        return {static_cast<int>(screen.x), static_cast<int>(static_cast<float>(engine::Screen::height()) - screen.y)};
    }
    Color32 PixelAtWorld(engine::Vec3 world) {
        const auto [x, y] = FramePixelOf(world);
        return view_->Capture().At(x, y);
    }
    Color32 PixelAt(const std::string& name, float localX = 0, float localY = 0) {
        return PixelAtWorld(WorldPoint(name, localX, localY));
    }
    // How many pixels of the square of `half` pixels around the world point differ from white.
    int NonWhiteAround(engine::Vec3 world, int halfWidth, int halfHeight, int tolerance = 3) {
        const FramePixels frame = view_->Capture();
        const auto [cx, cy] = FramePixelOf(world);
        int count = 0;
        for (int y = cy - halfHeight; y <= cy + halfHeight; ++y)
            for (int x = cx - halfWidth; x <= cx + halfWidth; ++x) count += !Near(frame.At(x, y), kWhite, tolerance);
        return count;
    }

    std::unique_ptr<OffscreenView> view_;
};

// A texture of four quadrants: bottom-left red, bottom-right green, top-left blue, top-right black.
std::shared_ptr<engine::Texture2D> QuadrantTexture() {
    auto texture = std::make_shared<engine::Texture2D>(4, 4);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x)
            texture->SetPixel(x, y, y < 2 ? (x < 2 ? engine::Color{1, 0, 0, 1} : engine::Color{0, 1, 0, 1})
                                          : (x < 2 ? engine::Color{0, 0, 1, 1} : engine::Color{0, 0, 0, 1}));
    texture->filterMode = engine::FilterMode::Point;
    texture->Apply();
    return texture;
}

struct PlacedColour {
    const char* object;
    float x, y;  // canvas units from the object's position
    Color32 expected;
    const char* why;
};

class PlacedColours : public Drawing, public testing::WithParamInterface<PlacedColour> {};

TEST_P(PlacedColours, AreDrawnWhereTheCameraPutsTheObject) {
    const PlacedColour& c = GetParam();
    const Color32 seen = PixelAt(c.object, c.x, c.y);
    EXPECT_TRUE(Near(seen, c.expected)) << c.why << ": saw " << Show(seen) << ", expected " << Show(c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Scene, PlacedColours,
    testing::Values(PlacedColour{"Red", 0, 0, {255, 0, 0, 255}, "an image without a picture is a coloured rectangle"},
                    PlacedColour{"Red", 90, 90, {255, 0, 0, 255}, "the rectangle reaches its corners"},
                    PlacedColour{"Red", 115, 0, kWhite, "and ends at its edge"},
                    PlacedColour{"Under", 0, 0, {255, 255, 0, 255}, "a child is drawn over its parent"},
                    PlacedColour{"Under", 120, 0, {0, 255, 0, 255}, "the parent shows around the child"},
                    PlacedColour{"HalfFilled", -70, 0, {0, 0, 255, 255}, "a half-filled image shows its left half"},
                    PlacedColour{"HalfFilled", 70, 0, kWhite, "and not its right half"},
                    PlacedColour{"HalfSeen", 0, 0, {128, 128, 128, 255}, "half-transparent black over white"}));

TEST_F(Drawing, InactiveObjectsAreNotDrawn) {
    const engine::Vec3 under = WorldPoint("Under");
    EXPECT_TRUE(Near(PixelAtWorld(under), {255, 255, 0, 255}));
    Object("Under").SetActive(false);
    EXPECT_TRUE(Near(PixelAtWorld(under), kWhite)) << "neither the parent nor its child";
}

TEST_F(Drawing, ArtIsDrawnFromItsSvgFile) {
    const engine::Vec3 germ = WorldPoint("Germ");
    EXPECT_GT(NonWhiteAround(germ, 40, 40), 40 * 40) << "the germ picture left its place white";
    Object("Germ").SetActive(false);
    EXPECT_EQ(NonWhiteAround(germ, 40, 40), 0) << "the germ's place without it";
}

// Each size a picture is drawn at has its own stretched copy: drawn at one size, then at another,
// then at the first again, it looks as it did the first time.
TEST_F(Drawing, APictureResizedAndBackLooksAsItDid) {
    engine::Transform& germ = Object("Germ").transform();
    germ.SetLocalScale({1.3f, 1.3f, 1});
    const FramePixels first = view_->Capture();
    germ.SetLocalScale({0.7f, 0.7f, 1});
    const FramePixels smaller = view_->Capture();
    germ.SetLocalScale({1.3f, 1.3f, 1});
    EXPECT_FALSE(first.pixels == smaller.pixels) << "the germ shrank";
    EXPECT_TRUE(view_->Capture().pixels == first.pixels);
}

// The smallest box holding every pixel around a point that is not white: left, top, right, bottom.
std::array<int, 4> NonWhiteBox(const FramePixels& frame, std::pair<int, int> around, int half) {
    std::array<int, 4> box{frame.width, frame.height, -1, -1};
    for (int y = std::max(0, around.second - half); y <= std::min(frame.height - 1, around.second + half); ++y)
        for (int x = std::max(0, around.first - half); x <= std::min(frame.width - 1, around.first + half); ++x)
            if (!Near(frame.At(x, y), kWhite, 3)) box = {std::min(box[0], x), std::min(box[1], y), std::max(box[2], x), std::max(box[3], y)};
    return box;
}

// A picture that grows frame after frame (a panel popping up) is drawn scaled while it grows: where
// and as large as the picture drawn at that size, its colours close to it. Once it holds its size
// for a frame it is that picture again, pixel for pixel.
TEST_F(Drawing, APictureGrowingFrameAfterFrameKeepsItsPlaceAndSizeAndIsExactAtRest) {
    engine::Transform& germ = Object("Germ").transform();
    const auto centre = FramePixelOf(WorldPoint("Germ"));
    germ.SetLocalScale({1.3f, 1.3f, 1});
    const FramePixels atRest = view_->Capture();
    FramePixels growing;
    for (const float scale : {1.0f, 1.1f, 1.2f, 1.3f}) {
        Frames(1);
        germ.SetLocalScale({scale, scale, 1});
        growing = view_->Capture();
    }
    const auto expected = NonWhiteBox(atRest, centre, 60), seen = NonWhiteBox(growing, centre, 60);
    for (size_t side = 0; side < 4; ++side) EXPECT_NEAR(seen[side], expected[side], 1) << "side " << side << " of the growing germ";
    int far = 0;
    for (size_t i = 0; i < atRest.pixels.size(); ++i) far += !Near(atRest.pixels[i], growing.pixels[i], 60);
    EXPECT_LT(far, 2000) << "pixels of the growing germ far from the germ drawn at its size";

    Frames(1);
    EXPECT_TRUE(view_->Capture().pixels == atRest.pixels) << "the germ at rest";
}

// A picture without a transparent pixel (the clinic's wall) over the red square: drawn opaque it
// hides the square, half seen it shows the square through, and turned it leaves the square's
// corners showing rather than the dark corners of its turned copy.
TEST_F(Drawing, AnOpaquePictureShowsWhatIsUnderItWhenHalfSeenOrTurned) {
    engine::GameObject& wall = Make("Wall", &Object("Red"));
    auto& image = wall.AddComponent<engine::Image>();
    image.sprite = "bg_clinic";
    image.rectTransform().sizeDelta = {200, 200};
    const Color32 opaque = PixelAt("Red");
    EXPECT_FALSE(Near(opaque, {255, 0, 0, 255})) << "the wall hides the square";

    image.color = {1, 1, 1, 0.5f};
    const Color32 half = PixelAt("Red");
    const Color32 mixed{static_cast<uint8_t>((opaque.r + 255) / 2), static_cast<uint8_t>(opaque.g / 2),
                        static_cast<uint8_t>(opaque.b / 2), 255};
    EXPECT_TRUE(Near(half, mixed, 4)) << "half the wall over the square: saw " << Show(half) << ", expected " << Show(mixed);

    image.color = {1, 1, 1, 1};
    wall.transform().SetLocalRotation(45);
    EXPECT_TRUE(Near(PixelAt("Red", 90, 90), {255, 0, 0, 255})) << "the square's corner beside the turned wall";
    EXPECT_FALSE(Near(PixelAt("Red"), {255, 0, 0, 255})) << "the turned wall still hides the square's middle";
}

// Mirrored pictures, and those turned half round, are mirrored copies: the germ (not symmetric:
// its shine is at the top-left) shows each pixel where the mirror puts it, in the same rectangle.
// A turn too small to move a corner by a tenth of a pixel leaves it as it is.
TEST_F(Drawing, APictureMirroredOrTurnedHalfRoundShowsEachPixelWhereTheMirrorPutsIt) {
    struct Case {
        float rotation, scaleX, scaleY;
        bool acrossMirrored, upMirrored;
    };
    engine::Transform& germ = Object("Germ").transform();
    const FramePixels upright = view_->Capture();
    const auto [left, top] = FramePixelOf(WorldPoint("Germ", -100, 100));
    const auto [right, bottom] = FramePixelOf(WorldPoint("Germ", 100, -100));
    for (const Case& c : {Case{180, 1, 1, true, true}, Case{0, -1, 1, true, false}, Case{0, 1, -1, false, true},
                          Case{0.02f, 1, 1, false, false}}) {
        germ.SetLocalRotation(c.rotation);
        germ.SetLocalScale({c.scaleX, c.scaleY, 1});
        const FramePixels mirrored = view_->Capture();
        int misplaced = 0;
        for (int y = top; y < bottom; ++y)
            for (int x = left; x < right; ++x) {
                const int fromX = c.acrossMirrored ? left + right - 1 - x : x, fromY = c.upMirrored ? top + bottom - 1 - y : y;
                misplaced += !Near(mirrored.At(x, y), upright.At(fromX, fromY), 2);
            }
        EXPECT_LT(misplaced, (right - left) * (bottom - top) / 100) << "turned " << c.rotation << ", scaled " << c.scaleX << " x " << c.scaleY;
    }
}

// A picture of one colour (the dim panel: dark, a little over half seen through) is drawn as its
// colour tinted and blended: over the red square, turned or not.
TEST_F(Drawing, APlainPictureIsItsColourTintedAndBlended) {
    struct Case {
        engine::Color tint;
        float rotation;
        Color32 expected;
    };
    engine::GameObject& dim = Make("Dim", &Object("Red"));
    auto& image = dim.AddComponent<engine::Image>();
    image.sprite = "panel_dim";
    image.rectTransform().sizeDelta = {200, 200};
    // #1d1430 at opacity .55 (alpha 140), its alpha and colour multiplied by the tint's, over red.
    for (const Case& c : {Case{{0, 0, 0, 0.6f}, 0, {171, 0, 0, 255}}, Case{{1, 1, 1, 0.5f}, 0, {192, 5, 13, 255}},
                          Case{{0, 0, 0, 0.6f}, 30, {171, 0, 0, 255}}}) {
        image.color = c.tint;
        dim.transform().SetLocalRotation(c.rotation);
        const Color32 seen = PixelAt("Red");
        EXPECT_TRUE(Near(seen, c.expected, 3)) << "turned " << c.rotation << ": saw " << Show(seen) << ", expected " << Show(c.expected);
    }
}

TEST_F(Drawing, AMissingPictureIsSkippedWithAWarningNamingIt) {
    engine::GameObject& missing = Make("Missing", &Object("Canvas"));
    missing.transform().SetLocalPosition({-300, -300, 0});
    missing.AddComponent<engine::Image>().sprite = "no_such_picture";
    EXPECT_EQ(NonWhiteAround(WorldPoint("Missing"), 40, 40), 0);
    EXPECT_TRUE(engine::Log::Contains("no_such_picture"));
}

TEST_F(Drawing, TextIsDrawnInItsRectangle) {
    const engine::Vec3 label = WorldPoint("Label");
    EXPECT_GT(NonWhiteAround(label, 150, 30, 60), 200) << "the letters of \"Hello\"";
    Object("Label").SetActive(false);
    EXPECT_EQ(NonWhiteAround(label, 150, 30), 0);
}

TEST_F(Drawing, AWiderWindowShowsTheFrameBetweenBars) {
    Open(960, 960);
    const FramePixels frame = view_->Capture();
    EXPECT_TRUE(Near(frame.At(5, 480), kBlack)) << "bar on the left";
    EXPECT_TRUE(Near(frame.At(954, 480), kBlack)) << "bar on the right";
    EXPECT_TRUE(Near(frame.At(480, 5), kWhite)) << "the frame fills the height";
    EXPECT_TRUE(Near(PixelAt("Red"), {255, 0, 0, 255})) << "the camera's point of the red square";
}

TEST_F(Drawing, RuntimeTexturesAreUploadedAgainWhenApplied) {
    auto texture = QuadrantTexture();
    engine::GameObject& painted = Make("Painted", &Object("Canvas"));
    painted.transform().SetLocalPosition({0, 0, 0});
    auto& raw = painted.AddComponent<engine::RawImage>();
    raw.rectTransform().sizeDelta = {400, 400};
    raw.texture = texture;
    EXPECT_TRUE(Near(PixelAt("Painted", -100, -100), {255, 0, 0, 255})) << "pixel (0, 0) is the bottom-left";
    EXPECT_TRUE(Near(PixelAt("Painted", 100, -100), {0, 255, 0, 255}));
    EXPECT_TRUE(Near(PixelAt("Painted", -100, 100), {0, 0, 255, 255}));
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 2; ++x) texture->SetPixel(x, y, {1, 1, 0, 1});
    EXPECT_TRUE(Near(PixelAt("Painted", -100, -100), {255, 0, 0, 255})) << "changed but not applied yet";
    texture->Apply();
    EXPECT_TRUE(Near(PixelAt("Painted", -100, -100), {255, 255, 0, 255})) << "applied";
}

TEST_F(Drawing, PicturesTurnAndMirrorWithTheirObject) {
    engine::GameObject& red = Object("Red");
    red.transform().SetLocalRotation(45);
    EXPECT_TRUE(Near(PixelAt("Red", 90, 90), {255, 0, 0, 255})) << "the turned corner";
    const engine::Vec3 oldCorner = red.transform().TransformPoint({127, 0, 0});  // where (90, 90) was
    EXPECT_TRUE(Near(PixelAtWorld(oldCorner), kWhite)) << "left bare by the turn";

    engine::GameObject& mirrored = Make("Mirrored", &Object("Canvas"));
    mirrored.transform().SetLocalScale({-1, 1, 1});
    auto& raw = mirrored.AddComponent<engine::RawImage>();
    raw.rectTransform().sizeDelta = {400, 400};
    raw.texture = QuadrantTexture();
    EXPECT_TRUE(Near(PixelAtWorld(WorldPoint("Canvas", 100, -100)), {255, 0, 0, 255})) << "red goes to the right";
    EXPECT_TRUE(Near(PixelAtWorld(WorldPoint("Canvas", 100, 100)), {0, 0, 255, 255})) << "and blue";
}

TEST_F(Drawing, ARuntimeSpriteShowsItsPartOfTheTexture) {
    engine::GameObject& object = Make("Sprite", &Object("Canvas"));
    auto& image = object.AddComponent<engine::Image>();
    image.rectTransform().sizeDelta = {400, 400};
    // The bottom-right quadrant (texture pixels from the bottom-left): all green.
    image.runtimeSprite = std::make_shared<engine::Sprite>(QuadrantTexture(), engine::Sprite::Rect{2, 0, 2, 2},
                                                           engine::Vec2{0.5f, 0.5f});
    for (const auto& [x, y] : {std::pair{-150, -150}, {150, 150}, {-150, 150}, {150, -150}})
        EXPECT_TRUE(Near(PixelAt("Sprite", static_cast<float>(x), static_cast<float>(y)), {0, 255, 0, 255}))
            << x << ", " << y;
}

TEST_F(Drawing, TheMeshOfThePaintCanvasShowsItsMaterialsTexture) {
    engine::GameObject& quad = Make("PaintCanvas");
    quad.transform().SetPosition({1.5f, -1, 0});
    quad.AddComponent<engine::MeshFilter>().sharedMesh = engine::Mesh::Quad(2, 2);
    auto material = std::make_shared<engine::Material>("Paint");
    material->SetTexture("_MainTex", QuadrantTexture());
    quad.AddComponent<engine::MeshRenderer>().sharedMaterial = material;
    EXPECT_TRUE(Near(PixelAtWorld({1, -1.5f, 0}), {255, 0, 0, 255})) << "texture (0, 0) at the bottom-left";
    EXPECT_TRUE(Near(PixelAtWorld({2, -1.5f, 0}), {0, 255, 0, 255}));
    EXPECT_TRUE(Near(PixelAtWorld({1, -0.5f, 0}), {0, 0, 255, 255}));
    EXPECT_TRUE(Near(PixelAtWorld({2, -0.5f, 0}), kBlack));
    EXPECT_TRUE(Near(PixelAtWorld({2.6f, -1, 0}), kWhite)) << "the quad is two units wide";
}

TEST_F(Drawing, ParticlesSpreadFromWhereTheyPlayedAndFade) {
    auto& burst = Make("Burst").AddComponent<engine::ParticleSystem>();
    burst.duration = 1;
    burst.transform().SetPosition({-1.5f, -3.2f, 0});
    auto changedPixels = [&] { return NonWhiteAround(burst.transform().position(), 80, 80); };
    EXPECT_EQ(changedPixels(), 0) << "not played yet";
    burst.Play();
    Frames(15);
    EXPECT_GT(changedPixels(), 100) << "a quarter second into the burst";
    Frames(60);
    EXPECT_EQ(changedPixels(), 0) << "the burst is over";
}

}  // namespace
