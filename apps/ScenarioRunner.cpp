/*
 * Plays a checked scenario on the engine step by step and prints JSON lines: one naming the scene,
 * one for each step played, one with the result. Input steps feed the headless input and then
 * advance the engine through Frame. Events gather in pending_ until an events step moves them to
 * lastEvents_; expect steps check that taken round, while the condition of a wait or repeat checks
 * the pending one. A failed expect is counted and play goes on, a condition that runs out of
 * frames ends the play, and a thrown scenario, scene or start error becomes a refusal.
 */
#include "apps/ScenarioRunner.h"

#include <algorithm>
#include <filesystem>
#include <iostream>
#include <sstream>

#include "apps/HeadlessRunner.h"
#include "apps/JsonMatch.h"
#include "apps/JsonText.h"
#include "apps/ObjectDump.h"
#include "apps/ObjectPath.h"
#include "apps/ScenarioError.h"
#include "apps/ScenarioProbe.h"
#include "apps/StartError.h"
#include "engine/Engine.h"
#include "engine/base/Application.h"
#include "engine/base/EventRecorder.h"
#include "engine/base/FileText.h"
#include "engine/base/Log.h"
#include "engine/base/Preferences.h"
#include "engine/core/FieldCodec.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneError.h"
#include "engine/time/Time.h"
#include "engine/ui/Camera.h"
#include "engine/ui/Input.h"
#include "platform/AdEventLog.h"
#include "platform/AnalyticsFile.h"

namespace {

using engine::EventRecorder;
using nlohmann::json;

// The press that may come before the moves is not counted in this number.
constexpr int kDefaultDragFrames = 10;
// Used for each condition that gives no "tolerance" of its own.
constexpr double kDefaultTolerance = 1e-4;
// Bytes a step's printed line usually fits in.
constexpr size_t kLineRoom = 512;

// Adds an event to its list, and as the events step prints it to that list's text.
void AddEvent(json& list, std::string& printed, json event) {
    // The text holds the events without the list's brackets, which TakeEvents adds. The event is
    // printed before it is moved into the list, because the move empties it.
    if (!printed.empty()) printed += ',';
    JsonText::Append(printed, event);
    list.push_back(std::move(event));
}

// These keys are what a condition's "match" is compared with, so renaming one changes which
// scenarios pass.
json SoundJson(const EventRecorder::Sound& s) {
    return {{"clip", s.clip},
            {"source", s.source},
            {"oneShot", s.oneShot},
            {"loop", s.loop},
            {"listenerPaused", s.listenerPaused},
            {"frame", s.frame}};
}

json ParticleJson(const EventRecorder::Particle& p) {
    return {{"system", p.system}, {"position", engine::FieldCodec<engine::Vec3>::Dump(p.position)}, {"frame", p.frame}};
}

json ParameterJson(const EventRecorder::AnimatorParameter& p) {
    return {{"animator", p.animator}, {"parameter", p.parameter}, {"value", p.value}, {"frame", p.frame}};
}

// A log event carries no frame. Its "text" is what "contains" searches in EventMatches.
json LogJson(const engine::Log::Line& line) {
    return {{"level", engine::Log::LevelName(line.level)}, {"text", line.text}};
}

// A log line matches "contains" by a piece of its text; every event matches "match" partly.
bool EventMatches(const json& event, const json& entry, double tolerance) {
    // "contains" may be used only with events that have a "text" string, since the lookup does not
    // allow for a missing key. The test is skipped when the entry has no "contains".
    if (entry.contains("contains") &&
        event["text"].get_ref<const std::string&>().find(entry["contains"].get_ref<const std::string&>()) == std::string::npos)
        return false;
    return !entry.contains("match") || JsonMatch::Matches(entry["match"], event, tolerance);
}

// How many of the round's events of the condition's kind match it.
int MatchingEvents(const json& entry, const json& round, double tolerance) {
    // The round must hold a list under the kind's name. An entry with neither "contains" nor
    // "match" counts every event in it.
    int matching = 0;
    for (const json& event : round[entry["events"].get_ref<const std::string&>()])
        matching += EventMatches(event, entry, tolerance) ? 1 : 0;
    return matching;
}

// Whether `matching` lines or events are what the condition asks for: its "count" exactly, else at least one.
bool CountHolds(const json& entry, int matching) {
    // With 2 matches a condition without "count" holds and one with "count": 1 does not; "count":
    // 0 asks that nothing matches.
    return entry.contains("count") ? matching == entry["count"].get<int>() : matching > 0;
}

// Build-list names first; other scenes are files, found beside the scenario file.
std::string ResolveScene(engine::Engine& engine, const Scenario& scenario) {
    // For the scenario file tests/a.json, the scene box.json becomes tests/box.json if that file
    // exists. Otherwise the name is passed on as written, and loading it decides. An absolute path
    // stays as it is, because joining paths drops the left side then.
    const auto& list = engine.buildList();
    if (std::find(list.begin(), list.end(), scenario.scene) != list.end()) return scenario.scene;
    const auto besideScenario = std::filesystem::path(scenario.file).parent_path() / scenario.scene;
    return std::filesystem::exists(besideScenario) ? besideScenario.string() : scenario.scene;
}

}  // namespace

