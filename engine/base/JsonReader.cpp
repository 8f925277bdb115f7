#include "engine/base/JsonReader.h"

#include <istream>
#include <utility>

namespace engine {

namespace {

template <class Input>
nlohmann::json ParseRefusingDeepNesting(Input&& input) {
    // The parser itself keeps its own stack; the depth is refused while reading, before any
    // recursive walk (a dump, a scene build) sees the document.
    using Event = nlohmann::json::parse_event_t;
    // `depth` counts the objects and arrays around the one that starts.
    const nlohmann::json::parser_callback_t refuseDeepNesting = [](int depth, Event event, const nlohmann::json&) {
        const bool opens = event == Event::object_start || event == Event::array_start;
        if (opens && depth >= JsonReader::kMaxDepth)
            throw JsonReader::Error("nested deeper than " + std::to_string(JsonReader::kMaxDepth) + " levels");
        return true;
    };
    try {
        return nlohmann::json::parse(std::forward<Input>(input), refuseDeepNesting);
    } catch (const nlohmann::json::exception& e) {
        throw JsonReader::Error(e.what());
    }
}

}  // namespace

nlohmann::json JsonReader::Parse(std::istream& in) { return ParseRefusingDeepNesting(in); }
nlohmann::json JsonReader::Parse(std::string_view text) { return ParseRefusingDeepNesting(text); }

}  // namespace engine
