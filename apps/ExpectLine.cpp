/*
 * Formats an expect's fixed parts once, in the constructor, and lets Print join them with the
 * values of one run; the key order of the line rests on where the three strings are cut.
 */
#include "apps/ExpectLine.h"

#include <charconv>
#include <iterator>

#include "apps/JsonText.h"

using nlohmann::json;

namespace {
// Bytes an expect's line usually fits in.
constexpr size_t kLineRoom = 256;
}  // namespace

// `entry` must already hold "equals", "object" and "value", the last two as strings: looking up an
// absent key in a const json is undefined.
ExpectLine::ExpectLine(int step, const json& entry) {
    head_ = R"({"do":"expect","expected":)";
    JsonText::Append(head_, entry["equals"]);
    head_ += R"(,"frame":)";
    object_ = R"(,"object":)";
    JsonText::AppendString(object_, entry["object"].get_ref<const std::string&>());
    object_ += R"(,"passed":)";
    tail_ = R"(,"step":)" + std::to_string(step) + R"(,"value":)";
    JsonText::AppendString(tail_, entry["value"].get_ref<const std::string&>());
    tail_ += '}';
}

std::string ExpectLine::Print(long frame, const json& got, bool passed, std::string_view message) const {
    std::string line;
    line.reserve(kLineRoom);
    line += head_;
    char digits[24];
    // to_chars writes no terminating zero, so the end it returns bounds the append; the longest
    // 64-bit number takes 20 characters.
    line.append(digits, std::to_chars(digits, std::end(digits), frame).ptr);
    line += R"(,"got":)";
    JsonText::Append(line, got);
    if (!message.empty()) {
        line += R"(,"message":)";
        JsonText::AppendString(line, message);
    }
    line += object_;
    line += passed ? "true" : "false";
    line += tail_;
    return line;
}
