#pragma once
#include <nlohmann/json.hpp>
#include <string>

// How a scenario compares what it expects with what a dump or an event holds.
class JsonMatch {
public:
    // The value at a dotted path ("position.x", "AudioSource.isPlaying", "Image.color.3"): object
    // keys by name, list elements by number, and x, y, z or r, g, b, a for the elements of
    // vectors and colours. Null when nothing is there.
    static const nlohmann::json* Find(const nlohmann::json& root, const std::string& path);

    // Numbers are equal within `tolerance`; lists element by element; an expected object matches
    // when each key it gives matches (others are ignored); anything else must be equal.
    static bool Matches(const nlohmann::json& expected, const nlohmann::json& actual, double tolerance);
};
