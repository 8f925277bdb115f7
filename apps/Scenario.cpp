/*
 * Reads a scenario and refuses a malformed one before any of it is played, with a message that
 * names the file and, for a step, its number and kind. Load turns the file into JSON; Parse checks
 * the top level and then the steps in order, and CheckStep hands conditions, waits and repeats to
 * checks of their own. Keys are matched against the Rules table first, so later checks can rely on
 * the required ones. The first problem throws ScenarioError. One fact is carried from step to
 * step: whether an "events" step has come yet.
 */
#include "apps/Scenario.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <system_error>
#include <tuple>
#include <utility>

#include "apps/CommandLine.h"
#include "apps/ScenarioError.h"
#include "engine/base/FileText.h"
#include "engine/base/JsonReader.h"

namespace {

using nlohmann::json;

// What an expect checks, and what a wait can wait for: a dumped value or the events.
const std::set<std::string> kConditionKeys{"object", "value",    "equals", "tolerance", "events",
                                           "match",  "contains", "count",  "file",      "preference"};

// A key in neither set is refused. Rules that depend on a combination of keys cannot be told here,
// so such keys are listed as optional and sorted out by CheckWait and CheckCondition.
struct StepRule {
    std::set<std::string> required;
    std::set<std::string> optional;
};

// The keys each kind of step takes besides "do" and "note".
const std::map<std::string, StepRule>& Rules() {
    // Built at the first call and shared afterwards. A new kind of step needs an entry here, as
    // Parse refuses a kind it does not find, and one in kRepeatedKinds if a repeat may play it.
    static const std::map<std::string, StepRule> rules{
        {"wait", {{}, {"seconds", "frames", "until", "limit"}}},
        {"press", {{"at"}, {}}},
        {"move", {{"to"}, {}}},
        {"drag", {{"to"}, {"from", "frames"}}},
        {"release", {{}, {"at"}}},
        {"tap", {{"at"}, {}}},
        {"touch", {{"finger", "phase", "at"}, {}}},
        {"network", {{"reachable"}, {}}},
        {"dump", {{"object"}, {}}},
        {"events", {{}, {}}},
        {"expect", {{}, kConditionKeys}},
        {"repeat", {{"steps", "until", "limit"}, {}}},
    };
    return rules;
}

// A key as messages show it. Built by appending: g++ 12 at -O3 takes "\"" + std::string(key) for
// an overlapping copy (a false -Werror=restrict) in the Release build.
std::string Quoted(const char* key) {
    std::string quoted(1, '"');
    quoted += key;
    quoted += '"';
    return quoted;
}

// What a repeat plays over and over: input and the passing of time.
const std::set<std::string> kRepeatedKinds{"press", "move", "drag", "release", "tap", "wait"};

const std::set<std::string> kTouchPhases{"began", "moved", "stationary", "ended", "cancelled"};
const std::set<std::string> kEventKinds{"sounds", "particles", "animators", "log", "scenes", "ads"};

// Checks the keys of one JSON object, throwing at the first problem. It keeps a reference to the
// entry, which must outlive it. The checks of a place, a number or a string let an absent key
// pass, so the same calls serve steps that do not take the key; CheckKeys is what demands
// presence.
class StepChecker {
public:
    // `entry` is the step, or a part of it (a wait's "until"); `where` starts every message.
    StepChecker(const json& entry, std::string where) : entry_(entry), where_(std::move(where)) {}

    [[noreturn]] void Fail(const std::string& problem) const { throw ScenarioError(where_ + ": " + problem); }

    // "do" and "note" pass for any entry, which is why CheckUntil has to refuse "do" in a
    // condition by itself.
    void CheckKeys(const StepRule& rule) const {
        for (const auto& [key, value] : entry_.items())
            if (key != "do" && key != "note" && !rule.required.count(key) && !rule.optional.count(key))
                Fail("unknown key '" + key + "'");
        for (const std::string& key : rule.required)
            if (!entry_.contains(key)) Fail("needs \"" + key + "\"");
    }

    bool Has(const char* key) const { return entry_.contains(key); }