// Makes one slot for each step, filled only for an expect on an object, so its condition is
// prepared before play begins. RunAndPrint looks slots up by step.index, so a step's index must
// equal its position in the list. The loop reads scenario_, as the parameter has been moved from.
ScenarioRunner::ScenarioRunner(engine::Engine& engine, Scenario scenario, std::ostream& out)
    : engine_(engine), scenario_(std::move(scenario)), out_(out), input_(engine::Input::UseHeadless()) {
    for (const Scenario::Step& step : scenario_.steps)
        objectExpects_.push_back(step.kind == "expect" && step.entry.contains("object")
                                     ? std::optional<ObjectExpect>(std::in_place, step.index, step.entry)
                                     : std::nullopt);
}

// Preferences go in first so that whatever runs while the scene loads already finds them. The
// return value is 0 when no check failed and 1 otherwise: two failed expects print "failed": 2 and
// still return 1.
int ScenarioRunner::Run() {
    SetPreferences();
    LoadScene();
    json result{{"steps", scenario_.steps.size()}};
    for (const Scenario::Step& step : scenario_.steps) {
        out_ << RunAndPrint(step) << std::endl;  // a failing run keeps its record
        // Set by RunUntil when a condition was not met in time. The steps after it are not played,
        // but the result line is still printed.
        if (stopped_) {
            result["stoppedAt"] = step.index;
            break;
        }
    }
    result["result"] = failures_ ? "failed" : "passed";
    result["failed"] = failures_;
    out_ << result.dump() << std::endl;
    return failures_ ? 1 : 0;
}

// An expect on an object goes straight to ExpectValue and its prepared line. Other steps return
// their own keys from RunStep and get the common ones here. The frame is read after the step has
// run, so it is the frame the step ended on.
std::string ScenarioRunner::RunAndPrint(const Scenario::Step& step) {
    if (const std::optional<ObjectExpect>& expect = objectExpects_[static_cast<size_t>(step.index)])
        return ExpectValue(step, *expect);
    json line = RunStep(step);
    line["step"] = step.index;
    line["do"] = step.kind;
    line["frame"] = engine::Time::frameCount();
    std::string printed;
    printed.reserve(kLineRoom);
    // For an events step this gives {"do":"events","frame":40,"step":3}, and the list text is then
    // put in before "frame". That relies on sorted keys and no spaces: if the searched text were
    // not found, the insert would throw.
    JsonText::Append(printed, line);
    // The events go in as they were printed while they came ("do" < "events" < "frame").
    if (step.kind == "events") printed.insert(printed.find(",\"frame\":"), ",\"events\":" + takenEvents_);
    return printed;
}

