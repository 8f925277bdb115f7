/*
 * Writes scenes as JSON, loads them through the engine and checks that the bindings in fields such
 * as onPress, onShown and onClick call the named operation of the named component. The helpers
 * build on one another: one makes a binding, one an object, one a whole scene with a canvas and a
 * Recorder. Tests then send pointer input or let frames pass, and the Recorder's list shows which
 * calls arrived and in which order.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/SceneError.h"
#include "engine/ui/HoldTrigger.h"
#include "tests/engine/UiScene.h"

namespace {

using engine::GameObject;
using nlohmann::json;

// Keeps the calls the scene's bindings made to it, in order.
class Recorder : public engine::Component {
public:
    std::vector<std::string> calls;

    template <class T>
    static void Reflect(engine::FieldTable<T>& t) {
        // The operations are bound as "Begin" and "End" but leave "start" and "stop" in the list,
        // so expected lists use the latter pair.
        t.operation("Begin", &Recorder::Begin).operation("End", &Recorder::End);
    }
    void Begin() { calls.push_back("start"); }
    void End() { calls.push_back("stop"); }
};

// The default target is the path at which SceneWith places its Recorder; the two have to change
// together.
json Call(const std::string& operation, const std::string& component = "Recorder",
          const std::string& target = "Canvas/Recorder") {
    return {{"target", target}, {"component", component}, {"operation", operation}};
}

// The "active" key is written only for an inactive object; otherwise the loader's own default
// applies.
json Object(const std::string& name, const json& components, bool active = true) {
    json o = {{"name", name}, {"components", components}};
    if (!active) o["active"] = false;
    return o;
}

// Gives a control an area of 300 by 300 that the pointer can hit. The given component comes third,
// at index 2, which the test of the missing operation relies on.
json Sized(const json& component) {
    return json::array({{{"type", "RectTransform"}, {"sizeDelta", {300, 300}}}, {{"type", "Image"}}, component});
}

// The camera, a canvas holding a recorder and the given objects.
json SceneWith(const std::vector<json>& objects) {
    // The Recorder goes in as a child of the canvas, which yields the path "Canvas/Recorder".
    json children = json::array({Object("Recorder", json::array({{{"type", "Recorder"}}}))});
    for (const json& o : objects) children.push_back(o);
    return {{"objects",
             {{{"name", "Main Camera"},
               {"tag", "MainCamera"},
               {"transform", {{"position", {0, 0, -10}}}},
               {"components", {{{"type", "Camera"}}}}},
              {{"name", "Canvas"}, {"components", {{{"type", "Canvas"}}}}, {"children", children}}}}};
}

const json kHold = Object("FireButton", Sized({{"type", "HoldTrigger"},
                                               {"onPress", {Call("Begin")}},
                                               {"onRelease", {Call("End")}}}));

class SceneBindings : public ui_testing::UiScene {
protected:
    void SetUp() override {
        UiScene::SetUp();
        // Has to happen before a scene is loaded, because a component type the registry does not
        // know makes the load fail.
        engine().registry().Register<Recorder>("Recorder");
    }
    // Goes through a real file, so parsing and the checking of bindings are part of each test; a
    // refused scene throws SceneError out of this call.
    void Load(const json& scene) {
        const auto file = dataDir() / "scene.json";
        std::ofstream(file) << scene.dump(2);
        engine().LoadSceneNow(file.string());
    }
    // Looks the Recorder up anew at each call and needs a loaded scene that has one. The reference
    // points into the component, so it must not be kept across a load.
    const std::vector<std::string>& Calls() { return GameObject::Find("Recorder")->GetComponent<Recorder>()->calls; }
    using Calls_t = std::vector<std::string>;
};

TEST_F(SceneBindings, AHeldControlStartsAtThePressAndStopsAtTheReleaseWhereverThePointerWent) {
    Load(SceneWith({kHold}));
    Press({0, 0});
    EXPECT_EQ(Calls(), Calls_t{"start"});
    MoveTo({100, 50});
    MoveTo({600, 700});  // dragged far off the control, still held
    Frames(30);
    EXPECT_EQ(Calls(), Calls_t{"start"});
    Release({600, 700});
    EXPECT_EQ(Calls(), (Calls_t{"start", "stop"}));
}

TEST_F(SceneBindings, APressBesideTheControlStartsNothing) {
    Load(SceneWith({kHold}));
    // The control is 300 high, so a point 400 away from its middle lies outside it.
    Tap({0, 400});
    EXPECT_TRUE(Calls().empty());
}

TEST_F(SceneBindings, AControlHiddenWhileHeldCountsAsReleasedOnce) {
    Load(SceneWith({kHold}));
    GameObject& control = *GameObject::Find("FireButton");
    Press({0, 0});
    // No frame runs between this call and the check, so the release has to be reported while the
    // control is being deactivated.
    control.SetActive(false);
    EXPECT_EQ(Calls(), (Calls_t{"start", "stop"}));
    Release({0, 0});
    control.SetActive(true);
    Frames(2);
    EXPECT_EQ(Calls(), (Calls_t{"start", "stop"})) << "the late release and the showing again stop nothing more";
}

json Shown(float delay, bool active) {
    return Object("Popup", json::array({{{"type", "ShownTrigger"}, {"delay", delay}, {"onShown", {Call("Begin")}}}}),
                  active);
}

// The frames before are the delay times 60, less 2: 1.0 s gives 58. The test then runs two more,
// so the call may fall in frame 59 or 60.
struct ShowingCase {
    float delay;
    int framesBefore;  // 60 frames a second: the last frame that must not have called yet
};

class ShownAfter : public SceneBindings, public testing::WithParamInterface<ShowingCase> {};

TEST_P(ShownAfter, CallsOnceThatManySecondsAfterEachShowing) {
    Load(SceneWith({Shown(GetParam().delay, false)}));
    GameObject& popup = *GameObject::Find("Canvas")->FindChild("Popup");
    // The second round shows that a new showing starts the delay again and adds exactly one call
    // to the list.
    for (int showing = 1; showing <= 2; ++showing) {
        popup.SetActive(true);
        Frames(GetParam().framesBefore);
        EXPECT_EQ(Calls().size(), static_cast<size_t>(showing - 1)) << "showing " << showing << ": too early";
        Frames(2);
        EXPECT_EQ(Calls().size(), static_cast<size_t>(showing)) << "showing " << showing;
        // 120 frames are as long as the longest delay in the list, 2 s, so a call that repeated
        // after its delay would show up.
        Frames(120);
        EXPECT_EQ(Calls().size(), static_cast<size_t>(showing)) << "showing " << showing << ": only once";
        popup.SetActive(false);
    }
}

INSTANTIATE_TEST_SUITE_P(Delays, ShownAfter,
                         testing::Values(ShowingCase{1.0f, 58}, ShowingCase{0.5f, 28}, ShowingCase{2.0f, 118}));

TEST_F(SceneBindings, APopupHiddenBeforeItsDelayCallsNothingAndWaitsAfreshWhenShownAgain) {
    Load(SceneWith({Shown(1.0f, false)}));
    GameObject& popup = *GameObject::Find("Canvas")->FindChild("Popup");
    popup.SetActive(true);
    Frames(40);
    popup.SetActive(false);
    // 40 frames shown and 60 hidden make 100, past the 60 of the delay, so a timer that ran on
    // while hidden would have called by now.
    Frames(60);
    EXPECT_TRUE(Calls().empty());
    popup.SetActive(true);
    // Adding up both showings would give 80 frames and a call; counted afresh it is 40, and the 30
    // below bring it to 70.
    Frames(40);
    EXPECT_TRUE(Calls().empty()) << "the first showing's 40 frames do not count";
    Frames(30);
    EXPECT_EQ(Calls(), Calls_t{"start"});
}

TEST_F(SceneBindings, AShownObjectPresentAtTheStartCallsAfterItsDelay) {
    Load(SceneWith({Shown(0.5f, true)}));
    // The delay of 0.5 s is 30 frames, counted here from the load, since nothing switches the
    // object on.
    Frames(28);
    EXPECT_TRUE(Calls().empty());
    Frames(2);
    EXPECT_EQ(Calls(), Calls_t{"start"});
}

TEST_F(SceneBindings, ButtonsSwitchAnObjectOnAndOff) {
    // The panel starts inactive, so SwitchOn has to reach a component whose object is switched
    // off.
    const json panel = Object("Panel", json::array({{{"type", "ActiveSwitch"}}}), false);
    const auto button = [](const std::string& name, int x, const std::string& operation) {
        json o = Object(name, Sized({{"type", "Button"}, {"onClick", {Call(operation, "ActiveSwitch", "Canvas/Panel")}}}));
        // The buttons are 300 wide and sit at -300 and 300, so they do not overlap and a tap meets
        // one of them.
        o["transform"] = {{"position", {x, -600}}};
        return o;
    };
    Load(SceneWith({panel, button("Show", -300, "SwitchOn"), button("Hide", 300, "SwitchOff")}));
    GameObject& shown = *GameObject::Find("Canvas")->FindChild("Panel");
    Tap({-300, -600});
    EXPECT_TRUE(shown.activeSelf());
    Tap({-300, -600});
    EXPECT_TRUE(shown.activeSelf()) << "switching on twice keeps it on";
    Tap({300, -600});
    EXPECT_FALSE(shown.activeSelf());
}

TEST_F(SceneBindings, ABindingToAMissingOperationIsRefusedNamingTheField) {
    json hold = kHold;
    // Works on a copy of the shared control; index 2 is the HoldTrigger and index 0 its single
    // release binding.
    hold["components"][2]["onRelease"][0]["operation"] = "Halt";
    // If the load did not throw, no message would be stored here and both searches below would
    // fail.
    std::string error;
    try {
        Load(SceneWith({hold}));
    } catch (const engine::SceneError& e) {
        error = e.what();
    }
    EXPECT_NE(error.find("component 'HoldTrigger': field 'onRelease'[0]"), std::string::npos) << error;
    EXPECT_NE(error.find("Recorder has no operation 'Halt'"), std::string::npos) << error;
}

}  // namespace
