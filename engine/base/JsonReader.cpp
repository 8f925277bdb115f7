#include "engine/base/JsonReader.h"

#include <istream>

namespace engine {

nlohmann::json JsonReader::Parse(std::istream& in) {
    // The parser itself keeps its own stack; the depth is refused while reading, before any
    // recursive walk (a dump, a scene build) sees the document.
    using Event = nlohmann::json::parse_event_t;
    // `depth` counts the objects and arrays around the one that starts.
    const nlohmann::json::parser_callback_t refuseDeepNesting = [](int depth, Event event, const nlohmann::json&) {
        const bool opens = event == Event::object_start || event == Event::array_start;
        if (opens && depth >= kMaxDepth) throw Error("nested deeper than " + std::to_string(kMaxDepth) + " levels");
        return true;
    };
    try {
        return nlohmann::json::parse(in, refuseDeepNesting);
    } catch (const nlohmann::json::exception& e) {
        throw Error(e.what());
    }
}

}  // namespace engine