void ScenarioRunner::SetPreferences() const {
    for (const auto& [key, value] : scenario_.preferences.items()) {
        // Integers are tested first because is_number is true for them as well: 3 is stored as an
        // int, 3.0 as a float. A value that is not a number must be a string, or get throws.
        if (value.is_number_integer())
            engine::Preferences::SetInt(key, value.get<int>());
        else if (value.is_number())
            engine::Preferences::SetFloat(key, value.get<float>());
        else
            engine::Preferences::SetString(key, value.get<std::string>());
    }
}

// Errors are thrown again as the same type with the scenario file in front, so PlayScenario still
// catches them and the message says which file asked for the scene.
void ScenarioRunner::LoadScene() {
    try {
        engine_.LoadSceneNow(ResolveScene(engine_, scenario_));
    } catch (const engine::SceneError& e) {
        throw engine::SceneError(scenario_.file + ": scene \"" + scenario_.scene + "\": " + e.what());
    }
    // Comes after the load because the check needs the name of the active scene.
    try {
        CheckHandOver(engine_.activeScene().name);
    } catch (const StartError& e) {
        throw StartError(scenario_.file + ": " + e.what());
    }
    out_ << json{{"scenario", scenario_.file}, {"scene", engine_.activeScene().name}}.dump() << std::endl;
}

// Tests the kinds one after another and returns the keys special to the step, or an empty object
// for kinds that have none. Repeat calls it too, for its inner steps.
json ScenarioRunner::RunStep(const Scenario::Step& step) {
    const json& entry = step.entry;
    const std::string& kind = step.kind;
    if (kind == "wait") {
        if (entry.contains("until")) return WaitUntil(step);
        Wait(entry);
    }
    if (kind == "press") Press(step, Place(step, entry["at"]));
    if (kind == "move") MovePointer(step, Place(step, entry["to"]));
    // Without "at" the pointer is lifted where it last was.
    if (kind == "release") Release(step, entry.contains("at") ? Place(step, entry["at"]) : pointer_);
    if (kind == "tap") {
        // The place is looked up once, so press and release land on the same point even if the
        // object moves in the frame between them. A tap takes two frames.
        const engine::Vec2 at = Place(step, entry["at"]);
        Press(step, at);
        Release(step, at);
    }
    if (kind == "drag") Drag(step);
    if (kind == "touch") Touch(step);
    if (kind == "network") PlugInNetwork(entry["reachable"].get<bool>());
    if (kind == "dump")
        return {{"object", entry["object"]},
                {"dump", ObjectDump::Of(FindObject(step, entry["object"]), engine_.registry())}};
    // The text is left in takenEvents_ for RunAndPrint, which puts it into the line, so the events
    // are not printed a second time.
    if (kind == "events") {
        takenEvents_ = TakeEvents();
        return json::object();
    }
    // An expect on an object can get here only as an inner step of a repeat; elsewhere RunAndPrint
    // has already handled it.
    if (kind == "expect") return Expect(step);
    if (kind == "repeat") return Repeat(step);
    return json::object();
}

void ScenarioRunner::Wait(const json& entry) {
    // "frames" wins over "seconds" when both are given. Zero frames advance nothing.
    const int frames = entry.contains("frames") ? entry["frames"].get<int>()
                                                : engine::Engine::FramesIn(entry["seconds"].get<float>());
    for (int i = 0; i < frames; ++i) Frame();
}

// Checks before the first frame and after each, so the wait ends on the frame the condition first
// holds; after `limit` frames without it the scenario stops with the last check's message.
json ScenarioRunner::WaitUntil(const Scenario::Step& step) {
    return RunUntil(step, [this] { Frame(); });
}

