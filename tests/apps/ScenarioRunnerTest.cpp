#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "apps/Scenario.h"
#include "apps/ScenarioError.h"
#include "apps/ScenarioRunner.h"
#include "engine/base/Preferences.h"
#include "engine/core/SceneError.h"
#include "platform/Network.h"
#include "tests/support/EngineTest.h"

using nlohmann::json;

namespace {

// A speaker that sounds as the scene loads and a box at (1, 0); no camera.
constexpr const char* kScene = R"({"objects": [
    {"name": "Speaker", "components": [{"type": "AudioSource", "clip": "tap", "playOnAwake": true}]},
    {"name": "Box", "transform": {"position": [1, 0]}, "children": [{"name": "Lid"}]}]})";

class Runner : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        std::ofstream(dataDir() / "scene.json") << kScene;
    }
    void TearDown() override {
        platform::Network::SetReachable(true);
        EngineTest::TearDown();
    }

    // Plays the steps on scene.json; the exit code, with the output lines kept in `lines`.
    int Play(const char* steps, const char* preferences = "{}") {
        const std::string document =
            std::string(R"({"scene": "scene.json", "preferences": )") + preferences + R"(, "steps": )" + steps + "}";
        Scenario scenario = Scenario::Parse(json::parse(document), file());
        std::ostringstream out;
        const int code = ScenarioRunner(engine(), std::move(scenario), out).Run();
        std::istringstream in(out.str());
        for (std::string line; std::getline(in, line);)
            lines.push_back(json::parse(line));
        return code;
    }
    std::string file() const { return (dataDir() / "s.json").string(); }
    // The output line of a step.
    const json& Line(int step) const { return lines.at(static_cast<size_t>(step) + 1); }

    std::vector<json> lines;
};

TEST_F(Runner, AFailingExpectNamesTheStepAndTheRunGoesOn) {
    const int code = Play(R"([
        {"do": "expect", "object": "Box", "value": "position.x", "equals": 1.00005},
        {"do": "expect", "object": "Box", "value": "position.x", "equals": 1.5, "tolerance": 0.1},
        {"do": "expect", "object": "Box/Lid", "value": "position", "equals": [1, 0, 0]},
        {"do": "expect", "object": "Box", "value": "Image.color", "equals": [1, 1, 1, 1]}])");
    EXPECT_EQ(code, 1);
    EXPECT_TRUE(Line(0)["passed"]) << "within the default tolerance";
    EXPECT_FALSE(Line(1)["passed"]);
    EXPECT_EQ(Line(1)["message"], file() + ": step 1 (expect): Box position.x: expected 1.5 (within 0.1), got 1.0");
    EXPECT_EQ(Line(1)["got"], 1.0);
    EXPECT_TRUE(Line(2)["passed"]) << "a child's world position follows its parent";
    EXPECT_FALSE(Line(3)["passed"]);
    EXPECT_EQ(Line(3)["message"].get<std::string>().rfind(
                  file() + ": step 3 (expect): Box has no value at \"Image.color\"", 0),
              0u);
    EXPECT_EQ(lines.back(), (json{{"result", "failed"}, {"steps", 4}, {"failed", 2}}));
}

TEST_F(Runner, EventsAreThoseSinceThePreviousEventsStep) {
    const int code = Play(R"([
        {"do": "events"},
        {"do": "expect", "events": "sounds", "match": {"clip": "tap", "source": "Speaker"}, "count": 1},
        {"do": "expect", "events": "scenes", "match": "scene"},
        {"do": "expect", "events": "log", "contains": "Scene loaded: scene"},
        {"do": "wait", "frames": 2},
        {"do": "events"},
        {"do": "expect", "events": "sounds", "count": 0},
        {"do": "expect", "events": "log", "count": 1}])");
    EXPECT_EQ(code, 1);
    for (int step : {1, 2, 3, 6})
        EXPECT_TRUE(Line(step)["passed"]) << "step " << step;
    EXPECT_TRUE(Line(5)["events"]["scenes"].empty());
    EXPECT_FALSE(Line(7)["passed"]);
    EXPECT_EQ(Line(7)["message"], file() + ": step 7 (expect): expected exactly 1 log event(s), got 0 in []");
}

TEST_F(Runner, PreferencesAreSetBeforeTheSceneAndTheNetworkFlagFollowsTheSteps) {
    EXPECT_EQ(Play(R"([{"do": "network", "reachable": false}, {"do": "wait", "frames": 1}])",
                   R"({"FirstPlay": 1, "Volume": 0.5, "Name": "Mia"})"),
              0);
    EXPECT_EQ(engine::Preferences::GetInt("FirstPlay"), 1);
    EXPECT_FLOAT_EQ(engine::Preferences::GetFloat("Volume"), 0.5f);
    EXPECT_EQ(engine::Preferences::GetString("Name"), "Mia");
    EXPECT_FALSE(platform::Network::IsReachable());
    EXPECT_EQ(Line(1)["frame"], 1);
}

TEST_F(Runner, StepsThatCannotRunStopTheScenarioWithTheirPlace) {
    struct Case {
        const char* steps;
        std::string message;
    };
    for (const Case& c : {Case{R"([{"do": "wait", "frames": 1}, {"do": "dump", "object": "Box/Lost"}])",
                               file() + ": step 1 (dump): no object at path \"Box/Lost\""},
                          Case{R"([{"do": "tap", "at": "Box"}])",
                               file() + ": step 0 (tap): the scene has no main camera (an active object tagged "
                                        "\"MainCamera\" with a Camera)"}}) {
        lines.clear();
        try {
            Play(c.steps);
            ADD_FAILURE() << c.steps;
        } catch (const ScenarioError& e) {
            EXPECT_EQ(std::string(e.what()), c.message);
        }
    }
}

TEST_F(Runner, ASceneThatCannotLoadIsNamedWithTheScenario) {
    Scenario scenario = Scenario::Parse(json::parse(R"({"scene": "Nowhere", "steps": []})"), file());
    std::ostringstream out;
    try {
        ScenarioRunner(engine(), std::move(scenario), out).Run();
        FAIL();
    } catch (const engine::SceneError& e) {
        EXPECT_EQ(std::string(e.what()).rfind(file() + ": scene \"Nowhere\": Unknown scene 'Nowhere'", 0), 0u)
            << e.what();
    }
}

}  // namespace