    // A place is a world point [x, y] or the path of an object whose world position is meant.
    void CheckPlace(const char* key) const {
        if (!Has(key)) return;
        const json& place = entry_[key];
        // Exactly two numbers, so [1, 2, 3] is refused. A string passes whatever it says: whether
        // an object is at that path is not checked here.
        const bool point = place.is_array() && place.size() == 2 && place[0].is_number() && place[1].is_number();
        if (!point && !place.is_string())
            Fail(Quoted(key) + " must be a world point [x, y] or an object path, got " + place.dump());
    }

    void CheckNumber(const char* key, bool whole, int minimum) const {
        if (!Has(key)) return;
        const json& v = entry_[key];
        // Asking for a whole number goes by how the JSON is written: 2 passes, 2.0 is a fraction
        // and does not.
        const bool ok = whole ? v.is_number_integer() : v.is_number();
        // The type is tested first, since reading a string as a double would throw the library's
        // error instead of this message. The minimum itself is allowed.
        if (!ok || v.get<double>() < minimum)
            Fail(Quoted(key) + " must be " + (whole ? "a whole number" : "a number") + " of at least " +
                 std::to_string(minimum) + ", got " + v.dump());
        // Beyond this, counts of frames no longer fit the whole numbers the runner counts with.
        constexpr double kMaximum = 1'000'000;
        if (v.get<double>() > kMaximum) Fail(Quoted(key) + " must be at most 1000000, got " + v.dump());
    }

    void CheckString(const char* key) const {
        if (Has(key) && !entry_[key].is_string()) Fail(Quoted(key) + " must be a string");
    }