// Plays the repeat's steps in turn, over and over, checking the condition before the first and
// after each one.
json ScenarioRunner::Repeat(const Scenario::Step& step) {
    // The list must not be empty, since its size is the divisor below. With three steps the order
    // is 0, 1, 2, 0, 1 and so on.
    const json& steps = step.entry["steps"];
    size_t next = 0;
    return RunUntil(step, [&] {
        const json& entry = steps[next++ % steps.size()];
        // Inner steps carry the repeat's own index, so messages about them name the repeat's
        // number with the inner kind. The lines they return are dropped.
        RunStep({step.index, entry["do"].get<std::string>(), entry});
    });
}

// The loop shared by wait and repeat. `advance` must make frames pass, because the limit counts
// engine frames and not calls.
json ScenarioRunner::RunUntil(const Scenario::Step& step, const std::function<void()>& advance) {
    const json& until = step.entry["until"];
    const long limit = step.entry["limit"].get<long>();
    const long start = engine::Time::frameCount();
    auto waited = [&] { return engine::Time::frameCount() - start; };
    // Checked every frame: a value's keys are looked up once, and no line is made for a value or
    // the events until the check the wait gives up on.
    const std::optional<ValueCondition> value =
        until.contains("object") ? std::optional<ValueCondition>(std::in_place, until) : std::nullopt;
    const double tolerance = until.value("tolerance", kDefaultTolerance);
    // New events are taken in before each check, so a condition sees those of the frame just
    // played. Conditions on files and preferences go through Check with explanations off.
    auto holds = [&] {
        const json& events = PendingEvents();
        if (value) return ReadValue(*value).passed;
        if (until.contains("events")) return CountHolds(until, MatchingEvents(until, events, tolerance));
        return Check(until, events, false)["passed"].get<bool>();
    };
    bool passed = holds();
    // The limit is looked at only between calls of `advance`, so a longer step can overshoot it:
    // with a limit of 25 and steps of 10 frames, the last check comes at frame 30. A limit of 0
    // leaves just the first check.
    while (!passed && waited() < limit) {
        advance();
        passed = holds();
    }
    json line{{"until", until}, {"waited", waited()}, {"passed", passed}};
    if (!passed) {
        const json check = Check(until, PendingEvents());  // explained, now that the wait gives up
        // Value and preference checks can supply "got"; file and event checks have none.
        if (check.contains("got")) line["got"] = check["got"];
        line["message"] =
            "still not so after " + std::to_string(waited()) + " frames: " + check["message"].get<std::string>();
        ReportFailure(step, line);
        stopped_ = true;
    }
    return line;
}

// The conversion to screen comes first and throws without a main camera, leaving the pointer state
// unchanged. pointer_ is kept in world units, so a later step converts it again with the camera of
// that moment. The frame at the end lets the engine take in the press.
void ScenarioRunner::Press(const Scenario::Step& step, engine::Vec2 world) {
    input_.PointerDown(ToScreen(step, world));
    pointer_ = world;
    pointerDown_ = true;
    Frame();
}

void ScenarioRunner::MovePointer(const Scenario::Step& step, engine::Vec2 world) {
    input_.PointerMove(ToScreen(step, world));
    pointer_ = world;
    Frame();
}

// pointer_ keeps its place after the release, so a drag without "from" can start there.
void ScenarioRunner::Release(const Scenario::Step& step, engine::Vec2 world) {
    input_.PointerUp(ToScreen(step, world));
    pointer_ = world;
    pointerDown_ = false;
    Frame();
}

// Presses first when the pointer is up, then moves in equal steps, one a frame, and stays down.
void ScenarioRunner::Drag(const Scenario::Step& step) {
    const json& entry = step.entry;
    // Both ends are looked up before any frame runs, so an object that moves during the drag does
    // not shift its path.
    const engine::Vec2 from = entry.contains("from") ? Place(step, entry["from"]) : pointer_;
    const engine::Vec2 to = Place(step, entry["to"]);
    const int frames = entry.value("frames", kDefaultDragFrames);
    // A press or a move to "from" costs one frame more than the moves below: 11 with the default
    // count. A pointer already down without "from" goes on from where it is, in 10.
    if (!pointerDown_)
        Press(step, from);
    else if (entry.contains("from"))
        MovePointer(step, from);
    // Starting at 1 skips the point already reached and ends at `to`. From (0, 0) to (5, 0) in 10
    // frames the pointer visits x = 0.5, 1, up to 5. The casts keep the division from being done
    // in integers.
    for (int i = 1; i <= frames; ++i)
        MovePointer(step, engine::Vec2::Lerp(from, to, static_cast<float>(i) / static_cast<float>(frames)));
}

