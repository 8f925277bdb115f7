// The scenario reader on any text: it refuses it with a message that starts with the file's name,
// or reads it; a scenario read, written back from what was read, reads as the same scenario.
#include <cstdint>
#include <string>

#include "apps/Scenario.h"
#include "apps/ScenarioError.h"
#include "tests/fuzz/FuzzJson.h"
#include "tests/fuzz/FuzzRule.h"

namespace {

using fuzzing::Require;
using nlohmann::json;

constexpr const char* kFile = "fuzz.json";

json Write(const Scenario& scenario) {
    json document{{"scene", scenario.scene}, {"preferences", scenario.preferences}, {"consentFails", scenario.consentFails}};
    // As a file holds them: whole numbers from 0 up read as unsigned.
    if (scenario.character) document["character"] = static_cast<unsigned>(*scenario.character);
    if (scenario.level) document["level"] = static_cast<unsigned>(*scenario.level);
    if (scenario.region) document["region"] = *scenario.region;
    document["steps"] = json::array();
    for (const auto& step : scenario.steps) document["steps"].push_back(step.entry);
    return document;
}

void RequireSame(const Scenario& a, const Scenario& b) {
    Require(a.scene == b.scene && a.preferences == b.preferences && a.character == b.character &&
                a.level == b.level && a.region == b.region && a.consentFails == b.consentFails,
            "the scene and the start values read back the same");
    Require(a.steps.size() == b.steps.size(), "as many steps read back");
    for (size_t i = 0; i < a.steps.size(); ++i)
        Require(a.steps[i].kind == b.steps[i].kind && a.steps[i].entry == b.steps[i].entry &&
                    a.steps[i].index == static_cast<int>(i),
                "each step reads back the same, in its place");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::optional<json> read = fuzzing::ReadJson(data, size);
    if (!read) return 0;
    const json& document = *read;
    Scenario scenario;
    try {
        scenario = Scenario::Parse(document, kFile);
    } catch (const ScenarioError& e) {
        Require(std::string(e.what()).rfind(kFile, 0) == 0, std::string("the refusal names the file: ") + e.what());
        return 0;
    }
    Require(scenario.steps.size() == document.at("steps").size(), "one step for each entry of the timeline");
    try {
        RequireSame(scenario, Scenario::Parse(Write(scenario), kFile));
    } catch (const ScenarioError& e) {
        Require(false, std::string("a scenario written back reads again: ") + e.what());
    }
    return 0;
}
