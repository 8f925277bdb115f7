/*
 * Checks how drawing assets described in JSON become textures, materials, meshes and byte colours.
 * The tests pass a JSON value to one helper, which runs the field codec for the wanted type inside
 * a made-up load context. Good descriptions are judged by the object that results, bad ones by the
 * SceneError they raise.
 */
#include <gtest/gtest.h>

#include "engine/assets/DrawingFields.h"
#include "engine/core/SceneError.h"
#include "tests/support/EngineTest.h"

namespace {

using engine::Color32;
using nlohmann::json;

// Starts from an empty value and lets the codec fill it, so a null description can leave a shared
// pointer empty. The context's `where` is the place that error messages quote, and BadTextures
// searches for its "field 'tex'" part.
template <class V>
V Read(const json& j) {
    engine::LoadContext ctx("test.json", [](const std::string&) { return nullptr; });
    ctx.where = "test.json: object 'Canvas': component 'PaintEngine': field 'tex'";
    V value{};
    engine::FieldCodec<V>::Read(value, j, ctx);
    return value;
}

class DrawingFieldsTest : public testing_support::EngineTest {};

TEST_F(DrawingFieldsTest, TexturesAreMadeFromTheirDescription) {
    auto texture = Read<std::shared_ptr<engine::Texture2D>>(
        json::parse(R"({"name": "Board", "width": 4, "height": 2, "color": [1, 1, 1], "pattern": "checker",
                        "patternColor": [0, 0, 0, 1], "cell": 1, "readable": false})"));
    ASSERT_TRUE(texture);
    EXPECT_EQ(texture->name, "Board");
    EXPECT_FALSE(texture->isReadable);
    // The description made the texture unreadable, so the flag is turned on before the pixels are
    // asked for.
    texture->isReadable = true;
    auto pixels = texture->GetPixels32();
    // Pixels are stored row by row, 4 to a row. With cells of 1 pixel the colour flips at each
    // step: index 1 is the next column and index 4 the start of the next row, both black. The
    // three-part white gets full alpha.
    EXPECT_EQ(pixels[0], (Color32{255, 255, 255, 255}));
    EXPECT_EQ(pixels[1], (Color32{0, 0, 0, 255}));
    EXPECT_EQ(pixels[4], (Color32{0, 0, 0, 255}));
    EXPECT_FALSE(Read<std::shared_ptr<engine::Texture2D>>(nullptr));
}

// A faulty description and a fragment its message must contain, so the rest of the wording may
// change freely.
struct BadCase {
    const char* json;
    const char* message;
};

class BadTextures : public DrawingFieldsTest, public testing::WithParamInterface<BadCase> {};

// The message must name both the place and the fault. FAIL() returns from the test at once, so a
// description that is accepted does not reach the checks below.
TEST_P(BadTextures, AreRefusedWithTheFieldNamed) {
    try {
        Read<std::shared_ptr<engine::Texture2D>>(json::parse(GetParam().json));
        FAIL() << "accepted";
    } catch (const engine::SceneError& error) {
        EXPECT_NE(std::string(error.what()).find("field 'tex'"), std::string::npos) << error.what();
        EXPECT_NE(std::string(error.what()).find(GetParam().message), std::string::npos) << error.what();
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, BadTextures,
                         testing::Values(BadCase{R"({"width": 0, "height": 2})", "width and a height"},
                                         BadCase{R"({"width": 2, "height": 2, "colour": [1, 1, 1]})", "unknown key \"colour\""},
                                         BadCase{R"({"width": 2, "height": 2, "pattern": "waves"})", "unknown texture pattern"},
                                         BadCase{R"({"width": 2, "height": 2.5})", "height"},
                                         BadCase{R"("Board")", "expected a texture"}));

TEST_F(DrawingFieldsTest, MaterialsDeclareTheirPropertiesAndTakeTexturesOnThem) {
    auto material = Read<std::shared_ptr<engine::Material>>(json::parse(
        R"({"name": "CanvasDefault", "properties": ["_MainTex"], "textures": {"_MainTex": {"width": 2, "height": 2}}})"));
    EXPECT_EQ(material->name, "CanvasDefault");
    EXPECT_FALSE(material->HasProperty("_MaskTex"));
    EXPECT_EQ(material->GetTexture("_MainTex")->width(), 2);
    // A texture for a property that was not declared is refused even when the texture itself is
    // null.
    EXPECT_THROW(Read<std::shared_ptr<engine::Material>>(json::parse(R"({"textures": {"_MaskTex": null}})")),
                 engine::SceneError);
}

TEST_F(DrawingFieldsTest, MeshesAreQuadsAndByteColoursAreWholeNumbers) {
    auto mesh = Read<std::shared_ptr<engine::Mesh>>(json::parse(R"({"quad": [4, 2]})"));
    // The quad is centred, so a 4 x 2 one has its far corner at half its size, (2, 1).
    EXPECT_EQ(mesh->vertices[2], (engine::Vec3{2, 1, 0}));
    EXPECT_EQ(Read<Color32>(json::parse("[255, 0, 10]")), (Color32{255, 0, 10, 255}));
    // JSON 1.0 is parsed as a floating-point number and refused though its value is whole, which
    // keeps byte colours apart from the 0 to 1 colours used for textures. 256 is one past the
    // largest byte.
    EXPECT_THROW(Read<Color32>(json::parse("[1.0, 0, 0]")), engine::SceneError);
    EXPECT_THROW(Read<Color32>(json::parse("[256, 0, 0]")), engine::SceneError);
}

}  // namespace