// Sends one phase of one finger and plays one frame. It leaves pointer_ and pointerDown_ alone, so
// touches do not change where a later release or drag begins.
void ScenarioRunner::Touch(const Scenario::Step& step) {
    const int finger = step.entry["finger"].get<int>();
    const std::string phase = step.entry["phase"].get<std::string>();
    const engine::Vec2 screen = ToScreen(step, Place(step, step.entry["at"]));
    if (phase == "began") input_.TouchBegin(finger, screen);
    if (phase == "moved") input_.TouchMove(finger, screen);
    if (phase == "stationary") input_.TouchStationary(finger, screen);
    if (phase == "ended") input_.TouchEnd(finger, screen);
    if (phase == "cancelled") input_.TouchCancel(finger, screen);
    Frame();
}

// New sounds, particles or animator parameters are converted right after the frame. Log lines,
// scenes and ads do not start this themselves; they wait for the next call of PendingEvents.
void ScenarioRunner::Frame() {
    engine_.Step();
    if (EventRecorder::sounds().size() > converted_.sounds || EventRecorder::particles().size() > converted_.particles ||
        EventRecorder::animatorParameters().size() > converted_.parameters)
        PendingEvents();
}

// Grown as events come in: a long wait converts and prints each event once, not on every frame it
// checks, and not all in the step that prints them.
const json& ScenarioRunner::PendingEvents() {
    // Null marks the start of a round. All six lists are made at once, so a condition on a kind
    // without events finds an empty list and not a missing key.
    if (pending_.is_null())
        for (const char* kind : {"sounds", "particles", "animators", "log", "scenes", "ads"}) {
            pending_[kind] = json::array();
            pendingPrinted_[kind].clear();
        }
    auto add = [this](const char* kind, json event) { AddEvent(pending_[kind], pendingPrinted_[kind], std::move(event)); };
    // `converted` refers to a counter that runs on across rounds, so each event is taken once:
    // with 3 converted and 5 recorded, entries 3 and 4 are added. This needs the recorded lists to
    // grow only at their end.
    auto addNew = [&add](const char* kind, const auto& all, size_t& converted, auto toJson) {
        for (; converted < all.size(); ++converted) add(kind, toJson(all[converted]));
    };
    addNew("sounds", EventRecorder::sounds(), converted_.sounds, SoundJson);
    addNew("particles", EventRecorder::particles(), converted_.particles, ParticleJson);
    addNew("animators", EventRecorder::animatorParameters(), converted_.parameters, ParameterJson);
    // The captured lines are fetched once before the loop, so raising the counter inside does not
    // change what is looped over. The ads below work the same way.
    for (const engine::Log::Line& line : engine::Log::CapturedFrom(converted_.log)) {
        add("log", LogJson(line));
        ++converted_.log;
    }
    addNew("scenes", engine_.loadedScenes(), converted_.scenes, [](const std::string& name) { return json(name); });
    for (const platform::AdEventLog::Event& event : platform::AdEventLog::Since(converted_.ads)) {
        add("ads", platform::AdEventLog::Json(event));
        ++converted_.ads;
    }
    return pending_;
}

