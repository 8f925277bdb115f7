#pragma once
#include <iosfwd>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <string_view>

namespace engine {

// Reads the JSON of the game's files (scenes, the build list, preferences, scenarios). Every way
// a text can fail to be a document we can use is one Error: malformed text, a number no double
// holds (1e999), or objects and arrays nested deeper than kMaxDepth, which the code that walks a
// document could not follow without running out of stack.
class JsonReader {
public:
    static constexpr int kMaxDepth = 100;

    class Error : public std::runtime_error {
    public:
        explicit Error(const std::string& message) : std::runtime_error(message) {}
    };

    static nlohmann::json Parse(std::istream& in);
    static nlohmann::json Parse(std::string_view text);
};

}  // namespace engine
