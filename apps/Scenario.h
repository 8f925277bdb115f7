#pragma once
#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

// A scenario file read and checked (see docs/scenario-format.md): the scene to play, preference
// values to set before it loads, and the timeline of steps. Every step's kind and keys are checked
// here, before anything runs; object paths are checked when their step runs.
struct Scenario {
    struct Step {
        int index = 0;
        std::string kind;  // the step's "do"
        nlohmann::json entry;

        // "FILE: step 3 (drag)", the start of every message about this step.
        std::string Where(const std::string& file) const;
    };

    std::string file;
    std::string scene;
    nlohmann::json preferences = nlohmann::json::object();
    // The patient and level handed to the clinic, as `--character` and `--level` set them.
    std::optional<int> character, level;
    // The consent service's world, as `--region` and `--consent-fails` set it.
    std::optional<std::string> region;
    bool consentFails = false;
    std::vector<Step> steps;

    // Throw ScenarioError naming the file (and the step) when the scenario cannot be played.
    static Scenario Load(const std::filesystem::path& file);
    static Scenario Parse(const nlohmann::json& document, const std::string& file);
};