    void CheckOneOf(const char* a, const char* b) const {
        // Equal means both or neither is there, and both cases are wrong.
        if (Has(a) == Has(b)) Fail(std::string("needs either \"") + a + "\" or \"" + b + "\"");
    }

private:
    const json& entry_;
    std::string where_;
};

// The condition of an expect, or of a wait's "until".
void CheckCondition(const StepChecker& c, const json& entry, bool eventsPrinted) {
    // The first of "object", "file", "preference" and "events" that is present decides the kind of
    // condition, and each kind then refuses keys that belong to others.
    if (c.Has("object")) {
        c.CheckString("object");
        c.CheckString("value");
        // "equals" may be JSON of any type, as it is compared with what the dump holds; only its
        // presence is checked.
        if (!c.Has("value") || !c.Has("equals")) c.Fail("an object expect needs \"value\" and \"equals\"");
        for (const char* key : {"events", "match", "contains", "count"})
            if (c.Has(key)) c.Fail(std::string("an object expect takes no \"") + key + "\"");
    } else if (c.Has("file")) {
        // Must come before the path is built, because reading a value of another type as a string
        // would throw the library's error.
        c.CheckString("file");
        const std::filesystem::path path(entry["file"].get<std::string>());
        // ".." is compared with whole parts of the path: "saves/../x" is refused, while "a..b" is
        // an ordinary name. An empty path is refused as well.
        if (path.empty() || path.is_absolute() || std::find(path.begin(), path.end(), "..") != path.end())
            c.Fail("\"file\" must be a path inside the data folder, got " + entry["file"].dump());
        for (const char* key : {"object", "value", "equals", "events", "preference"})
            if (c.Has(key)) c.Fail(std::string("a file expect takes no \"") + key + "\"");
        c.CheckString("contains");
        c.CheckNumber("count", true, 0);
    } else if (c.Has("preference")) {
        c.CheckString("preference");
        if (!c.Has("equals")) c.Fail("a preference expect needs \"equals\"");
        for (const char* key : {"object", "value", "events", "match", "contains", "count"})
            if (c.Has(key)) c.Fail(std::string("a preference expect takes no \"") + key + "\"");
    } else if (c.Has("events")) {
        c.CheckString("events");
        const std::string kind = entry["events"].get<std::string>();
        if (!kEventKinds.count(kind))
            c.Fail("unknown event kind '" + kind + "' (sounds, particles, animators, log, scenes, ads)");
        for (const char* key : {"value", "equals"})
            if (c.Has(key)) c.Fail(std::string("an events expect takes no \"") + key + "\"");
        if (c.Has("contains") && kind != "log") c.Fail("\"contains\" is for log lines; use \"match\"");
        c.CheckString("contains");
        c.CheckNumber("count", true, 0);
        // Holds only for an expect step: CheckUntil passes true, since a polled condition looks at
        // events without needing an earlier step.
        if (!eventsPrinted) c.Fail("an events expect checks what the last \"events\" step printed: put one before it");
    } else {
        c.Fail("an expect needs \"object\", \"events\", \"file\" or \"preference\"");
    }
    // Checked for all four kinds, and 0 is allowed, which asks for exact numbers.
    c.CheckNumber("tolerance", false, 0);
}

// Shared by waits and repeats. The condition gets a checker of its own, so its messages read like
// "step 3 (wait): "until": ..." and its keys are checked apart from those of the step.
void CheckUntil(const StepChecker& c, const Scenario::Step& step, const std::string& where) {
    const json& until = step.entry["until"];
    if (!until.is_object()) c.Fail("\"until\" must be the object an expect would check, got " + until.dump());
    const StepChecker condition(until, where + ": \"until\"");
    if (until.contains("do")) condition.Fail("unknown key 'do'");
    // No key is required here, so an empty object passes this line and is refused by
    // CheckCondition for naming nothing to check.
    condition.CheckKeys({{}, kConditionKeys});
    CheckCondition(condition, until, true);
}

// `{"do": "wait", "until": CONDITION, "limit": FRAMES}` waits until the condition holds; the
// events it looks at are those since the last "events" step, so none has to come before it.
void CheckWaitUntil(const StepChecker& c, const Scenario::Step& step, const std::string& where) {
    // Without a limit, a condition that never comes true would have nothing to end the wait.
    if (!c.Has("limit")) c.Fail("a wait \"until\" needs a \"limit\" of frames");
    for (const char* key : {"seconds", "frames"})
        if (c.Has(key)) c.Fail(std::string("a wait \"until\" takes no \"") + key + "\"; its \"limit\" is in frames");
    CheckUntil(c, step, where);
}

// Declared ahead because CheckRepeat and CheckStep call each other. The nesting ends after one
// level, as "repeat" is not among the repeated kinds.
void CheckStep(const Scenario::Step& step, const std::string& where, bool eventsPrinted);

// `{"do": "repeat", "steps": [STEP, ...], "until": CONDITION, "limit": FRAMES}` plays input and
// waits by frames over and over until the condition holds.
void CheckRepeat(const StepChecker& c, const Scenario::Step& step, const std::string& where) {
    CheckUntil(c, step, where);
    const json& steps = step.entry["steps"];
    if (!steps.is_array() || steps.empty()) c.Fail("\"steps\" must be a list of the steps to repeat");
    // Each inner step gets the place of the outer one plus its own position, such as "step 3
    // (repeat): steps[0]".
    for (size_t i = 0; i < steps.size(); ++i) {
        const json& entry = steps[i];
        Scenario::Step inner{step.index, "", entry};
        const std::string here = where + ": steps[" + std::to_string(i) + "]";
        // The order of the tests matters: the "do" key can be looked for only once the entry is
        // known to be an object, and read only once it is known to be there.
        if (!entry.is_object() || !entry.contains("do") || !entry["do"].is_string())
            throw ScenarioError(here + ": every step needs a \"do\" string");
        inner.kind = entry["do"].get<std::string>();
        // A wait is among the repeated kinds, but one with an "until" of its own is refused here.
        if (!kRepeatedKinds.count(inner.kind) || entry.contains("until"))
            throw ScenarioError(here + ": a repeat plays press, move, drag, release, tap and waits of frames or "
                                       "seconds, not " + entry.dump());
        // The flag makes no difference for these kinds, since only an expect reads it.
        CheckStep(inner, here, false);
    }
}

void CheckWait(const StepChecker& c, const Scenario::Step& step, const std::string& where) {
    if (c.Has("until")) return CheckWaitUntil(c, step, where);
    // CheckNumber has nothing against a lone "limit", so it is refused here rather than silently
    // ignored.
    if (c.Has("limit")) c.Fail("\"limit\" is the most frames a wait \"until\" runs: it needs \"until\"");
    // With "until" ruled out, exactly one length must be given; a wait with none would have no
    // end.
    c.CheckOneOf("seconds", "frames");
}

void CheckStep(const Scenario::Step& step, const std::string& where, bool eventsPrinted) {
    const StepChecker c(step.entry, where);
    // at() finds the kind because Parse and CheckRepeat have compared it with the known ones. This
    // has to stay the first check: the lookups below read required keys without testing for them,
    // and a const lookup of an absent key is undefined.
    c.CheckKeys(Rules().at(step.kind));
    // These checks run for all kinds of step. A key the kind does not take was refused above, and
    // one that is absent passes.
    for (const char* key : {"at", "to", "from"})
        c.CheckPlace(key);
    c.CheckNumber("seconds", false, 0);
    // A drag needs at least one frame to move in, while a wait of 0 frames is allowed.
    c.CheckNumber("frames", true, step.kind == "drag" ? 1 : 0);
    c.CheckNumber("limit", true, 0);
    c.CheckNumber("finger", true, 0);
    c.CheckString("object");
    if (step.kind == "wait") CheckWait(c, step, where);
    if (step.kind == "repeat") CheckRepeat(c, step, where);
    if (step.kind == "touch") {
        c.CheckString("phase");
        if (!kTouchPhases.count(step.entry["phase"].get<std::string>()))
            c.Fail("unknown touch phase " + step.entry["phase"].dump() +
                   " (began, moved, stationary, ended, cancelled)");
        // Reading an int is sound here, as CheckNumber has made sure of a whole number from 0 to
        // 1000000.
        if (step.entry["finger"].get<int>() > 19) c.Fail("fingers are numbered 0 to 19");
    }
    if (step.kind == "network" && !step.entry["reachable"].is_boolean()) c.Fail("\"reachable\" must be true or false");
    if (step.kind == "expect") CheckCondition(c, step.entry, eventsPrinted);
}

// Whole numbers are stored as ints, other numbers as floats: one that neither holds would change.
bool FitsPreference(const json& number) {
    // Unsigned is tested first, because is_number_integer is true for unsigned numbers too and a
    // very large one would wrap when read as signed. 3000000000 is refused, being above the int
    // maximum of 2147483647.
    if (number.is_number_unsigned()) return std::in_range<int>(number.get<unsigned long long>());
    if (number.is_number_integer()) return std::in_range<int>(number.get<long long>());
    // A fraction too large for a float, such as 1e39, becomes infinite and is refused; lost
    // precision is accepted.
    return std::isfinite(number.get<float>());
}

// A JSON whole number may be stored signed (a document built in code, "-0") or unsigned.
bool IsWholeNumberUpTo(const json& number, int last) {
    // `last` itself is allowed. A fraction is refused even when its value is whole, so 3.0 does
    // not pass for 3.
    if (number.is_number_unsigned()) return number.get<unsigned long long>() <= static_cast<unsigned long long>(last);
    if (number.is_number_integer()) return number.get<long long>() >= 0 && number.get<long long>() <= last;
    return false;
}

void CheckPreferences(const json& preferences, const std::string& file) {
    if (!preferences.is_object()) throw ScenarioError(file + ": \"preferences\" must be an object of key: value");
    for (const auto& [key, value] : preferences.items()) {
        // Flags, null, lists and objects are refused, since a preference holds a number or a
        // string.
        if (!value.is_number() && !value.is_string())
            throw ScenarioError(file + ": preference '" + key + "' must be a number or a string, got " + value.dump());
        if (value.is_number() && !FitsPreference(value))
            throw ScenarioError(file + ": preference '" + key + "' is out of range, got " + value.dump());
    }
}

}  // namespace

