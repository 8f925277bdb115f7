#include "engine/base/JsonReader.h"

#include <istream>
#include <utility>

namespace engine {

namespace {

// Builds the document as the library's own parser does, refusing while it reads, before any
// recursive walk (a dump, a scene build) sees the document, an object or array inside kMaxDepth
// others. (A parser callback would do the same, but the library then calls it through a
// std::function for every value and key, about a tenth of a scene file's parse.)
class DepthLimitedBuilder : public nlohmann::detail::json_sax_dom_parser<nlohmann::json> {
public:
    using json_sax_dom_parser::json_sax_dom_parser;

    bool start_object(std::size_t elements) {
        Open();
        return json_sax_dom_parser::start_object(elements);
    }
    bool end_object() {
        --open_;
        return json_sax_dom_parser::end_object();
    }
    bool start_array(std::size_t elements) {
        Open();
        return json_sax_dom_parser::start_array(elements);
    }
    bool end_array() {
        --open_;
        return json_sax_dom_parser::end_array();
    }

private:
    void Open() {
        if (open_ >= JsonReader::kMaxDepth)
            throw JsonReader::Error("nested deeper than " + std::to_string(JsonReader::kMaxDepth) + " levels");
        ++open_;
    }

    int open_ = 0;  // the objects and arrays around the one that starts
};

template <class Input>
nlohmann::json ParseRefusingDeepNesting(Input&& input) {
    nlohmann::json document;
    DepthLimitedBuilder builder(document);
    try {
        nlohmann::json::sax_parse(std::forward<Input>(input), &builder);
    } catch (const nlohmann::json::exception& e) {
        throw JsonReader::Error(e.what());
    }
    return document;
}

}  // namespace

nlohmann::json JsonReader::Parse(std::istream& in) { return ParseRefusingDeepNesting(in); }
nlohmann::json JsonReader::Parse(std::string_view text) { return ParseRefusingDeepNesting(text); }

}  // namespace engine
