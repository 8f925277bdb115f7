#pragma once
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

// The printed line of an expect that reads an object's value, made of parts written once when the
// scenario is read: a run of the expect only writes its frame, the value it got, whether it passed
// and a failure's message between them. The line reads as the dump of its JSON object, keys in
// order: "do", "expected", "frame", "got", "message", "object", "passed", "step", "value".
class ExpectLine {
public:
    // `entry` is the expect's step, which names "object", "value" and "equals".
    ExpectLine(int step, const nlohmann::json& entry);

    // An empty `message` is left out (a passing expect has none).
    std::string Print(long frame, const nlohmann::json& got, bool passed, std::string_view message) const;

private:
    std::string head_;    // up to the frame's number
    std::string object_;  // from the object's key to the flag of "passed"
    std::string tail_;    // from the step's key to the end
};