std::string Scenario::Step::Where(const std::string& file) const {
    // The index counts from 0. Parse calls this before it has read the kind, and such a message
    // shows "?": "a.json: step 2 (?)".
    return file + ": step " + std::to_string(index) + " (" + (kind.empty() ? "?" : kind) + ")";
}

Scenario Scenario::Load(const std::filesystem::path& file) {
    std::string text;
    std::error_code notRegular;
    // Read's result tests true on failure. The second test refuses what opens without being a
    // regular file, as a folder can on some platforms; if the type cannot be told, it counts as
    // not regular.
    if (engine::FileText::Read(file, text) || !std::filesystem::is_regular_file(file, notRegular))
        throw ScenarioError(file.string() + ": cannot open the scenario file");
    json document;
    try {
        // The parser's own error is turned into a ScenarioError, so a caller has one type to catch
        // for a bad scenario.
        document = engine::JsonReader::Parse(text);
    } catch (const engine::JsonReader::Error& e) {
        throw ScenarioError(file.string() + ": malformed JSON: " + e.what());
    }
    return Parse(document, file.string());
}

// Works on a document from any source: `file` is only stored and put in front of messages, not
// opened. A scenario is returned only when all of it has passed.
Scenario Scenario::Parse(const json& document, const std::string& file) {
    if (!document.is_object()) throw ScenarioError(file + ": a scenario is an object with \"scene\" and \"steps\"");
    // Unknown keys are refused rather than ignored, so a misspelt "levle" is reported instead of
    // leaving the level unset.
    for (const auto& [key, value] : document.items())
        if (key != "scene" && key != "preferences" && key != "character" && key != "level" && key != "region" &&
            key != "consentFails" && key != "steps" && key != "note")
            throw ScenarioError(file + ": unknown top-level key '" + key + "'");
    if (!document.contains("scene") || !document["scene"].is_string())
        throw ScenarioError(file + ": \"scene\" must name a scene (a build-list name or a path)");
    if (!document.contains("steps") || !document["steps"].is_array())
        throw ScenarioError(file + ": \"steps\" must be an array");

    Scenario scenario;
    scenario.file = file;
    scenario.scene = document["scene"].get<std::string>();
    if (document.contains("preferences")) {
        CheckPreferences(document["preferences"], file);
        scenario.preferences = document["preferences"];
    }
    // The name, the field to fill and the highest number allowed, so both choices go through the
    // same check. The pointers lead into `scenario` above.
    const std::tuple<const char*, std::optional<int>*, int> handOvers[] = {
        {"character", &scenario.character, CommandLine::kLastCharacter},
        {"level", &scenario.level, CommandLine::kLastLevel}};
    for (const auto& [key, choice, last] : handOvers) {
        // An absent key leaves the optional empty, which keeps "not given" apart from a given 0.
        if (!document.contains(key)) continue;
        const json& value = document[key];
        if (!IsWholeNumberUpTo(value, last))
            throw ScenarioError(file + ": " + Quoted(key) + " must be a whole number from 0 to " +
                                std::to_string(last) + ", got " + value.dump());
        *choice = value.get<int>();
    }
    if (document.contains("region")) {
        const json& region = document["region"];
        if (!region.is_string() || (region != "eea" && region != "other"))
            throw ScenarioError(file + ": \"region\" must be \"eea\" or \"other\", got " + region.dump());
        scenario.region = region.get<std::string>();
    }
    if (document.contains("consentFails")) {
        if (!document["consentFails"].is_boolean())
            throw ScenarioError(file + ": \"consentFails\" must be true or false, got " + document["consentFails"].dump());
        scenario.consentFails = document["consentFails"].get<bool>();
    }
    bool eventsPrinted = false;
    for (const json& entry : document["steps"]) {
        // The number of steps accepted so far is this step's index, since each one is added only
        // after it has passed.
        Step step{static_cast<int>(scenario.steps.size()), "", entry};
        if (!entry.is_object()) throw ScenarioError(step.Where(file) + ": a step must be a JSON object");
        if (!entry.contains("do") || !entry["do"].is_string())
            throw ScenarioError(step.Where(file) + ": every step needs a \"do\" string");
        step.kind = entry["do"].get<std::string>();
        // Has to come before CheckStep, whose lookup with at() would throw std::out_of_range for
        // an unknown kind.
        if (!Rules().count(step.kind)) throw ScenarioError(step.Where(file) + ": unknown step kind");
        CheckStep(step, step.Where(file), eventsPrinted);
        // Updated after the check, so an "events" step counts only for the steps that follow it,
        // and once set it stays set.
        eventsPrinted = eventsPrinted || step.kind == "events";
        scenario.steps.push_back(std::move(step));
    }
    return scenario;
}
