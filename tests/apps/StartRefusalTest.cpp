/*
 * Starts the built program as a child process and checks its exit code and printed text: 2 for a
 * start it refuses, 1 for a scene that validate rejects, 0 for success. The fixture fills the
 * test's folder with the inputs that are to be refused. The cases are made before that folder is
 * known, so they write "DIR" for it, and the name is put in just before the run, in arguments and
 * expected messages alike.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "tests/support/EngineTest.h"

namespace {

// Runs the dentist program as a player would start it: its exit code and what it printed.
struct ProgramRun {
    // Stays -1 when the program could not be started, which matches none of the codes the tests
    // expect.
    int exitCode = -1;
    std::string output;
};

ProgramRun Dentist(const std::vector<std::string>& arguments) {
    std::string command = DENTIST_PROGRAM;
    // The command goes through a shell, and the single quotes keep spaces in an argument together;
    // an argument must therefore not contain a single quote.
    for (const std::string& argument : arguments) command += " '" + argument + "'";
    ProgramRun run;
    // The pipe carries standard output alone, so standard error is joined to it to catch the
    // messages printed there.
    FILE* pipe = popen((command + " 2>&1").c_str(), "r");
    if (!pipe) return run;
    char buffer[4096];
    // Reads to the end before closing, because a child with more to say would otherwise block or
    // lose its output. Appending by length keeps zero bytes as well.
    for (size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;) run.output.append(buffer, n);
    const int status = pclose(pipe);
    // pclose returns a wait status, not the exit code. An exit with 2 gives 2, while death by
    // signal 11 gives 139, so a crash is not taken for a refusal.
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    return run;
}

struct Refusal {
    const char* name;
    std::vector<std::string> arguments;  // DIR stands for the test's own folder
    const char* message;
};

// A folder of its own with the files the runs are refused for.
class ProgramRuns : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // Serves two refusals: as the data folder itself, and as the parent of one, since no
        // folder can be made beneath a file.
        std::ofstream(dataDir() / "a-file") << "not a folder";
        std::ofstream(dataDir() / "level999.json") << R"({"scene": "ClinicScene", "level": 999, "steps": []})";
        std::ofstream(dataDir() / "patient9.json") << R"({"scene": "ClinicScene", "character": 9, "steps": []})";
        // Nothing is wrong with this one, so the refusal in its case can come only from
        // --data-dir.
        std::ofstream(dataDir() / "fine.json") << R"({"scene": "ClinicScene", "steps": []})";
        // Valid JSON apart from its depth: 20000 objects, each in the children of the one before,
        // with every bracket closed. That leaves the limit of 100 levels as the reason for
        // refusal.
        std::string deep = R"({"objects": [)";
        for (int i = 0; i < 20000; ++i) deep += R"({"name": "A", "children": [)";
        for (int i = 0; i < 20000; ++i) deep += "]}";
        std::ofstream(dataDir() / "deep.json") << deep << "]}";
    }
    // The text with "DIR" standing for the folder.
    std::string InFolder(std::string text) const {
        // Searches from the start after each replacement until none is left, so the folder's own
        // path must not contain "DIR".
        for (size_t at; (at = text.find("DIR")) != std::string::npos;) text.replace(at, 3, dataDir().string());
        return text;
    }
};

class StartRefusals : public ProgramRuns, public testing::WithParamInterface<Refusal> {};

TEST_P(StartRefusals, ExitWithCodeTwoAndAMessage) {
    std::vector<std::string> arguments;
    for (const std::string& argument : GetParam().arguments) arguments.push_back(InFolder(argument));
    const ProgramRun run = Dentist(arguments);
    EXPECT_EQ(run.exitCode, 2) << run.output;
    // Looks for the message anywhere in the output, so other printed lines do not disturb the
    // check.
    EXPECT_NE(run.output.find(InFolder(GetParam().message)), std::string::npos) << run.output;
}

// The direct starts ask for one frame without a window, so a start that is wrongly accepted ends
// soon and shows up as a wrong exit code.
INSTANTIATE_TEST_SUITE_P(
    Starts, StartRefusals,
    testing::Values(
        Refusal{"LevelTheSceneHasNot",
                {"--headless", "--frames", "1", "--data-dir", "DIR/data", "--scene", "ClinicScene", "--level", "999"},
                "dentist: cannot start ClinicScene: level number 999 is out of range: the scene sets"},
        Refusal{"PatientOutOfRange",
                {"--headless", "--frames", "1", "--data-dir", "DIR/data", "--character", "5"},
                "dentist: --character: Value 5 not in range 0 to 4"},
        Refusal{"DataDirIsAFile",
                {"--headless", "--frames", "1", "--data-dir", "DIR/a-file"},
                "dentist: --data-dir DIR/a-file: is a file, not a folder"},
        Refusal{"DataDirCannotBeMade",
                {"--headless", "--frames", "1", "--data-dir", "DIR/a-file/data"},
                "the folder cannot be made"},
        Refusal{"SceneNestedTooDeep",
                {"--headless", "--frames", "1", "--data-dir", "DIR/data", "--scene", "DIR/deep.json"},
                "deep.json: malformed JSON: nested deeper than 100 levels"},
        Refusal{"ScenarioLevelTheSceneHasNot",
                {"scenario", "DIR/level999.json", "--data-dir", "DIR/data"},
                "level999.json: cannot start ClinicScene: level number 999 is out of range: the scene sets"},
        Refusal{"ScenarioPatientOutOfRange",
                {"scenario", "DIR/patient9.json", "--data-dir", "DIR/data"},
                R"(patient9.json: "character" must be a whole number from 0 to 4, got 9)"},
        Refusal{"ScenarioDataDirIsAFile",
                {"scenario", "DIR/fine.json", "--data-dir", "DIR/a-file"},
                "--data-dir DIR/a-file: is a file, not a folder"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ProgramRuns, APreferencesFileWithANumberNoDoubleHoldsIsSetAsideAndTheGameRuns) {
    // Writing a file does not create its folder, so the folder has to be there first.
    std::filesystem::create_directories(dataDir() / "data");
    // 1e999 is well-formed JSON, but the largest double is about 1.8e308, so the trouble lies in
    // the value and not in the syntax.
    const std::string broken = R"({"Volume": {"float": 1e999}})";
    std::ofstream(dataDir() / "data" / "preferences.json") << broken;
    const ProgramRun run = Dentist({"--headless", "--frames", "3", "--data-dir", (dataDir() / "data").string()});
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("is broken"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("Ran 3 frames of "), std::string::npos) << run.output;
    std::ostringstream aside;
    aside << std::ifstream(dataDir() / "data" / "preferences.json.broken").rdbuf();
    // The file set aside must hold the very text that was refused, so the player's data is not
    // lost.
    EXPECT_EQ(aside.str(), broken);
}

TEST_F(ProgramRuns, ValidateAcceptsTheClinicSceneAndRefusesABrokenCopyNamingTheRuleAndWhere) {
    const std::string clinic = std::string(DENTIST_SOURCE_DIR) + "/content/scenes/ClinicScene.json";
    const ProgramRun fine = Dentist({"validate", clinic});
    EXPECT_EQ(fine.exitCode, 0) << fine.output;
    EXPECT_NE(fine.output.find("the clinic level tables keep their rules"), std::string::npos) << fine.output;

    nlohmann::json scene = nlohmann::json::parse(std::ifstream(clinic));
    // Taken by reference, so the edits below change `scene` itself and not a copy.
    for (nlohmann::json& root : scene["objects"])
        if (root["name"] == "GameManager") {
            // Breaks two separate rules: the same task twice in a row, reported by its number 3,
            // and a tool without its hint. Both messages are expected from one run, so validate
            // must not stop at the first.
            root["components"][0]["Levels"][0]["TaskToPerform"] = {"OuterSlive", "OuterSlive"};
            root["components"][0]["AllTask"][1]["RelatedTools"][1]["ToolHint"] = nullptr;
        }
    std::ofstream(dataDir() / "broken.json") << scene.dump();
    const ProgramRun broken = Dentist({"validate", (dataDir() / "broken.json").string()});
    EXPECT_EQ(broken.exitCode, 1) << broken.output;
    EXPECT_NE(broken.output.find(InFolder("DIR/broken.json: GameManager on 'GameManager'")), std::string::npos)
        << broken.output;
    EXPECT_NE(broken.output.find("Levels[0].TaskToPerform[1] is task 3 after task 3"), std::string::npos)
        << broken.output;
    EXPECT_NE(broken.output.find(InFolder("DIR/broken.json: GameManager on 'GameManager': AllTask[1].RelatedTools[1] "
                                          "(IceBag) has no ToolHint")),
              std::string::npos)
        << broken.output;
}

}  // namespace
