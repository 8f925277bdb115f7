/*
 * Turns argument lists into a CommandLine and checks the fields, or checks the refusal when a
 * value is bad. A local helper calls the parser with new output variables each time, so no test
 * sees what another left behind. The accepting tests cover play, headless, scenario and autoplay
 * runs, with some defaults for options left out. The last test sends a table of bad arguments
 * through the same helper and checks the exit code and the message.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "apps/CommandLine.h"

namespace {

// Hides the parser's two output parameters from tests that only want the result. An empty optional
// means the arguments were refused; message and exitCode are filled only where the caller passes a
// pointer.
std::optional<CommandLine> Parse(std::vector<std::string> arguments, std::string* message = nullptr,
                                 int* exitCode = nullptr) {
    std::string text;
    // -1 is neither 0 nor the 2 expected of a refusal, so a refusal that left the code unset would
    // fail the check.
    int code = -1;
    auto line = CommandLine::Parse(arguments, text, code);
    if (message) *message = text;
    if (exitCode) *exitCode = code;
    return line;
}

TEST(CommandLineParse, HeadlessOptions) {
    auto line = Parse({"--headless", "--scene", "ClinicScene", "--frames", "10", "--seed", "7", "--data-dir", "/tmp/d",
                       "--character", "2", "--level", "1"});
    ASSERT_TRUE(line);
    EXPECT_EQ(line->mode, CommandLine::Mode::Headless);
    EXPECT_EQ(line->scene, "ClinicScene");
    EXPECT_EQ(line->frames, 10);
    EXPECT_EQ(line->seed, 7u);
    EXPECT_EQ(line->dataDir, "/tmp/d");
    EXPECT_EQ(line->character, 2);
    EXPECT_EQ(line->level, 1);
    EXPECT_EQ(Parse({})->mode, CommandLine::Mode::Play);
    EXPECT_FALSE(Parse({})->seed) << "no seed given means the default seed";
}

TEST(CommandLineParse, ScenarioSubcommand) {
    auto line = Parse({"scenario", "tests/scenarios/a.json", "--seed", "3"});
    ASSERT_TRUE(line);
    EXPECT_EQ(line->mode, CommandLine::Mode::Scenario);
    EXPECT_EQ(line->scenarioFile, "tests/scenarios/a.json");
    EXPECT_EQ(line->seed, 3u);
}

TEST(CommandLineParse, AutoplayTakesListsOfLevelsAndPatientsAndRepeats) {
    auto line = Parse({"autoplay", "--levels", "0,2,5", "--characters", "all", "--sessions", "100", "--repeat"});
    ASSERT_TRUE(line);
    EXPECT_EQ(line->mode, CommandLine::Mode::Autoplay);
    EXPECT_EQ(line->autoplayLevels, "0,2,5");
    EXPECT_EQ(line->autoplayCharacters, "all");
    EXPECT_EQ(line->sessions, 100);
    EXPECT_TRUE(line->autoplayRepeat);
}

// The outside services' world is chosen the same way for playing, scenarios and the autoplay.
TEST(CommandLineParse, TheWorldOfTheServicesForEveryWayOfRunning) {
    const std::vector<std::string> world{"--region", "other", "--consent-fails", "--offline", "--ad-fill-rate", "0.25",
                                         "--ad-fails"};
    // The loop variable is a copy, so appending the shared options leaves the list itself
    // unchanged. They go at the end because a subcommand comes first: the second round parses
    // "scenario a.json --region other ...".
    for (std::vector<std::string> arguments : {std::vector<std::string>{}, {"scenario", "a.json"}, {"autoplay"}}) {
        arguments.insert(arguments.end(), world.begin(), world.end());
        auto line = Parse(arguments);
        // front() has an element even in the plain round, because the shared options were appended
        // before.
        ASSERT_TRUE(line) << arguments.front();
        EXPECT_EQ(line->region, "other");
        EXPECT_TRUE(line->consentFails);
        EXPECT_TRUE(line->offline);
        // 0.25 has an exact binary form, so comparing without a tolerance is sound.
        EXPECT_EQ(line->adFillRate, 0.25);
        EXPECT_TRUE(line->adFails);
    }
    EXPECT_FALSE(Parse({})->offline);
    EXPECT_FALSE(Parse({})->adFillRate) << "the stand-in settings file decides";
    EXPECT_FALSE(Parse({})->adFails);
    // Both ends of the range 0 to 1 are allowed; 1.5 and -0.1 are refused in the test below.
    for (const char* edge : {"0", "1", "0.0", "1.0"}) EXPECT_TRUE(Parse({"--ad-fill-rate", edge})) << edge;
    EXPECT_EQ(Parse({"autoplay"})->consentAnswer, "accept");
    EXPECT_EQ(Parse({"autoplay", "--consent-answer", "reject"})->consentAnswer, "reject");
}

TEST(CommandLineParse, BadValuesGiveOneLineNamingTheOption) {
    // Each row pairs arguments with a text the message must contain. That is the option at fault,
    // except for a bare "scenario", which has no option to name and must mention the file.
    const std::vector<std::pair<std::vector<std::string>, std::string>> cases{
        {{"--frames", "x"}, "--frames"},
        {{"--frames", "-1"}, "--frames"},
        {{"--character", "9"}, "--character"},
        {{"--seed", "abc"}, "--seed"},
        {{"--bogus"}, "--bogus"},
        {{"scenario"}, "file"},
        {{"autoplay", "--levels", "0,x"}, "--levels"},
        {{"autoplay", "--characters", "1,,2"}, "--characters"},
        {{"--region", "mars"}, "--region"},
        {{"autoplay", "--consent-answer", "maybe"}, "--consent-answer"},
        {{"--ad-fill-rate", "1.5"}, "--ad-fill-rate"},
        {{"scenario", "a.json", "--ad-fill-rate", "-0.1"}, "--ad-fill-rate"},
        {{"autoplay", "--ad-fill-rate", "nan"}, "--ad-fill-rate"},
        {{"--ad-fill-rate", "half"}, "--ad-fill-rate"},
        {{"--ad-fill-rate", "0.5x"}, "--ad-fill-rate"},
        {{"--ad-fill-rate", " 0.5"}, "--ad-fill-rate"},
        {{"--ad-fill-rate", "inf"}, "--ad-fill-rate"},
    };
    for (const auto& [arguments, option] : cases) {
        std::string message;
        int exitCode = 0;
        EXPECT_FALSE(Parse(arguments, &message, &exitCode)) << option;
        EXPECT_EQ(exitCode, 2) << option;
        EXPECT_NE(message.find(option), std::string::npos) << message;
        // The value refused is named too, where there is one.
        const auto value = std::find(arguments.begin(), arguments.end(), option);
        // For "--levels 0,x" the message must hold "0,x" as well. Two rows have no value to look
        // for: "file" is not among the arguments, and "--bogus" is the last of them.
        if (value != arguments.end() && value + 1 != arguments.end()) {
            EXPECT_NE(message.find(*(value + 1)), std::string::npos) << message;
        }
        EXPECT_EQ(message.find('\n'), std::string::npos) << "one line: " << message;
    }
}

}  // namespace
