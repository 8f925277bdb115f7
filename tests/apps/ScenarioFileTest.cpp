/*
 * Feeds scenario documents to the parser and checks what it takes and exactly how it words a
 * refusal. A table of faulty documents goes through one parameterized test, each parsed in memory
 * under the name s.json. Separate tests parse a valid document with many step kinds and try the
 * number forms and limits of character and level. The last test writes real files to a scratch
 * folder, because opening and reading failures arise only in Scenario::Load. Every refusal is
 * expected as a ScenarioError whose text starts with the name of the file.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "apps/CommandLine.h"
#include "apps/Scenario.h"
#include "apps/ScenarioError.h"
#include "tests/support/EngineTest.h"

namespace {

// One faulty document and the complete message it must produce. The document has to be well-formed
// JSON, because the test parses it before the scenario code sees it.
struct BadScenario {
    // Becomes part of the test's name, so it must be unique in the table and hold only letters,
    // digits or underscores, as GoogleTest requires.
    const char* name;
    const char* document;
    const char* message;
};

class RefusedScenario : public testing::TestWithParam<BadScenario> {};

// The whole message is compared, so changing the wording, the quoting or a listed limit in the
// parser means changing the rows here too.
TEST_P(RefusedScenario, NamesTheFileTheStepAndTheProblem) {
    const BadScenario c = GetParam();
    try {
        // The document comes from the row's text; "s.json" is the label the messages begin with.
        Scenario::Parse(nlohmann::json::parse(c.document), "s.json");
        // Reached only when nothing was thrown. An exception of another type is not caught below,
        // and GoogleTest reports it as a failure of this row.
        FAIL() << "accepted " << c.document;
    } catch (const ScenarioError& e) {
        EXPECT_EQ(std::string(e.what()), c.message);
    }
}

// Problems inside a step are reported as file, step index from 0, and kind: in UnknownKind the
// second step is "step 1 (jump)". A question mark replaces the kind when there is no "do" string
// to read. Large numbers are there to catch narrowing: 4294967296 is 2 to the 32nd and would
// become level 0 in 32 bits, 5000000000 does not fit a 32-bit int, and 1e39 is beyond a float. The
// rows on event kinds and "contains" put an "events" step first, since an events expect without
// one is refused for that reason.
INSTANTIATE_TEST_SUITE_P(
    Problems, RefusedScenario,
    testing::Values(
        BadScenario{"NoScene", R"({"steps": []})",
                    R"(s.json: "scene" must name a scene (a build-list name or a path))"},
        BadScenario{"NoSteps", R"({"scene": "A"})", R"(s.json: "steps" must be an array)"},
        BadScenario{"UnknownTopKey", R"({"scene": "A", "steps": [], "seed": 3})",
                    "s.json: unknown top-level key 'seed'"},
        BadScenario{"BoolPreference", R"({"scene": "A", "preferences": {"Sound": true}, "steps": []})",
                    "s.json: preference 'Sound' must be a number or a string, got true"},
        BadScenario{"CharacterByName", R"({"scene": "A", "character": "Mia", "steps": []})",
                    R"(s.json: "character" must be a whole number from 0 to 4, got "Mia")"},
        BadScenario{"NoSixthPatient", R"({"scene": "A", "character": 5, "steps": []})",
                    R"(s.json: "character" must be a whole number from 0 to 4, got 5)"},
        BadScenario{"NegativeLevel", R"({"scene": "A", "level": -1, "steps": []})",
                    R"(s.json: "level" must be a whole number from 0 to 1000000000, got -1)"},
        BadScenario{"LevelBeyondCounting", R"({"scene": "A", "level": 4294967296, "steps": []})",
                    R"(s.json: "level" must be a whole number from 0 to 1000000000, got 4294967296)"},
        BadScenario{"IntPreferenceTooLarge", R"({"scene": "A", "preferences": {"Coins": 5000000000}, "steps": []})",
                    "s.json: preference 'Coins' is out of range, got 5000000000"},
        BadScenario{"FloatPreferenceTooLarge", R"({"scene": "A", "preferences": {"Volume": 1e39}, "steps": []})",
                    "s.json: preference 'Volume' is out of range, got 1e+39"},
        BadScenario{"StepNotAnObject", R"({"scene": "A", "steps": [3]})",
                    "s.json: step 0 (?): a step must be a JSON object"},
        BadScenario{"NoDo", R"({"scene": "A", "steps": [{"at": [0, 0]}]})",
                    R"(s.json: step 0 (?): every step needs a "do" string)"},
        BadScenario{"UnknownKind", R"({"scene": "A", "steps": [{"do": "wait", "frames": 1}, {"do": "jump"}]})",
                    "s.json: step 1 (jump): unknown step kind"},
        BadScenario{"UnknownKey", R"({"scene": "A", "steps": [{"do": "tap", "at": [0, 0], "speed": 3}]})",
                    "s.json: step 0 (tap): unknown key 'speed'"},
        BadScenario{"MissingKey", R"({"scene": "A", "steps": [{"do": "press"}]})",
                    R"(s.json: step 0 (press): needs "at")"},
        BadScenario{"ShortPoint", R"({"scene": "A", "steps": [{"do": "tap", "at": [1]}]})",
                    R"(s.json: step 0 (tap): "at" must be a world point [x, y] or an object path, got [1])"},
        BadScenario{"WaitForNothing", R"({"scene": "A", "steps": [{"do": "wait"}]})",
                    R"(s.json: step 0 (wait): needs either "seconds" or "frames")"},
        BadScenario{"UntilWithoutLimit",
                    R"({"scene": "A", "steps": [{"do": "wait", "until": {"events": "log", "contains": "x"}}]})",
                    R"(s.json: step 0 (wait): a wait "until" needs a "limit" of frames)"},
        BadScenario{"UntilWithFrames",
                    R"({"scene": "A", "steps": [{"do": "wait", "until": {"events": "log"}, "limit": 9, "frames": 3}]})",
                    R"(s.json: step 0 (wait): a wait "until" takes no "frames"; its "limit" is in frames)"},
        BadScenario{"LimitWithoutUntil", R"({"scene": "A", "steps": [{"do": "wait", "limit": 9}]})",
                    R"(s.json: step 0 (wait): "limit" is the most frames a wait "until" runs: it needs "until")"},
        BadScenario{"UntilNotAnObject", R"({"scene": "A", "steps": [{"do": "wait", "until": "done", "limit": 9}]})",
                    R"(s.json: step 0 (wait): "until" must be the object an expect would check, got "done")"},
        BadScenario{"UntilUnknownKey",
                    R"({"scene": "A", "steps": [{"do": "wait", "until": {"events": "log", "at": 3}, "limit": 9}]})",
                    R"(s.json: step 0 (wait): "until": unknown key 'at')"},
        BadScenario{"UntilWithoutEquals",
                    R"({"scene": "A", "steps": [{"do": "wait", "until": {"object": "B", "value": "x"}, "limit": 9}]})",
                    R"(s.json: step 0 (wait): "until": an object expect needs "value" and "equals")"},
        BadScenario{"RepeatOfNothing",
                    R"({"scene": "A", "steps": [{"do": "repeat", "steps": [], "until": {"events": "log"}, "limit": 9}]})",
                    R"(s.json: step 0 (repeat): "steps" must be a list of the steps to repeat)"},
        BadScenario{"RepeatOfAnExpect",
                    R"({"scene": "A", "steps": [{"do": "repeat", "until": {"events": "log"}, "limit": 9,
                        "steps": [{"do": "expect", "object": "B", "value": "x", "equals": 1}]}]})",
                    R"(s.json: step 0 (repeat): steps[0]: a repeat plays press, move, drag, release, tap and waits )"
                    R"(of frames or seconds, not {"do":"expect","equals":1,"object":"B","value":"x"})"},
        BadScenario{"RepeatedStepWithABadKey",
                    R"({"scene": "A", "steps": [{"do": "repeat", "until": {"events": "log"}, "limit": 9,
                        "steps": [{"do": "tap", "at": [0, 0]}, {"do": "wait", "frames": 2, "at": [0, 0]}]}]})",
                    R"(s.json: step 0 (repeat): steps[1]: unknown key 'at')"},
        BadScenario{"NegativeLimit",
                    R"({"scene": "A", "steps": [{"do": "wait", "until": {"events": "log"}, "limit": -1}]})",
                    R"(s.json: step 0 (wait): "limit" must be a whole number of at least 0, got -1)"},
        BadScenario{"NegativeFrames", R"({"scene": "A", "steps": [{"do": "wait", "frames": -1}]})",
                    R"(s.json: step 0 (wait): "frames" must be a whole number of at least 0, got -1)"},
        BadScenario{"FramesBeyondCounting", R"({"scene": "A", "steps": [{"do": "wait", "frames": 99999999999}]})",
                    R"(s.json: step 0 (wait): "frames" must be at most 1000000, got 99999999999)"},
        BadScenario{"SecondsBeyondCounting", R"({"scene": "A", "steps": [{"do": "wait", "seconds": 1e30}]})",
                    R"(s.json: step 0 (wait): "seconds" must be at most 1000000, got 1e+30)"},
        BadScenario{"FractionOfAFrame", R"({"scene": "A", "steps": [{"do": "wait", "frames": 1.5}]})",
                    R"(s.json: step 0 (wait): "frames" must be a whole number of at least 0, got 1.5)"},
        BadScenario{"DragOfNoFrames", R"({"scene": "A", "steps": [{"do": "drag", "to": [0, 0], "frames": 0}]})",
                    R"(s.json: step 0 (drag): "frames" must be a whole number of at least 1, got 0)"},
        BadScenario{
            "TouchPhase", R"({"scene": "A", "steps": [{"do": "touch", "finger": 0, "phase": "lifted", "at": [0, 0]}]})",
            R"(s.json: step 0 (touch): unknown touch phase "lifted" (began, moved, stationary, ended, cancelled))"},
        BadScenario{"Finger20",
                    R"({"scene": "A", "steps": [{"do": "touch", "finger": 20, "phase": "began", "at": [0, 0]}]})",
                    "s.json: step 0 (touch): fingers are numbered 0 to 19"},
        BadScenario{"NetworkMaybe", R"({"scene": "A", "steps": [{"do": "network", "reachable": "no"}]})",
                    R"(s.json: step 0 (network): "reachable" must be true or false)"},
        BadScenario{"ExpectOfNothing", R"({"scene": "A", "steps": [{"do": "expect", "equals": 1}]})",
                    R"(s.json: step 0 (expect): an expect needs "object", "events", "file" or "preference")"},
        BadScenario{"FileOutsideTheDataFolder", R"({"scene": "A", "steps": [{"do": "expect", "file": "../x.jsonl"}]})",
                    R"(s.json: step 0 (expect): "file" must be a path inside the data folder, got "../x.jsonl")"},
        BadScenario{"PreferenceWithoutEquals", R"({"scene": "A", "steps": [{"do": "expect", "preference": "FirstPlay"}]})",
                    R"(s.json: step 0 (expect): a preference expect needs "equals")"},
        BadScenario{"UnknownRegion", R"({"scene": "A", "region": "mars", "steps": []})",
                    R"(s.json: "region" must be "eea" or "other", got "mars")"},
        BadScenario{"ExpectWithoutValue",
                    R"({"scene": "A", "steps": [{"do": "expect", "object": "Box", "equals": 1}]})",
                    R"(s.json: step 0 (expect): an object expect needs "value" and "equals")"},
        BadScenario{
            "EventsBeforeAnyEventsStep", R"({"scene": "A", "steps": [{"do": "expect", "events": "sounds"}]})",
            R"(s.json: step 0 (expect): an events expect checks what the last "events" step printed: put one before it)"},
        BadScenario{"UnknownEventKind",
                    R"({"scene": "A", "steps": [{"do": "events"}, {"do": "expect", "events": "noises"}]})",
                    "s.json: step 1 (expect): unknown event kind 'noises' (sounds, particles, animators, log, scenes, ads)"},
        BadScenario{
            "ContainsOnSounds",
            R"({"scene": "A", "steps": [{"do": "events"}, {"do": "expect", "events": "sounds", "contains": "tap"}]})",
            R"(s.json: step 1 (expect): "contains" is for log lines; use "match")"},
        BadScenario{
            "NegativeTolerance",
            R"({"scene": "A", "steps": [{"do": "expect", "object": "B", "value": "x", "equals": 1, "tolerance": -1}]})",
            R"(s.json: step 0 (expect): "tolerance" must be a number of at least 0, got -1)"}),
    [](const auto& info) { return std::string(info.param.name); });

// The counterpart of the table above: valid forms of the steps, with values at the edge of what is
// allowed, such as finger 19 where 20 is refused.
TEST(ScenarioFile, AcceptsEveryKindOfStep) {
    // The order matters in one place: the "events" step has to come before the two expects that
    // read events. The first step also carries a "note", which must be accepted and not reported
    // as an unknown key.
    const auto scenario = Scenario::Parse(nlohmann::json::parse(R"({
        "scene": "MainScene", "preferences": {"FirstPlay": 1, "Volume": 0.5, "Name": "Mia"}, "character": 2,
        "steps": [
            {"do": "wait", "seconds": 0.5, "note": "settle"}, {"do": "wait", "frames": 3},
            {"do": "wait", "until": {"object": "Canvas", "value": "activeSelf", "equals": true}, "limit": 60},
            {"do": "press", "at": "Canvas/Brush"}, {"do": "move", "to": [1, 2]},
            {"do": "drag", "from": [0, 0], "to": "Canvas/Mouth", "frames": 20}, {"do": "release"},
            {"do": "tap", "at": [0, -1]}, {"do": "touch", "finger": 19, "phase": "cancelled", "at": [0, 0]},
            {"do": "network", "reachable": false}, {"do": "dump", "object": "Canvas"}, {"do": "events"},
            {"do": "expect", "object": "Canvas", "value": "position.x", "equals": 0, "tolerance": 0.1},
            {"do": "expect", "events": "log", "contains": "Scene loaded", "count": 1},
            {"do": "expect", "events": "sounds", "match": {"clip": "tap"}}]})"),
                                          "s.json");
    EXPECT_EQ(scenario.scene, "MainScene");
    EXPECT_EQ(scenario.preferences["Name"], "Mia");
    EXPECT_EQ(scenario.character, 2);
    EXPECT_FALSE(scenario.level) << "left to the command line";
    // An ASSERT, because the lines below index into the steps and must not run on a shorter list.
    ASSERT_EQ(scenario.steps.size(), 15u);
    EXPECT_EQ(scenario.steps[5].kind, "drag");
    // The index counts from 0 in document order, the same number the refusal messages print, so
    // the fifteenth step has index 14.
    EXPECT_EQ(scenario.steps[14].index, 14);
}

// A whole number reads back signed from a document built in code, and from "-0" in a file.
TEST(ScenarioFile, PatientAndLevelAreTakenWhetherStoredSignedOrUnsigned) {
    using nlohmann::json;
    // JSON numbers keep whether they were stored signed or unsigned, and a parser that accepted
    // just one of the two would refuse valid documents. 4u and 4 are the same patient stored both
    // ways; "3" parses as unsigned and "-0" as signed. The last row takes the upper limits from
    // CommandLine itself, so those limits must be accepted and the two classes have to agree on
    // them.
    const struct {
        json character, level;
    } cases[] = {{json(4u), json(0u)}, {json(4), json(0)}, {json::parse("3"), json::parse("-0")},
                 {json(static_cast<long long>(CommandLine::kLastCharacter)), json(CommandLine::kLastLevel)}};
    for (const auto& c : cases) {
        // Nested pairs that each begin with a string become a JSON object. The empty list is
        // written as json::array() because plain braces would not give an array, and "steps" must
        // be one.
        const json document = {{"scene", "A"}, {"character", c.character}, {"level", c.level}, {"steps", json::array()}};
        const auto scenario = Scenario::Parse(document, "s.json");
        EXPECT_EQ(scenario.character, c.character.get<int>()) << document.dump();
        EXPECT_EQ(scenario.level, c.level.get<int>()) << document.dump();
    }
    try {
        // The opposite of the rows above: accepting signed storage must not let a negative number
        // through.
        Scenario::Parse({{"scene", "A"}, {"character", -2}, {"steps", json::array()}}, "s.json");
        FAIL() << "a negative patient was taken";
    } catch (const ScenarioError& e) {
        EXPECT_STREQ(e.what(), R"(s.json: "character" must be a whole number from 0 to 4, got -2)");
    }
}

// Covers the failures that come before any step is looked at: text that cannot be parsed, a file
// that is not there, and a path that is not a file. These messages give the full path passed to
// Load.
TEST(ScenarioFile, UnreadableFilesNameTheFile) {
    const auto dir = testing_support::ScratchFolder("ScenarioFile");
    std::filesystem::create_directories(dir);
    const auto broken = dir / "broken.json";
    // Three different ways for the text to fail. The first stops in the middle of the document.
    // The second holds 1e999, which is well-formed but too large for a double. The third closes
    // all its brackets correctly and is refused for its depth alone, 20000 arrays inside one
    // another. All three must end in the same kind of message and not in an exception from the
    // JSON library.
    for (const std::string& text :
         {std::string(R"({"scene": "A", "steps": [)"),
          std::string(R"({"scene": "A", "steps": [{"do": "wait", "seconds": 1e999}]})"),
          R"({"scene": "A", "steps": [{"do": "expect", "object": "A", "value": "x", "equals": )" +
              std::string(20000, '[') + std::string(20000, ']') + "}]}"}) {
        // The stream is a temporary, so it is flushed and closed at the end of this statement,
        // before Load opens the file. Each round replaces the previous text.
        std::ofstream(broken) << text;
        try {
            Scenario::Load(broken);
            // Records the failure and goes on, so the remaining texts are still tried. The text is
            // cut to 80 characters because the nested one is over 40000 long.
            ADD_FAILURE() << text.substr(0, 80);
        } catch (const ScenarioError& e) {
            // Searching backwards from position 0 can only match at the very start, so this is a
            // "starts with" check. What follows the prefix is left open, as the detail depends on
            // the fault in the text.
            EXPECT_EQ(std::string(e.what()).rfind(broken.string() + ": malformed JSON: ", 0), 0u) << e.what();
        }
    }
    try {
        // No file of this name was written to the folder, so opening it has to fail.
        Scenario::Load(dir / "missing.json");
        FAIL();
    } catch (const ScenarioError& e) {
        EXPECT_EQ(std::string(e.what()), (dir / "missing.json").string() + ": cannot open the scenario file");
    }
    // A folder with the name of a scenario. On some platforms a stream opens a folder without
    // complaint and fails only on reading, so this case can take another route than the missing
    // file, yet it must give the same message.
    std::filesystem::create_directories(dir / "folder.json");
    try {
        Scenario::Load(dir / "folder.json");
        FAIL();
    } catch (const ScenarioError& e) {
        EXPECT_EQ(std::string(e.what()), (dir / "folder.json").string() + ": cannot open the scenario file");
    }
    // Runs last because the cases above need the folder, and it removes broken.json and
    // folder.json along with it.
    std::filesystem::remove_all(dir);
}

}  // namespace
