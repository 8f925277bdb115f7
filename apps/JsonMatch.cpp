/*
 * Looks up values in JSON by dotted path and compares them loosely. Find walks down one segment at
 * a time through Step, which treats a segment as a key in an object and as an index in a list;
 * Matches recurses through lists and objects down to single values.
 */
#include "apps/JsonMatch.h"

#include <cmath>
#include <string_view>

namespace {

using nlohmann::json;

// x, y, z and r, g, b, a name the elements of vectors and colours.
long ElementIndex(std::string_view segment) {
    // The two sets share no letter, so y is 1 and b is 2 whatever the list holds.
    static constexpr std::string_view vector = "xyz", colour = "rgba";
    if (segment.size() == 1) {
        if (auto at = vector.find(segment[0]); at != std::string_view::npos) return static_cast<long>(at);
        if (auto at = colour.find(segment[0]); at != std::string_view::npos) return static_cast<long>(at);
    }
    // Digits only, so a sign is refused and -1 can stand for "no index".
    if (segment.empty() || segment.find_first_not_of("0123456789") != std::string_view::npos) return -1;
    return std::stol(std::string(segment));
}

const json* Step(const json& node, std::string_view segment) {
    if (node.is_object()) {
        auto it = node.find(segment);
        return it == node.end() ? nullptr : &*it;
    }
    if (node.is_array()) {
        const long index = ElementIndex(segment);
        return index >= 0 && static_cast<size_t>(index) < node.size() ? &node[static_cast<size_t>(index)] : nullptr;
    }
    return nullptr;
}

}  // namespace

const json* JsonMatch::Find(const json& root, const std::string& path) {
    // An empty path gives the root itself. "color.a" steps into "color", then to element 3 if that
    // is a list; a step that finds nothing ends the walk with null.
    const json* node = &root;
    std::string_view rest = path;
    while (node && !rest.empty()) {
        const size_t dot = rest.find('.');
        node = Step(*node, rest.substr(0, dot));
        rest = dot == std::string_view::npos ? std::string_view{} : rest.substr(dot + 1);
    }
    return node;
}

bool JsonMatch::Matches(const json& expected, const json& actual, double tolerance) {
    // The tolerance is inclusive and also applies between whole numbers and fractions: 1 matches
    // 1.25 at 0.25. NaN matches nothing, itself included.
    if (expected.is_number() && actual.is_number())
        return std::fabs(expected.get<double>() - actual.get<double>()) <= tolerance;
    if (expected.is_array() && actual.is_array()) {
        if (expected.size() != actual.size()) return false;
        for (size_t i = 0; i < expected.size(); ++i)
            if (!Matches(expected[i], actual[i], tolerance)) return false;
        return true;
    }
    if (expected.is_object() && actual.is_object()) {
        for (const auto& [key, value] : expected.items())
            if (!actual.contains(key) || !Matches(value, actual[key], tolerance)) return false;
        return true;
    }
    // Strings, flags, null and mixed types end here, so 1 does not match "1".
    return expected == actual;
}
