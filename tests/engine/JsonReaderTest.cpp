/*
 * Puts JSON texts through an in-memory stream into JsonReader::Parse and checks both outcomes. Bad
 * texts must end in JsonReader::Error with a message that contains the reason, and texts at the
 * edge of the limits must still be read. The depth cases are built around JsonReader::kMaxDepth,
 * so they follow the limit, while the expected message spells out 100.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "engine/base/JsonReader.h"

using engine::JsonReader;

namespace {

// Arrays inside arrays, `depth` levels deep, a number in the innermost.
std::string Nested(int depth) {
    return std::string(static_cast<size_t>(depth), '[') + "1" + std::string(static_cast<size_t>(depth), ']');
}

nlohmann::json Read(const std::string& text) {
    std::istringstream in(text);
    return JsonReader::Parse(in);
}

struct Unreadable {
    // Also the suffix of the test's name, where gtest takes only letters, digits and underscores.
    const char* name;
    std::string text;
    const char* fragment;  // of the message
};

class UnreadableJson : public testing::TestWithParam<Unreadable> {};

TEST_P(UnreadableJson, IsOneErrorWithTheReason) {
    try {
        Read(GetParam().text);
        // Cut to 80 characters because the deepest text is 40001 long.
        FAIL() << "read " << GetParam().text.substr(0, 80);
    } catch (const JsonReader::Error& e) {
        EXPECT_NE(std::string(e.what()).find(GetParam().fragment), std::string::npos) << e.what();
    }
}

INSTANTIATE_TEST_SUITE_P(
    Texts, UnreadableJson,
    testing::Values(Unreadable{"Malformed", R"({"a": )", "parse error"},
                    Unreadable{"NumberNoDoubleHolds", R"({"Volume": {"float": 1e999}})", "number overflow"},
                    Unreadable{"OneLevelTooDeep", Nested(JsonReader::kMaxDepth + 1), "nested deeper than 100 levels"},
                    Unreadable{"TwentyThousandLevels", Nested(20000), "nested deeper than 100 levels"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(JsonReader, ReadsDocumentsUpToTheDepthLimit) {
    EXPECT_EQ(Read(R"({"scenes": ["ClinicScene"], "big": 1e308})")["scenes"][0], "ClinicScene");
    // The outermost array holds one element, however deep that element goes.
    EXPECT_EQ(Read(Nested(JsonReader::kMaxDepth)).size(), 1u);
}

}  // namespace