std::string ScenarioRunner::TakeEvents() {
    // Brings in what has come since the last conversion, so that it belongs to this round.
    PendingEvents();
    // As the round's dump would print it: its lists in the order of their names.
    std::string printed = "{";
    for (const auto& list : pending_.items()) {
        if (printed.size() > 1) printed += ',';
        JsonText::AppendString(printed, list.key());
        printed += ":[";
        printed += pendingPrinted_[list.key()];
        printed += ']';
    }
    printed += '}';
    // The pending round becomes the last one and the last one joins the earlier rounds, which are
    // kept. pending_ is left null, so the next PendingEvents begins a new round and clears the
    // printed texts.
    earlierRounds_.push_back(std::exchange(lastEvents_, std::exchange(pending_, json())));
    return printed;
}

// Looks at the round taken by the latest events step; events that came after it are not seen until
// another events step takes them.
json ScenarioRunner::Expect(const Scenario::Step& step) {
    json line = Check(step.entry, lastEvents_);
    if (!line["passed"].get<bool>()) ReportFailure(step, line);
    return line;
}

// A missing object throws here and ends the whole run, whereas in the condition of a wait or
// repeat it only means "not yet". The explanation is made for failures alone, and Failure also
// counts it.
std::string ScenarioRunner::ExpectValue(const Scenario::Step& step, const ObjectExpect& expect) {
    const ValueRead read = ReadValue(expect.condition);
    // An expect is played at a known moment: an object that is not there is a fault of the file.
    if (!read.object) Fail(step, NoObjectAt(expect.condition.object));
    const std::string message = read.passed ? std::string() : Failure(step, ExplainValue(expect.condition, read));
    return expect.line.Print(engine::Time::frameCount(), read.got, read.passed, message);
}

// The line must already hold a message, so the check before it has to be made with explanations
// on.
void ScenarioRunner::ReportFailure(const Scenario::Step& step, json& line) {
    line["message"] = Failure(step, line["message"].get<std::string>());
}

// Counts the failure, writes it to the error stream and returns the text for the step's line,
// which begins with file, step number and kind.
std::string ScenarioRunner::Failure(const Scenario::Step& step, const std::string& problem) {
    ++failures_;
    const std::string message = step.Where(scenario_.file) + ": " + problem;
    std::cerr << "dentist: " << message << '\n';
    return message;
}

// The first key found decides the type of check, and `events` matters only to the last one. With
// `explain` false no message is built, which keeps repeated checks cheap.
json ScenarioRunner::Check(const json& condition, const json& events, bool explain) const {
    if (condition.contains("object")) return CheckValue(condition, explain);
    if (condition.contains("file")) return CheckFile(condition, explain);
    if (condition.contains("preference")) return CheckPreference(condition, explain);
    return CheckEvents(condition, events, explain);
}

// A line counts when it holds "contains" and, parsed as JSON, matches "match" (both where given).
json ScenarioRunner::CheckFile(const json& entry, bool explain) const {
    const std::string name = entry["file"].get<std::string>();
    const double tolerance = entry.value("tolerance", kDefaultTolerance);
    const std::filesystem::path path = engine::Application::persistentDataPath() / name;
    platform::AnalyticsFile::Wait();  // the reports made so far are in their files
    std::string written;
    (void)engine::FileText::Read(path, written);  // a file not written holds no line
    std::istringstream in(written);
    // A missing or empty file gives 0 matches, so "count": 0 passes for it.
    int matching = 0;
    for (std::string text; std::getline(in, text);) {
        // The plain text search comes first and spares parsing lines it rules out.
        if (entry.contains("contains") && text.find(entry["contains"].get<std::string>()) == std::string::npos) continue;
        if (entry.contains("match")) {
            // Parsing runs with exceptions off: a line that is not JSON is passed over and does
            // not end the check.
            const json line = json::parse(text, nullptr, false);
            if (line.is_discarded() || !JsonMatch::Matches(entry["match"], line, tolerance)) continue;
        }
        ++matching;
    }
    const bool passed = CountHolds(entry, matching);
    json line{{"file", name}, {"matching", matching}, {"passed", passed}};
    if (!passed && explain) {
        json wanted = json::object();
        for (const char* key : {"match", "contains"})
            if (entry.contains(key)) wanted[key] = entry[key];
        const std::string howMany = entry.contains("count") ? "exactly " + entry["count"].dump() : "at least 1";
        line["message"] = name + ": expected " + howMany + " line(s)" + (wanted.empty() ? "" : " with " + wanted.dump()) +
                          ", got " + std::to_string(matching) + (std::filesystem::exists(path) ? "" : " (no such file)");
    }
    return line;
}

