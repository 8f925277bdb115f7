#pragma once
#include <cstddef>
#include <functional>
#include <iosfwd>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "apps/CommandLine.h"
#include "apps/ExpectLine.h"
#include "apps/Scenario.h"
#include "engine/base/Vec2.h"

namespace engine {
class Engine;
class GameObject;
class HeadlessInput;
}  // namespace engine

// Plays a scenario on an engine: sets its preferences, loads its scene, then runs its steps frame
// by frame, printing one JSON line per step to `out` (see docs/scenario-format.md).
class ScenarioRunner {
public:
    ScenarioRunner(engine::Engine& engine, Scenario scenario, std::ostream& out);

    // 0 when every expect held, 1 when one failed or a wait ran out of frames (the run stops
    // there). A step that cannot run (an object path that names nothing, no main camera to aim
    // the pointer) throws ScenarioError; a scene that cannot be loaded throws engine::SceneError,
    // one without the level or patient asked for StartError.
    int Run();

private:
    // The keys of a condition that reads an object's value, looked up once.
    struct ValueCondition {
        explicit ValueCondition(const nlohmann::json& condition);
        const std::string& object;
        const std::string& value;
        const nlohmann::json& expected;
        double tolerance;
    };
    // What the object's value reads: the object (null when none is at the path), the value (null
    // unless found) and whether it is the one expected.
    struct ValueRead {
        const engine::GameObject* object = nullptr;
        bool found = false;
        nlohmann::json got;
        bool passed = false;
    };
    // An expect of an object's value, prepared when the scenario is read and printed from its line.
    struct ObjectExpect {
        ObjectExpect(int step, const nlohmann::json& entry) : condition(entry), line(step, entry) {}
        ValueCondition condition;
        ExpectLine line;
    };

    void SetPreferences() const;
    void LoadScene();
    // Runs the step and gives its line as printed.
    std::string RunAndPrint(const Scenario::Step& step);
    nlohmann::json RunStep(const Scenario::Step& step);

    void Wait(const nlohmann::json& entry);
    nlohmann::json WaitUntil(const Scenario::Step& step);
    nlohmann::json Repeat(const Scenario::Step& step);
    // Advances the game until the step's "until" holds or its "limit" of frames has run out.
    nlohmann::json RunUntil(const Scenario::Step& step, const std::function<void()>& advance);
    void Press(const Scenario::Step& step, engine::Vec2 world);
    void MovePointer(const Scenario::Step& step, engine::Vec2 world);
    void Release(const Scenario::Step& step, engine::Vec2 world);
    void Drag(const Scenario::Step& step);
    void Touch(const Scenario::Step& step);
    // One frame of the game; the events it recorded are taken in at once.
    void Frame();
    // What happened since the previous "events" step; taking it starts the next round and gives
    // the round as the events step prints it.
    const nlohmann::json& PendingEvents();
    std::string TakeEvents();
    nlohmann::json Expect(const Scenario::Step& step);
    std::string ExpectValue(const Scenario::Step& step, const ObjectExpect& expect);
    // What an expect or a wait's "until" checks: a line with "passed" and, when it fails and
    // `explain` is set, a "message" (without the step's place). A wait checks every frame and
    // explains only the check it gives up on.
    nlohmann::json Check(const nlohmann::json& condition, const nlohmann::json& events, bool explain = true) const;
    ValueRead ReadValue(const ValueCondition& condition) const;
    std::string ExplainValue(const ValueCondition& condition, const ValueRead& read) const;
    nlohmann::json CheckValue(const nlohmann::json& entry, bool explain) const;
    nlohmann::json CheckEvents(const nlohmann::json& entry, const nlohmann::json& printed, bool explain) const;
    // The lines of a file in the data folder (what the service stand-ins wrote), and a stored preference.
    nlohmann::json CheckFile(const nlohmann::json& entry, bool explain) const;
    nlohmann::json CheckPreference(const nlohmann::json& entry, bool explain) const;
    void ReportFailure(const Scenario::Step& step, nlohmann::json& line);
    // Counts a failure and reports it; the message with the step's place.
    std::string Failure(const Scenario::Step& step, const std::string& problem);

    engine::GameObject* FindObjectOrNull(const std::string& path) const;
    engine::GameObject& FindObject(const Scenario::Step& step, const std::string& path) const;
    static std::string NoObjectAt(const std::string& path);
    // A world point [x, y], or the world position of the object at a path.
    engine::Vec2 Place(const Scenario::Step& step, const nlohmann::json& place) const;
    engine::Vec2 ToScreen(const Scenario::Step& step, engine::Vec2 world) const;
    [[noreturn]] void Fail(const Scenario::Step& step, const std::string& problem) const;

    engine::Engine& engine_;
    Scenario scenario_;
    // By step: each expect that reads an object's value.
    std::vector<std::optional<ObjectExpect>> objectExpects_;
    std::ostream& out_;
    engine::HeadlessInput& input_;
    bool pointerDown_ = false;
    engine::Vec2 pointer_;  // world point
    int failures_ = 0;
    bool stopped_ = false;  // a wait ran out: the steps after it were timed by what never came
    nlohmann::json lastEvents_;
    // The rounds taken before the last, freed with the runner rather than amid the play.
    std::vector<nlohmann::json> earlierRounds_;
    nlohmann::json pending_;  // the events of the round under way
    std::map<std::string, std::string> pendingPrinted_;  // each of its lists' events as printed, joined by commas
    std::string takenEvents_;  // the round the last events step took, as printed
    // How many of each record's events are in pending_ or were taken before.
    struct Converted {
        size_t sounds = 0, particles = 0, parameters = 0, scenes = 0, log = 0, ads = 0;
    } converted_;
};

// `dentist scenario FILE`: the process exit code: 0 passed, 1 an expect failed, 2 the scenario or
// its scene cannot be played (the message names the file and the step).
int RunScenario(const CommandLine& line);
// The same on an engine the caller made and keeps (the screenshot draws where the scenario left it).
int PlayScenario(engine::Engine& engine, const CommandLine& line);
