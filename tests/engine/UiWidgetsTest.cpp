/*
 * Checks buttons, images, texts and rectangles, mostly through scenes built as JSON. ButtonScene()
 * puts a Button and a Counter on a canvas, Load() writes the scene to a file and has the engine
 * read it, a tap runs the button's click bindings, and the Counter notes in Calls() which
 * operations ran. Faults in a binding show up at two moments: most are refused while the scene
 * loads and read through LoadError(), while a target destroyed later or an argument path that
 * names nothing is logged at the click. The later tests check sizes, corners and tweens, largely
 * on objects made in code.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/animation/Tweens.h"
#include "engine/assets/ArtLibrary.h"
#include "engine/assets/Sprite.h"
#include "engine/assets/Texture2D.h"
#include "engine/base/Log.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/SceneError.h"
#include "engine/ui/Button.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"
#include "tests/engine/UiScene.h"

namespace {

using engine::GameObject;
using engine::Vec2;
using nlohmann::json;

// What the bound operations did, in order.
std::vector<std::string>& Calls() {
    // A static that outlives a single test; Widgets::SetUp empties it.
    static std::vector<std::string> calls;
    return calls;
}

class Counter : public engine::Component {
public:
    template <class T>
    static void Reflect(engine::FieldTable<T>& t) {
        // Both Pick overloads go under one name; the casts are needed because the plain address of
        // an overloaded method is ambiguous. A binding with an argument reaches the first, one
        // without reaches the second.
        t.operation("Bump", &Counter::Bump)
            .operation("Add", &Counter::Add)
            .operation("Pick", static_cast<void (Counter::*)(engine::Ref<GameObject>)>(&Counter::Pick))
            .operation("Pick", static_cast<void (Counter::*)()>(&Counter::Pick));
    }
    void Bump() { Calls().push_back("Bump"); }
    void Add(int amount) { Calls().push_back("Add " + std::to_string(amount)); }
    void Pick(engine::Ref<GameObject> object) { Calls().push_back("Pick " + (object ? object->Path() : "none")); }
    void Pick() { Calls().push_back("Pick, no argument"); }
};

// A scene file with the camera, a canvas, a counter and a button bound to it.
json ButtonScene(const json& onClick, const json& buttonExtras = json::object()) {
    json button = {{"type", "Button"}, {"onClick", onClick}};
    // Adds the extra keys to the button component and replaces any already there, so {"enabled":
    // false} yields a disabled button in the same scene.
    button.update(buttonExtras);
    // In a braced list, pairs that start with a string become an object, and one more pair of
    // braces makes an array of it, as "components" needs. The button gets no position: at the
    // canvas centre it covers x -150..150, y -60..60.
    return {{"objects",
             {{{"name", "Main Camera"},
               {"tag", "MainCamera"},
               {"transform", {{"position", {0, 0, -10}}}},
               {"components", {{{"type", "Camera"}}}}},
              {{"name", "Canvas"},
               {"components", {{{"type", "Canvas"}}}},
               {"children",
                {{{"name", "Counter"}, {"components", {{{"type", "Counter"}}}}},
                 {{"name", "Play"},
                  {"components",
                   {{{"type", "RectTransform"}, {"sizeDelta", {300, 120}}}, {{"type", "Image"}}, button}}}}}}}}};
}

class Widgets : public ui_testing::UiScene {
protected:
    void SetUp() override {
        UiScene::SetUp();
        Calls().clear();
        // Has to come before Load(): the scenes name the type Counter, and a type the registry
        // does not know is refused.
        engine().registry().Register<Counter>("Counter");
    }
    void Load(const json& scene) {
        const auto file = dataDir() / "scene.json";
        // The stream is a temporary that closes at the end of this statement, so the whole text is
        // written out before the engine reads it.
        std::ofstream(file) << scene.dump(2);
        engine().LoadSceneNow(file.string());
    }
    // Returns the text of the refusal, or an empty string when the scene loads. Other exceptions
    // pass through and fail the test.
    std::string LoadError(const json& scene) {
        try {
            Load(scene);
        } catch (const engine::SceneError& e) {
            return e.what();
        }
        return "";
    }
    // One binding without an argument, one with a number and one with an object's path, all on the
    // same Counter. The order counts: a test below changes the last one by its index, 2.
    const json kBindings = json::array({{{"target", "Canvas/Counter"}, {"component", "Counter"}, {"operation", "Bump"}},
                                        {{"target", "Canvas/Counter"},
                                         {"component", "Counter"},
                                         {"operation", "Add"},
                                         {"argument", 3}},
                                        {{"target", "Canvas/Counter"},
                                         {"component", "Counter"},
                                         {"operation", "Pick"},
                                         {"argument", "Canvas/Play"}}});
};

TEST_F(Widgets, ATapOnAButtonRunsItsBindingsInOrderWithTheirArguments) {
    Load(ButtonScene(kBindings));
    Tap({0, 0});
    EXPECT_EQ(Calls(), (std::vector<std::string>{"Bump", "Add 3", "Pick Canvas/Play"}));
    // The button ends at y = 60, so 100 misses it and the count stays at 3.
    Tap({0, 100});
    EXPECT_EQ(Calls().size(), 3u) << "a tap beside the 300 x 120 button";
}

TEST_F(Widgets, ABindingReachesTheOverloadThatTakesWhatItPasses) {
    Load(ButtonScene(json::array({{{"target", "Canvas/Counter"}, {"component", "Counter"}, {"operation", "Pick"}},
                                  {{"target", "Canvas/Counter"},
                                   {"component", "Counter"},
                                   {"operation", "Pick"},
                                   {"argument", "Canvas/Counter"}}})));
    Tap({0, 0});
    EXPECT_EQ(Calls(), (std::vector<std::string>{"Pick, no argument", "Pick Canvas/Counter"}));
}

struct OffCase {
    const char* name;
    json buttonExtras;
};

class ButtonOff : public Widgets, public testing::WithParamInterface<OffCase> {};

TEST_P(ButtonOff, DoesNothingWhenTapped) {
    Load(ButtonScene(kBindings, GetParam().buttonExtras));
    Tap({0, 0});
    EXPECT_TRUE(Calls().empty());
}

INSTANTIATE_TEST_SUITE_P(Ways, ButtonOff,
                         testing::Values(OffCase{"NotInteractable", {{"interactable", false}}},
                                         OffCase{"Disabled", {{"enabled", false}}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Widgets, ABindingWhoseTargetIsGoneIsReportedAtTheClick) {
    Load(ButtonScene(kBindings));
    // The target has to exist while the scene loads, or the load itself is refused. Destroying it
    // afterwards and running a frame leaves all three bindings with nothing to call.
    GameObject::Destroy(GameObject::Find("Counter"));
    Frames(1);
    Tap({0, 0});
    EXPECT_TRUE(Calls().empty());
    EXPECT_TRUE(engine::Log::Contains("Button 'Canvas/Play': click binding Counter.Bump: the target is gone"));
}

TEST_F(Widgets, AnObjectArgumentThatNamesNothingIsReportedAtTheClick) {
    // A copy, as kBindings is const; entry 2 is the Pick. Unlike a target's path, an argument's
    // path does not stop the load, and the two bindings before it still run.
    json bindings = kBindings;
    bindings[2]["argument"] = "Canvas/Nowhere";
    Load(ButtonScene(bindings));
    Tap({0, 0});
    EXPECT_EQ(Calls(), (std::vector<std::string>{"Bump", "Add 3"}));
    EXPECT_TRUE(engine::Log::Contains("click binding Counter.Pick: argument: no object at path \"Canvas/Nowhere\""));
}

TEST_F(Widgets, AButtonDumpsItsBindingsAsTheSceneFileWritesThem) {
    Load(ButtonScene(kBindings));
    const json dump = engine().registry().Dump(*GameObject::Find("Play")->GetComponent<engine::Button>());
    // Compared with the very JSON that was loaded, so the Bump binding has to come back without an
    // "argument" key. "interactable" was not in that scene and shows its default.
    EXPECT_EQ(dump["onClick"], kBindings);
    EXPECT_EQ(dump["interactable"], true);
}

struct BadBinding {
    const char* name;
    json binding;
    const char* message;
};

class BadBindings : public Widgets, public testing::WithParamInterface<BadBinding> {};

TEST_P(BadBindings, AreRefusedWhenTheSceneLoadsNamingTheField) {
    // The binding is the only one in its list, hence the index [0] in the expected text.
    const std::string error = LoadError(ButtonScene(json::array({GetParam().binding})));
    EXPECT_NE(error.find("object 'Canvas/Play': component 'Button': field 'onClick'[0]"), std::string::npos) << error;
    EXPECT_NE(error.find(GetParam().message), std::string::npos) << error;
}

// Each case breaks a single thing in an otherwise good binding, so its message has one cause.
// ComponentNotOnTarget names an object that does exist, Canvas/Play, but carries no Counter.
INSTANTIATE_TEST_SUITE_P(
    Cases, BadBindings,
    testing::Values(
        BadBinding{"NoTarget", {{"component", "Counter"}, {"operation", "Bump"}}, "needs a \"target\""},
        BadBinding{"MissingObject",
                   {{"target", "Canvas/Gone"}, {"component", "Counter"}, {"operation", "Bump"}},
                   "no object at path \"Canvas/Gone\""},
        BadBinding{"UnknownType",
                   {{"target", "Canvas/Counter"}, {"component", "Countr"}, {"operation", "Bump"}},
                   "unknown component type 'Countr'"},
        BadBinding{"ComponentNotOnTarget",
                   {{"target", "Canvas/Play"}, {"component", "Counter"}, {"operation", "Bump"}},
                   "object \"Canvas/Play\" has no Counter"},
        BadBinding{"UnknownOperation",
                   {{"target", "Canvas/Counter"}, {"component", "Counter"}, {"operation", "Bmp"}},
                   "Counter has no operation 'Bmp'"},
        BadBinding{"UnknownKey",
                   {{"target", "Canvas/Counter"}, {"component", "Counter"}, {"operation", "Bump"}, {"arg", 1}},
                   "unknown click binding key 'arg'"},
        BadBinding{"OperationNotAString",
                   {{"target", "Canvas/Counter"}, {"component", "Counter"}, {"operation", 4}},
                   "needs a \"operation\" string"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Widgets, ImagesTakeTheirArtsNativeSize) {
    GameObject& patient = Make("Patient", &canvas());
    auto& image = patient.AddComponent<engine::Image>();
    EXPECT_EQ(image.rectTransform().sizeDelta, Vec2(100, 100)) << "no picture yet: the default size";
    image.sprite = "patient_1_body";
    image.SetNativeSize();
    EXPECT_EQ(image.rectTransform().sizeDelta, Vec2(900, 1300));

    GameObject& background = Make("Background", &canvas());
    // Kept inactive until the sprite is set, so that the rectangle is made with the picture
    // already known. Patient was active from the start and got the default 100 x 100 before it had
    // a picture.
    background.SetActive(false);
    auto& backgroundImage = background.AddComponent<engine::Image>();
    backgroundImage.sprite = "bg_clinic";
    background.SetActive(true);
    EXPECT_EQ(background.GetComponent<engine::RectTransform>()->sizeDelta, Vec2(1080, 1920))
        << "an image without a rectangle gets one of its picture's size";

    image.sprite = "no_such_picture";
    image.SetNativeSize();
    EXPECT_EQ(image.rectTransform().sizeDelta, Vec2(900, 1300)) << "an unknown picture leaves the size";
    EXPECT_TRUE(engine::Log::Contains("Picture 'no_such_picture' has no size"));
}

TEST_F(Widgets, PictureSizesReadAheadAreThoseOfADirectReadAndAPictureWithoutOneStillWarns) {
    const auto art = dataDir() / "content" / "art";
    std::filesystem::create_directories(art);
    // The three files differ in where a size can be found: in width and height after an XML
    // header, in a viewBox alone, or nowhere. The padding makes the first file long after its root
    // tag and puts the root of boxed.svg 3000 characters in.
    std::ofstream(art / "sized.svg") << "<?xml version=\"1.0\"?>\n<svg xmlns=\"http://www.w3.org/2000/svg\"\n width=\"640\" height=\"480\">"
                                     << std::string(5000, ' ') << "</svg>";
    std::ofstream(art / "unsized.svg") << "<svg xmlns=\"http://www.w3.org/2000/svg\"></svg>";
    std::ofstream(art / "boxed.svg") << std::string(3000, '\n') << "<svg viewBox=\"0 0 20 30\">\n</svg>";
    engine().SetContentDirectory(dataDir() / "content");
    // The files and the content directory have to be in place by now, as the sizes are gathered
    // here in advance.
    engine::ArtLibrary::ReadAhead(engine().contentDirectory());
    EXPECT_EQ(engine::ArtLibrary::NativeSize("sized"), Vec2(640, 480));
    EXPECT_EQ(engine::ArtLibrary::NativeSize("boxed"), Vec2(20, 30)) << "its root element past the first kilobyte";
    EXPECT_EQ(engine::ArtLibrary::NativeSize("unsized"), std::nullopt);
    EXPECT_TRUE(engine::Log::Contains("Picture 'unsized' has no size"));
}

TEST_F(Widgets, ARuntimeSpriteCountsOneCanvasUnitPerPixelAtAHundredPixelsPerUnit) {
    auto& image = MakeImage("Filled", {0, 0});
    auto texture = std::make_shared<engine::Texture2D>(64, 32);
    image.runtimeSprite = std::make_shared<engine::Sprite>(texture);
    image.SetNativeSize();
    EXPECT_EQ(image.rectTransform().sizeDelta, Vec2(64, 32));
    // At 50 pixels per unit a texture pixel counts 100 / 50 = 2 canvas units, so 64 x 32 becomes
    // 128 x 64.
    image.runtimeSprite = std::make_shared<engine::Sprite>(texture, 50.0f);
    image.SetNativeSize();
    EXPECT_EQ(image.rectTransform().sizeDelta, Vec2(128, 64));

    GameObject& canvasQuad = Make("Paint", &canvas());
    // Inactive for the same reason as Background above: the texture has to be set before the
    // rectangle is made.
    canvasQuad.SetActive(false);
    canvasQuad.AddComponent<engine::RawImage>().texture = std::make_shared<engine::Texture2D>(512, 256);
    canvasQuad.SetActive(true);
    EXPECT_EQ(canvasQuad.GetComponent<engine::RectTransform>()->sizeDelta, Vec2(512, 256));
}

TEST_F(Widgets, ARectanglesWorldCornersFollowTheCanvasAndThePivot) {
    auto& image = MakeImage("Panel", {192, 0}, {384, 192});
    image.rectTransform().pivot = {0, 1};  // top-left on the object's position
    const auto corners = image.rectTransform().GetWorldCorners();
    // The camera of size 5 shows 10 world units over 1920 canvas units. Hung from its top left,
    // the panel spans x 192..576 and y -192..0, which is (1, -1) to (3, 0) in the world. The
    // corners run bottom left, top left, top right, bottom right.
    const float unit = 10.0f / 1920;
    const Vec2 expected[] = {{192 * unit, -192 * unit}, {192 * unit, 0}, {576 * unit, 0}, {576 * unit, -192 * unit}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_NEAR(corners[i].x, expected[i].x, 1e-5f) << "corner " << i;
        EXPECT_NEAR(corners[i].y, expected[i].y, 1e-5f) << "corner " << i;
    }
}

TEST_F(Widgets, ColourTweensFadeAGraphicAndDieWithIt) {
    auto& image = MakeImage("Dirt", {0, 0});
    engine::Tweens::Fade(image, 0, 1);
    Seconds(0.5f);
    EXPECT_GT(image.color.a, 0.05f);
    EXPECT_LT(image.color.a, 0.95f);
    // 1.1 seconds in all, past the fade's 1 second, so the end value must be reached.
    Seconds(0.6f);
    EXPECT_FLOAT_EQ(image.color.a, 0);
    auto& label = Make("Label", &canvas()).AddComponent<engine::Text>();
    engine::Tweens::ColorTo(label, {1, 0, 0, 1}, 0.2f);
    GameObject::Destroy(&label.gameObject());
    Seconds(0.5f);  // the tween dies with its text instead of writing into it
}

TEST_F(Widgets, SceneFilesSetTheWidgetsFields) {
    Load({{"objects",
           {{{"name", "Canvas"},
             {"components", {{{"type", "Canvas"}}}},
             {"children",
              {{{"name", "Spot"},
                {"components",
                 {{{"type", "Image"},
                   {"sprite", "dirt_spot"},
                   {"color", {1, 1, 1, 0.5}},
                   {"raycastTarget", false},
                   {"fillAmount", 0.25}},
                  {{"type", "Text"}, {"text", "Hello"}, {"fontSize", 60}}}}}}}}}}});
    GameObject* spot = GameObject::Find("Spot");
    // Ends the test if the object is missing, since the lines below follow the pointer.
    ASSERT_NE(spot, nullptr);
    const auto* image = spot->GetComponent<engine::Image>();
    EXPECT_EQ(image->sprite, "dirt_spot");
    EXPECT_EQ(image->color, (engine::Color{1, 1, 1, 0.5f}));
    EXPECT_FALSE(image->raycastTarget);
    EXPECT_FLOAT_EQ(image->fillAmount, 0.25f);
    EXPECT_EQ(spot->GetComponent<engine::Text>()->text, "Hello");
    EXPECT_EQ(spot->GetComponent<engine::Text>()->fontSize, 60);
    // The scene gives Spot no RectTransform, so the one found here was added for the picture and
    // took its size.
    EXPECT_EQ(spot->GetComponent<engine::RectTransform>()->sizeDelta, *engine::ArtLibrary::NativeSize("dirt_spot"));
}

}  // namespace