json ScenarioRunner::CheckPreference(const json& entry, bool explain) const {
    const std::string key = entry["preference"].get<std::string>();
    const json stored = engine::Preferences::Snapshot();
    // Stored as {"int": 1}, {"float": 0.5} or {"string": "x"}; nothing stored reads as null.
    const json value = stored.contains(key) ? stored[key].begin().value() : json();
    // Just the inner value is compared, so an int stored as {"int": 1} is seen as 1.
    const bool passed = JsonMatch::Matches(entry["equals"], value, entry.value("tolerance", kDefaultTolerance));
    json line{{"preference", key}, {"expected", entry["equals"]}, {"got", value}, {"passed", passed}};
    if (!passed && explain) line["message"] = "preference \"" + key + "\": expected " + entry["equals"].dump() + ", got " + value.dump();
    return line;
}

// "object", "value" and "equals" must be present, the first two as strings; only "tolerance" has a
// default.
ScenarioRunner::ValueCondition::ValueCondition(const json& condition)
    : object(condition["object"].get_ref<const std::string&>()),
      value(condition["value"].get_ref<const std::string&>()),
      expected(condition["equals"]),
      tolerance(condition.value("tolerance", kDefaultTolerance)) {}

// Ends in one of three states: no object, an object without the value, or a value that was
// compared. The path is looked up on each call, so a wait notices objects that appear or vanish.
ScenarioRunner::ValueRead ScenarioRunner::ReadValue(const ValueCondition& condition) const {
    ValueRead read;
    read.object = FindObjectOrNull(condition.object);
    if (!read.object) return read;
    const json part = ObjectDump::Entry(*read.object, engine_.registry(), condition.value);
    const json* actual = JsonMatch::Find(part, condition.value);
    if (!actual) return read;
    read.found = true;
    // `actual` points into `part`, which is gone after the return, so the value itself is stored.
    read.got = *actual;
    read.passed = JsonMatch::Matches(condition.expected, read.got, condition.tolerance);
    return read;
}

// Meant for failed reads, and tests the states in the order ReadValue leaves them. When the value
// is missing, the object's whole dump is shown so the right path can be picked from it.
std::string ScenarioRunner::ExplainValue(const ValueCondition& condition, const ValueRead& read) const {
    if (!read.object) return NoObjectAt(condition.object);
    if (!read.found)
        return condition.object + " has no value at \"" + condition.value + "\"; its dump is " +
               ObjectDump::Of(*read.object, engine_.registry()).dump();
    return condition.object + " " + condition.value + ": expected " + condition.expected.dump() + " (within " +
           json(condition.tolerance).dump() + "), got " + read.got.dump();
}

json ScenarioRunner::CheckValue(const json& entry, bool explain) const {
    const ValueCondition condition(entry);
    const ValueRead read = ReadValue(condition);
    json line{{"object", condition.object}, {"value", condition.value}, {"expected", condition.expected}, {"passed", read.passed}};
    // "got" is left out when there is no object and is null when the object lacks the value.
    if (read.object) line["got"] = read.got;
    if (!read.passed && explain) line["message"] = ExplainValue(condition, read);
    return line;
}

