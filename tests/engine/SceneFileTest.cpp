/*
 * Loads scene files, good and bad, and checks both what arrives in the components and the exact
 * words of a refusal. A small good document serves as the base: it is loaded as it is, or changed
 * in one place and expected to fail. A failed load must leave the current scene as it was and wake
 * no component of the refused file. Test components describe their fields through Reflect, which
 * serves reading as well as dumping.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "engine/animation/TweenAnimation.h"
#include "engine/base/Log.h"
#include "engine/core/Component.h"
#include "engine/core/FieldTable.h"
#include "engine/core/SceneError.h"
#include "engine/core/SceneLoader.h"
#include "tests/support/EngineTest.h"

using engine::GameObject;
using engine::Ref;
using nlohmann::json;

namespace {

// Counts Awake calls across all Holders; set to zero before each test and again just before a bad
// file is loaded.
int awakenings = 0;

// A record rather than a component: it lives in a Holder's list and has its own Reflect, so errors
// inside it name both the list entry and the field.
struct Step {
    std::string toolName;
    int count = 0;
    std::vector<Ref<GameObject>> targets;

    template <class T>
    static void Reflect(engine::FieldTable<T>& t) {
        t.field("toolName", &Step::toolName).field("count", &Step::count).field("targets", &Step::targets);
    }
};

class Holder : public engine::Component {
public:
    std::vector<Step> steps;
    // The default differs from the 2 in the good scene, so a field that was not read would be
    // noticed.
    float speed = 0.5f;
    Ref<engine::TweenAnimation> animation;

    template <class T>
    static void Reflect(engine::FieldTable<T>& t) {
        t.field("steps", &Holder::steps).field("speed", &Holder::speed).field("animation", &Holder::animation);
    }
    void Awake() override { ++awakenings; }
};

class SceneFiles : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // Registered before any load, since the good scene names this type.
        engine().registry().Register<Holder>("Holder");
        awakenings = 0;
    }
    // The scene takes its name from the file, so whatever is written here and loaded is called
    // "scene". A second call replaces the file.
    std::string WriteScene(const json& document) {
        const auto file = dataDir() / "scene.json";
        std::ofstream(file) << document.dump(2);
        return file.string();
    }
    // Root's fields refer to "Root/Spot", an inactive child that appears later in the text, so
    // references can be resolved only once the objects exist. The paths used by the bad cases
    // point into this document and depend on its layout.
    static json GoodScene() {
        return json::parse(R"({"objects": [
            {"name": "Root", "components": [
                {"type": "Holder", "speed": 2,
                 "steps": [{"toolName": "brush", "count": 2, "targets": ["Root/Spot", "Root"]}],
                 "animation": "Root/Spot"}],
             "children": [{"name": "Spot", "tag": "dirt", "active": false,
                           "components": [{"type": "TweenAnimation", "autoPlay": false}]}]}
        ]})");
    }
};

TEST_F(SceneFiles, TheDocumentedExampleLoads) {
    engine().LoadSceneNow(std::string(DENTIST_SOURCE_DIR) + "/docs/examples/example-scene.json");
    EXPECT_EQ(engine().activeScene().name, "example-scene");
    GameObject* brush = GameObject::Find("Brush");
    ASSERT_NE(brush, nullptr);
    EXPECT_EQ(brush->tag(), "ActiveTool");
    // The expected value is about 1.823; the tolerance leaves room for float rounding.
    EXPECT_NEAR(brush->transform().position().x, 350 * 0.005208333f, 1e-4);
    EXPECT_EQ(brush->GetChild(0)->name(), "GrabHandle");
    auto* mouth = brush->parent()->FindChild("OpenMouth");
    ASSERT_NE(mouth, nullptr);
    EXPECT_FALSE(mouth->activeSelf());
    EXPECT_EQ(mouth->GetComponent<engine::TweenAnimation>()->target.get(), mouth);
}

TEST_F(SceneFiles, FieldsRecordsAndReferencesAreReadAndDumped) {
    engine().LoadSceneNow(WriteScene(GoodScene()));
    auto* holder = GameObject::Find("Root")->GetComponent<Holder>();
    ASSERT_NE(holder, nullptr);
    // The scene has a single Holder, so one call means it was woken once and not again when
    // references were filled in.
    EXPECT_EQ(awakenings, 1);
    ASSERT_EQ(holder->steps.size(), 1u);
    EXPECT_EQ(holder->steps[0].targets[0]->name(), "Spot");
    EXPECT_EQ(holder->animation->gameObject().name(), "Spot");
    // Dumping is the way back: references that became objects on loading turn into their paths
    // again.
    const json dump = engine().registry().Dump(*holder);
    EXPECT_EQ(dump["speed"], 2.0);
    EXPECT_EQ(dump["steps"][0]["targets"], json({"Root/Spot", "Root"}));
    EXPECT_EQ(dump["animation"], "Root/Spot");
}

// One change to the good scene: the place, the value put there and the message expected after the
// file name. The first field is only a label for the reader.
struct BadCase {
    const char* what;
    json::json_pointer pointer;
    json value;
    const char* message;
};

class BadSceneFiles : public SceneFiles, public testing::WithParamInterface<BadCase> {};

TEST_P(BadSceneFiles, AreRefusedWithOneMessageAndNothingHalfLoaded) {
    // A good scene is loaded first, so that there is something that must survive the refusal.
    engine().LoadSceneNow(WriteScene(GoodScene()));
    const BadCase& c = GetParam();
    json bad = GoodScene();
    // Indexing with a pointer replaces an existing value and adds a missing key. That is how
    // "sped" and "colour" come in as unknown names, while "speed" and "count" get a wrong value.
    bad[c.pointer] = c.value;
    const std::string file = WriteScene(bad);
    // The good scene's own Holder has already woken, so the count starts again from zero.
    awakenings = 0;
    try {
        engine().LoadSceneNow(file);
        FAIL() << "the bad scene loaded";
    } catch (const engine::SceneError& e) {
        // The whole message is compared, so any change of wording in the loader has to be made in
        // the table below too.
        EXPECT_EQ(std::string(e.what()), file + ": " + c.message);
    }
    EXPECT_EQ(awakenings, 0) << "no component of the refused file woke up";
    EXPECT_EQ(engine().activeScene().name, "scene") << "the current scene stays";
    EXPECT_NE(GameObject::Find("Root"), nullptr);
}

// Messages lead from the object's path through the component to the field, with an index where a
// list is involved. The count is an int: 1.5 is refused as not whole, and 5000000000 as beyond
// 2147483647. The nullptr given for the name becomes a JSON null, and the child without a name
// appears as "?" in the path.
INSTANTIATE_TEST_SUITE_P(
    Cases, BadSceneFiles,
    testing::Values(
        BadCase{"unknown type", json::json_pointer("/objects/0/children/0/components/0/type"), "Wobble",
                "object 'Root/Spot': component 'Wobble': unknown component type"},
        BadCase{"unknown field", json::json_pointer("/objects/0/components/0/sped"), 1,
                "object 'Root': component 'Holder': field 'sped': unknown field"},
        BadCase{"wrong kind", json::json_pointer("/objects/0/components/0/speed"), "fast",
                "object 'Root': component 'Holder': field 'speed': expected a number, got string"},
        BadCase{"wrong kind in a record", json::json_pointer("/objects/0/components/0/steps/0/count"), 1.5,
                "object 'Root': component 'Holder': field 'steps'[0]: field 'count': expected a whole number, got number"},
        BadCase{"a whole number too large", json::json_pointer("/objects/0/components/0/steps/0/count"),
                5000000000LL,
                "object 'Root': component 'Holder': field 'steps'[0]: field 'count': the number 5000000000 is out of range"},
        BadCase{"an enumeration number without a name",
                json::json_pointer("/objects/0/children/0/components/0/ease"), 99,
                "object 'Root/Spot': component 'TweenAnimation': field 'ease': unknown value 99"},
        BadCase{"dangling reference", json::json_pointer("/objects/0/components/0/steps/0/targets/1"), "Root/Nope",
                "object 'Root': component 'Holder': field 'steps'[0]: field 'targets'[1]: no object at path \"Root/Nope\""},
        BadCase{"reference to the wrong component", json::json_pointer("/objects/0/components/0/animation"), "Root",
                "object 'Root': component 'Holder': field 'animation': object \"Root\" has no component of the referenced type"},
        BadCase{"unknown object key", json::json_pointer("/objects/0/children/0/colour"), "red",
                "object 'Root/Spot': unknown key 'colour'"},
        BadCase{"object without a name", json::json_pointer("/objects/0/children/0/name"), nullptr,
                "object 'Root/?': every object needs a \"name\" string"}));

TEST_F(SceneFiles, MalformedJsonNamesTheFile) {
    const auto file = dataDir() / "broken.json";
    // The text breaks off after a trailing comma and a brace, with the list and the outer object
    // still open.
    std::ofstream(file) << "{\"objects\": [ {\"name\": \"A\", }";
    try {
        engine().LoadSceneNow(file.string());
        FAIL();
    } catch (const engine::SceneError& e) {
        EXPECT_EQ(std::string(e.what()).rfind(file.string() + ": malformed JSON: ", 0), 0u) << e.what();
    }
}

// A text the parser must give up on, with a part of the reason that has to appear in the message.
struct UnreadableText {
    const char* name;
    std::string text;
    const char* reason;
};

// Builds well-formed JSON with objects nested as deep as asked. Depth 1 gives {"objects":
// [{"name": "A", "children": []}]}.
std::string NestedObjects(int depth) {
    std::string text = R"({"objects": [)";
    for (int i = 0; i < depth; ++i) text += R"({"name": "A", "children": [)";
    for (int i = 0; i < depth; ++i) text += "]}";
    return text + "]}";
}

class UnreadableSceneTexts : public SceneFiles, public testing::WithParamInterface<UnreadableText> {};

TEST_P(UnreadableSceneTexts, AreRefusedLikeMalformedJsonAndTheSceneStays) {
    engine().LoadSceneNow(WriteScene(GoodScene()));
    const auto file = dataDir() / "unreadable.json";
    std::ofstream(file) << GetParam().text;
    try {
        engine().LoadSceneNow(file.string());
        FAIL();
    } catch (const engine::SceneError& e) {
        const std::string message = e.what();
        // The beginning is fixed and the reason may stand anywhere after it, so the parser's
        // remaining words do not matter.
        EXPECT_EQ(message.rfind(file.string() + ": malformed JSON: ", 0), 0u) << message;
        EXPECT_NE(message.find(GetParam().reason), std::string::npos) << message;
    }
    EXPECT_EQ(engine().activeScene().name, "scene");
}

// Both texts follow JSON's grammar. 1e999 is beyond the largest double, about 1.8e308, and 20000
// levels are far over the limit of 100 named in the message.
INSTANTIATE_TEST_SUITE_P(
    Texts, UnreadableSceneTexts,
    testing::Values(UnreadableText{"NumberNoDoubleHolds",
                                   R"({"objects": [{"name": "A", "transform": {"position": [1e999, 0]}}]})",
                                   "number overflow parsing '1e999'"},
                    UnreadableText{"TwentyThousandObjectsDeep", NestedObjects(20000), "nested deeper than 100 levels"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SceneFiles, AFolderInPlaceOfTheFileIsRefused) {
    // A folder differs from a missing file, because some platforms let a stream open a folder and
    // fail only on reading.
    const auto folder = dataDir() / "folder.json";
    std::filesystem::create_directories(folder);
    try {
        engine().LoadSceneNow(folder.string());
        FAIL();
    } catch (const engine::SceneError& e) {
        EXPECT_EQ(std::string(e.what()), folder.string() + ": cannot open the scene file");
    }
}

TEST_F(SceneFiles, UnknownSceneNamesAreRefused) {
    // The two ways of loading report differently: the immediate one throws, while the deferred one
    // returns normally and leaves a message in the log.
    EXPECT_THROW(engine().LoadSceneNow("NoSuchScene"), engine::SceneError);
    engine().LoadScene("NoSuchScene");
    EXPECT_TRUE(engine::Log::Contains("Scene 'NoSuchScene' is not in the build list"));
}

}  // namespace
