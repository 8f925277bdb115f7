/*
 * Plays short scenarios through ScenarioRunner inside the test process and checks the JSON lines
 * it prints, its exit code and the errors it throws. The fixture writes a scene file into the
 * test's data folder, wraps a test's steps in a scenario that names that file, and splits what the
 * runner printed into lines kept both parsed and raw. A test that needs another scene replaces the
 * file before it plays. Steps are counted from 0, in the output as in the tests.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "apps/Scenario.h"
#include "apps/ScenarioError.h"
#include "apps/ScenarioProbe.h"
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
        // Scenes below use ScenarioProbe as a component type, so the registry has to know it
        // before such a scene is loaded.
        ScenarioProbe::Register(engine().registry());
        UseScene(kScene);
    }

    // Plays the steps on scene.json; the exit code, with the output lines kept in `lines`.
    int Play(const char* steps, const char* preferences = "{}") {
        // Both arguments are pasted in as JSON text, so each must be valid JSON by itself. Steps
        // of "[]" give {"scene": "scene.json", "preferences": {}, "steps": []}.
        const std::string document =
            std::string(R"({"scene": "scene.json", "preferences": )") + preferences + R"(, "steps": )" + steps + "}";
        // The scenario is parsed from memory and s.json is not written; its path serves as the
        // scenario's name, which the expected messages start with.
        Scenario scenario = Scenario::Parse(json::parse(document), file());
        std::ostringstream out;
        // When Run throws, the lines below are skipped, so `lines` and `printed` gain nothing from
        // that play.
        const int code = ScenarioRunner(engine(), std::move(scenario), out).Run();
        std::istringstream in(out.str());
        // Each line must be a complete JSON document, or the parse throws and the test fails.
        for (std::string line; std::getline(in, line);) {
            lines.push_back(json::parse(line));
            printed.push_back(line);
        }
        return code;
    }
    // The temporary stream closes at the end of the statement, so the file is complete on disk
    // before a play loads it.
    void UseScene(const char* scene) { std::ofstream(dataDir() / "scene.json") << scene; }
    std::string file() const { return (dataDir() / "s.json").string(); }
    // The output line of a step.
    const json& Line(int step) const { return lines.at(static_cast<size_t>(step) + 1); }

    // One entry comes before the steps and a result comes last, so step n is at index n + 1 and
    // four steps played to the end give six entries. Line() uses at(), so asking for a step that
    // was not printed throws instead of reading past the end.
    std::vector<json> lines;
    // The same lines as raw text, index for index, because parsing loses spacing and key order.
    std::vector<std::string> printed;
};

TEST_F(Runner, AFailingExpectNamesTheStepAndTheRunGoesOn) {
    // Step 0 is off by 0.00005, inside the default 0.0001; step 1 is off by 0.5, outside its 0.1.
    // The lid has no transform of its own, so it stands where its parent does, at (1, 0, 0). The
    // box has no Image, so step 3 has nothing to compare.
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
    // rfind with position 0 returns 0 just when the text starts with the given prefix, so the rest
    // of the message is left open.
    EXPECT_EQ(Line(3)["message"].get<std::string>().rfind(
                  file() + ": step 3 (expect): Box has no value at \"Image.color\"", 0),
              0u);
    // All four steps are counted although two failed, and there is no "stoppedAt": a failed expect
    // changes the exit code but does not end the run.
    EXPECT_EQ(lines.back(), (json{{"result", "failed"}, {"steps", 4}, {"failed", 2}}));
}

TEST_F(Runner, EventsAreThoseSinceThePreviousEventsStep) {
    // The first events step closes the round that began with the scene load, and steps 1 to 3 look
    // into that round. The second closes a round of two quiet frames, so zero sounds is right in
    // step 6, and step 7 fails on purpose by asking for one log line.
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

// The events are taken in as the frames record them and printed into the step's line when it comes.
TEST_F(Runner, AnEventsStepPrintsItsRoundAsTheDumpOfItsLineWould) {
    // An ASSERT, since the checks below read lines that a broken run might not have printed.
    ASSERT_EQ(Play(R"([
        {"do": "wait", "frames": 3},
        {"do": "events"},
        {"do": "wait", "seconds": 0.1},
        {"do": "events"}])"),
              0);
    // The raw text equals the dump of its parsed form only if the keys come in the library's
    // sorted order and without extra spaces.
    for (int step : {1, 3}) EXPECT_EQ(printed.at(static_cast<size_t>(step) + 1), Line(step).dump()) << "step " << step;
    EXPECT_EQ(Line(1)["events"]["sounds"].size(), 1u);
    EXPECT_EQ(Line(1)["events"]["sounds"][0]["clip"], "tap");
    EXPECT_EQ(Line(1)["events"]["scenes"], json::array({"scene"}));
    EXPECT_EQ(Line(1)["frame"], 3);
    const json none = json::array();
    // A quiet round still lists all six kinds of event, each as an empty array, so a reader need
    // not test for missing keys.
    EXPECT_EQ(Line(3)["events"], (json{{"ads", none}, {"animators", none}, {"log", none}, {"particles", none},
                                       {"scenes", none}, {"sounds", none}}));
    // Frames are counted through the whole run: 3 from the first wait and 6 for 0.1 seconds at 60
    // frames a second.
    EXPECT_EQ(Line(3)["frame"], 9);
}

// Lines are printed without the library's printer where they can be: each must still read as its
// dump, with escapes, text beyond ASCII, fractions, negative numbers, nulls and nested lists.
TEST_F(Runner, EveryLineIsPrintedAsItsDumpWouldBe) {
    // The raw string hands the escapes to the JSON parser, so the name really holds quotes, a
    // letter beyond ASCII, a tab and a backslash. The steps spell the path with the same escapes
    // to reach the same object.
    UseScene(R"({"objects": [{"name": "Box \"\u00f6\"\t\\", "transform": {"position": [-1.25, 2]}}]})");
    // The exit code is ignored because step 1 fails on purpose: it wants -3 where the box is at 2,
    // which puts a negative number and a failure message into the output.
    Play(R"([
        {"do": "expect", "object": "Box \"\u00f6\"\t\\", "value": "position", "equals": [-1.25, 2, 0]},
        {"do": "expect", "object": "Box \"\u00f6\"\t\\", "value": "localPosition.y", "equals": -3},
        {"do": "expect", "object": "Box \"\u00f6\"\t\\", "value": "Image.color", "equals": null},
        {"do": "dump", "object": "Box \"\u00f6\"\t\\"},
        {"do": "events"}])");
    ASSERT_EQ(printed.size(), 7u);
    for (size_t i = 0; i < printed.size(); ++i) EXPECT_EQ(printed[i], lines[i].dump()) << "line " << i;
    EXPECT_EQ(Line(1)["got"], 2.0);
    // A value that cannot be found is printed as null, not left out of the line.
    EXPECT_TRUE(Line(2)["got"].is_null());
}

TEST_F(Runner, PreferencesAreSetBeforeTheSceneAndTheNetworkFlagFollowsTheSteps) {
    EXPECT_EQ(Play(R"([{"do": "network", "reachable": false}, {"do": "wait", "frames": 1}])",
                   R"({"FirstPlay": 1, "Volume": 0.5, "Name": "Mia"})"),
              0);
    // The JSON type picks the kind of preference: a whole number is read back as an int, a
    // fraction as a float and text as a string.
    EXPECT_EQ(engine::Preferences::GetInt("FirstPlay"), 1);
    EXPECT_FLOAT_EQ(engine::Preferences::GetFloat("Volume"), 0.5f);
    EXPECT_EQ(engine::Preferences::GetString("Name"), "Mia");
    // The flag is read through a static call after the runner is gone, so it outlasts the run that
    // set it.
    EXPECT_FALSE(platform::Network::IsReachable());
    // The network step takes no frame; the one frame counted is that of the wait.
    EXPECT_EQ(Line(1)["frame"], 1);
}

TEST_F(Runner, StepsThatCannotRunStopTheScenarioWithTheirPlace) {
    struct Case {
        const char* steps;
        std::string message;
    };
    // Outside a condition, a missing object is an error and not a failed check. The first case
    // puts a good step in front to show that the message names the step that broke, not the first
    // one.
    for (const Case& c : {Case{R"([{"do": "wait", "frames": 1}, {"do": "dump", "object": "Box/Lost"}])",
                               file() + ": step 1 (dump): no object at path \"Box/Lost\""},
                          Case{R"([{"do": "tap", "at": "Box"}])",
                               file() + ": step 0 (tap): the scene has no main camera (an active object tagged "
                                        "\"MainCamera\" with a Camera)"}}) {
        lines.clear();
        try {
            Play(c.steps);
            // Reached only if the play did not throw. An exception of another type is not caught
            // here and fails the test as well.
            ADD_FAILURE() << c.steps;
        } catch (const ScenarioError& e) {
            EXPECT_EQ(std::string(e.what()), c.message);
        }
    }
}

// The ad SDK's key is a secret: neither a dump nor an expect prints it, nor the whole dump that a
// failed expect shows; they tell only that it is set.
TEST_F(Runner, TheAdSdkKeyIsNeverPrinted) {
    UseScene(R"({"objects": [{"name": "Ads", "components": [{"type": "AdsManager", "MaxSDKKey": "k3y-0f-the-studio"}]}]})");
    // The raw string needs its own delimiter because "(hidden)" contains a parenthesis followed by
    // a quote, which would end a plain one.
    Play(R"steps([
        {"do": "dump", "object": "Ads"},
        {"do": "expect", "object": "Ads", "value": "AdsManager.MaxSDKKey", "equals": "(hidden)"},
        {"do": "expect", "object": "Ads", "value": "AdsManager.MaxSDKKey", "equals": ""},
        {"do": "expect", "object": "Ads", "value": "AdsManager.NoSuchField", "equals": 1}])steps");
    ASSERT_EQ(printed.size(), 6u);
    // Looks for the start of the key rather than the whole, so a shortened key in a dump or a
    // message is caught too.
    for (const std::string& line : printed) EXPECT_EQ(line.find("k3y-0f"), std::string::npos) << line;
    EXPECT_EQ(Line(0)["dump"]["AdsManager"]["MaxSDKKey"], "(hidden)");
    EXPECT_TRUE(Line(1)["passed"]) << "set, and shown as such";
    EXPECT_FALSE(Line(2)["passed"]);
    // A field that does not exist makes the message show the object's dump, which is another way
    // the key could get out.
    EXPECT_NE(Line(3)["message"].get<std::string>().find("\"MaxSDKKey\":\"(hidden)\""), std::string::npos);
}

// A box gliding from x = 1 to 2 in 30 frames, one frame a thirtieth of the way, and a ball falling
// into a trigger zone; the speaker sounds as the scene loads.
constexpr const char* kMovingScene = R"({"objects": [
    {"name": "Speaker", "components": [{"type": "AudioSource", "clip": "tap", "playOnAwake": true}]},
    {"name": "Box", "transform": {"position": [1, 0]}, "components": [{"type": "TweenAnimation",
        "animationType": "LocalMove", "endValue": [2, 0, 0], "duration": 0.5, "ease": "Linear"}]},
    {"name": "Ball", "transform": {"position": [-3, 0]},
     "components": [{"type": "Rigidbody2D"}, {"type": "BoxCollider2D", "size": [0.5, 0.5]}]},
    {"name": "Zone", "transform": {"position": [-3, -1.5]},
     "components": [{"type": "BoxCollider2D", "isTrigger": true, "size": [1, 1]}, {"type": "ScenarioProbe"}]}]})";

TEST_F(Runner, AWaitUntilEndsOnTheFrameItsConditionFirstHolds) {
    UseScene(kMovingScene);
    // Step 0 has a limit of 0 frames, so it passes only because the condition is checked before a
    // frame is played. The box moves about 0.033 a frame and the tolerance spans 0.032 in all, so
    // at most one frame fits: the expect after the wait fails if the wait stops even one frame
    // late.
    const int code = Play(R"([
        {"do": "wait", "until": {"events": "sounds", "match": {"clip": "tap"}}, "limit": 0},
        {"do": "wait", "until": {"object": "Box", "value": "position.x", "equals": 1.5, "tolerance": 0.016},
         "limit": 120},
        {"do": "expect", "object": "Box", "value": "position.x", "equals": 1.5, "tolerance": 0.016},
        {"do": "wait", "until": {"events": "log", "contains": "Zone: trigger enter Ball"}, "limit": 120},
        {"do": "events"},
        {"do": "expect", "events": "log", "contains": "Zone: trigger enter Ball", "count": 1},
        {"do": "expect", "events": "sounds", "match": {"clip": "tap"}, "count": 1}])");
    EXPECT_EQ(code, 0) << Line(1).dump();
    EXPECT_EQ(Line(0)["waited"], 0) << "what happened before the wait counts: the sound of the scene's start";
    EXPECT_TRUE(Line(2)["passed"]) << "stopped within the one frame the box is near the middle";
    EXPECT_GT(Line(1)["waited"].get<int>(), 0);
    EXPECT_GT(Line(3)["waited"].get<int>(), 0);
    // The expect between the two waits takes no frame, so the second wait starts from the frame on
    // which the first one ended.
    EXPECT_EQ(Line(3)["frame"], Line(1)["frame"].get<int>() + Line(3)["waited"].get<int>());
    EXPECT_TRUE(Line(5)["passed"]) << "a wait leaves the events it saw to the next events step";
}

// A tap on a pad and a short wait, played over and over: the condition is checked after each of
// them, so the repeat ends right after the third tap.
TEST_F(Runner, ARepeatPlaysItsStepsInTurnUntilItsConditionHolds) {
    UseScene(R"({"objects": [
        {"name": "Camera", "tag": "MainCamera", "transform": {"position": [0, 0, -10]}, "components": [{"type": "Camera"}]},
        {"name": "Zone", "transform": {"position": [-1, -1.5]},
         "components": [{"type": "BoxCollider2D", "isTrigger": true, "size": [1, 1]}, {"type": "ScenarioProbe"}]}]})");
    // No events step separates the repeats, so the second one still sees the three taps of the
    // first. Its count of 9 is out of reach within its limit, so it has to run out.
    const int code = Play(R"([
        {"do": "repeat", "steps": [{"do": "tap", "at": [-1, -1.5]}, {"do": "wait", "frames": 3}],
         "until": {"events": "log", "contains": "Zone: mouse down", "count": 3}, "limit": 100},
        {"do": "repeat", "steps": [{"do": "tap", "at": [-1, -1.5]}, {"do": "wait", "frames": 3}],
         "until": {"events": "log", "contains": "Zone: mouse down", "count": 9}, "limit": 4},
        {"do": "wait", "frames": 1}])");
    EXPECT_EQ(code, 1);
    EXPECT_TRUE(Line(0)["passed"]) << Line(0).dump();
    // A tap takes 2 frames and the inner wait 3. The third "mouse down" comes with the third tap,
    // so the wait after it is not played and the sum is 12.
    EXPECT_EQ(Line(0)["waited"], 2 + 3 + 2 + 3 + 2);
    EXPECT_FALSE(Line(1)["passed"]);
    // The tap ends at 2 frames, under the limit of 4, so the wait is begun and brings the total to
    // 5.
    EXPECT_EQ(Line(1)["waited"], 5) << "a step once begun is played to its end";
    EXPECT_EQ(Line(1)["message"].get<std::string>().rfind(file() + ": step 1 (repeat): still not so after 5 frames: ", 0),
              0u)
        << Line(1)["message"];
    // The first line, the two repeats and the result; the last wait has no line because a repeat
    // that runs out stops the scenario.
    ASSERT_EQ(lines.size(), 4u) << "the steps after it do not run";
}

// `until` is the condition as JSON text, and `lastCheck` is what the message must say after the
// count of frames.
struct RunOutCase {
    const char* name;
    const char* until;
    const char* lastCheck;
};

class WaitRunningOut : public Runner, public testing::WithParamInterface<RunOutCase> {};

TEST_P(WaitRunningOut, FailsWithItsLastCheckAndStopsTheScenario) {
    UseScene(kMovingScene);
    // The second step is there to be left out: if the scenario went on after the failed wait, it
    // would add a line.
    const std::string steps = std::string(R"([{"do": "wait", "until": )") + GetParam().until +
                              R"(, "limit": 10}, {"do": "expect", "object": "Box", "value": "tag", "equals": ""}])";
    EXPECT_EQ(Play(steps.c_str()), 1);
    EXPECT_FALSE(Line(0)["passed"]);
    EXPECT_EQ(Line(0)["message"], file() + ": step 0 (wait): still not so after 10 frames: " + GetParam().lastCheck);
    EXPECT_EQ(Line(0)["frame"], 10);
    ASSERT_EQ(lines.size(), 3u) << "the steps after the wait do not run";
    // "steps" counts those the scenario has, not those played: 2 here, though the run stopped at
    // step 0.
    EXPECT_EQ(lines.back(), (json{{"result", "failed"}, {"steps", 2}, {"failed", 1}, {"stoppedAt", 0}}));
}

// None of the conditions can come true within the limit: the box moves along x only, Box/Lost does
// not exist, and the scene loaded is "scene". Inside a wait a missing object counts as "not yet",
// so it ends in a failed line and not in a ScenarioError.
INSTANTIATE_TEST_SUITE_P(
    Conditions, WaitRunningOut,
    testing::Values(RunOutCase{"Value", R"({"object": "Box", "value": "position.y", "equals": 5})",
                               "Box position.y: expected 5 (within 0.0001), got 0.0"},
                    RunOutCase{"MissingObject", R"({"object": "Box/Lost", "value": "position.y", "equals": 5})",
                               R"(no object at path "Box/Lost")"},
                    RunOutCase{
                        "Event", R"({"events": "scenes", "match": "Selection"})",
                        R"(expected at least 1 scenes event(s) with {"match":"Selection"}, got 0 in ["scene"])"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Runner, ASceneThatCannotLoadIsNamedWithTheScenario) {
    // Built by hand because Play() always names scene.json.
    Scenario scenario = Scenario::Parse(json::parse(R"({"scene": "Nowhere", "steps": []})"), file());
    std::ostringstream out;
    try {
        ScenarioRunner(engine(), std::move(scenario), out).Run();
        FAIL();
    } catch (const engine::SceneError& e) {
        // The error keeps its own type, SceneError, and gains the scenario's path and the scene's
        // name in front.
        EXPECT_EQ(std::string(e.what()).rfind(file() + ": scene \"Nowhere\": Unknown scene 'Nowhere'", 0), 0u)
            << e.what();
    }
}

}  // namespace