json ScenarioRunner::CheckEvents(const json& entry, const json& printed, bool explain) const {
    const std::string kind = entry["events"].get<std::string>();
    const json& events = printed[kind];
    const int matching = MatchingEvents(entry, printed, entry.value("tolerance", kDefaultTolerance));
    const bool passed = CountHolds(entry, matching);
    json line{{"events", kind}, {"matching", matching}, {"passed", passed}};
    if (!passed && explain) {
        json wanted = json::object();
        for (const char* key : {"match", "contains"})
            if (entry.contains(key)) wanted[key] = entry[key];
        const std::string howMany = entry.contains("count") ? "exactly " + entry["count"].dump() : "at least 1";
        const std::string with = wanted.empty() ? "" : " with " + wanted.dump();
        // The whole list of that kind is quoted, not just near misses, as in "expected exactly 2
        // sounds event(s), got 1 in [...]".
        line["message"] = "expected " + howMany + " " + kind + " event(s)" + with + ", got " +
                          std::to_string(matching) + " in " + events.dump();
    }
    return line;
}

engine::GameObject* ScenarioRunner::FindObjectOrNull(const std::string& path) const {
    return ObjectPath::Find(engine_, path);
}

engine::GameObject& ScenarioRunner::FindObject(const Scenario::Step& step, const std::string& path) const {
    if (engine::GameObject* found = FindObjectOrNull(path)) return *found;
    // Fail always throws, so no return follows it.
    Fail(step, NoObjectAt(path));
}

std::string ScenarioRunner::NoObjectAt(const std::string& path) {
    return "no object at path \"" + path + "\"";
}

// A string is an object path and gives the object's world position at this moment; otherwise the
// place is a pair such as [1.5, -2] in world units.
engine::Vec2 ScenarioRunner::Place(const Scenario::Step& step, const json& place) const {
    if (place.is_string()) return FindObject(step, place.get<std::string>()).transform().position().xy();
    return {place[0].get<float>(), place[1].get<float>()};
}

// The main camera is fetched on each call, so a moved camera or a newly loaded scene is taken into
// account.
engine::Vec2 ScenarioRunner::ToScreen(const Scenario::Step& step, engine::Vec2 world) const {
    const engine::Camera* camera = engine::Camera::main();
    if (!camera) Fail(step, "the scene has no main camera (an active object tagged \"MainCamera\" with a Camera)");
    return camera->WorldToScreenPoint(world).xy();
}

// Unlike Failure, this abandons the run: the exception leaves Run before the result line is
// printed.
void ScenarioRunner::Fail(const Scenario::Step& step, const std::string& problem) const {
    throw ScenarioError(step.Where(scenario_.file) + ": " + problem);
}

namespace {
// The error goes to standard output as a JSON line, for whoever reads the records there, and as
// plain text to the error stream.
int Refuse(const std::exception& problem) {
    std::cout << json{{"error", problem.what()}}.dump() << '\n';
    std::cerr << "dentist: " << problem.what() << '\n';
    return kCannotStart;
}
}  // namespace

int RunScenario(const CommandLine& line) {
    engine::Engine engine;
    return PlayScenario(engine, line);
}

int PlayScenario(engine::Engine& engine, const CommandLine& line) {
    try {
        Scenario scenario = Scenario::Load(line.scenarioFile);
        CommandLine prepared = line;
        // Values in the scenario win over the command line: level 5 in the file beats `--level 2`.
        // Failing consent is different, as either side can switch it on.
        if (scenario.character) prepared.character = scenario.character;
        if (scenario.level) prepared.level = scenario.level;
        if (scenario.region) prepared.region = scenario.region;
        prepared.consentFails = prepared.consentFails || scenario.consentFails;
        PrepareEngine(prepared);
        // The probe type has to be known before Run loads a scene that uses it, and capture has to
        // start before then for the log lines of the load to count as events.
        ScenarioProbe::Register(engine.registry());
        engine::Log::StartCapture();
        return ScenarioRunner(engine, std::move(scenario), std::cout).Run();
    } catch (const ScenarioError& e) {
        // Only the three types caught here turn into a refusal; other exceptions pass on to the
        // caller.
        return Refuse(e);
    } catch (const engine::SceneError& e) {
        return Refuse(e);
    } catch (const StartError& e) {
        return Refuse(e);
    }
}
