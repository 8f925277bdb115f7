#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "apps/JsonText.h"

using nlohmann::json;

namespace {

std::string Appended(const json& value) {
    std::string out;
    JsonText::Append(out, value);
    return out;
}

}  // namespace

// Whole numbers written as digits and ".0", the rest by the library: either way as dump() writes them,
// at the edges of the short form too.
TEST(JsonText, NumbersAreWrittenAsTheirDump) {
    const double inf = std::numeric_limits<double>::infinity();
    for (double value : {0.0, -0.0, 1.0, -350.0, 0.5, -1.25, 1e-5, 123456.789, 999999999999999.0, -999999999999999.0, 1e15,
                         1e16, 9007199254740993.0, 1e300, static_cast<double>(0.1f + 0.2f), static_cast<double>(-0.35f), inf, -inf,
                         std::nan("")})
        EXPECT_EQ(Appended(value), json(value).dump()) << value;
    for (json value : {json(0), json(-7), json(42u), json(std::numeric_limits<int64_t>::min()),
                       json(std::numeric_limits<uint64_t>::max())})
        EXPECT_EQ(Appended(value), value.dump());
}

TEST(JsonText, TextAndNestingAreWrittenAsTheirDump) {
    const json value = {{"name", "Box \"\u00f6\"\t\\"},
                        {"list", {1, -2.5, nullptr, true, json::object(), json::array()}},
                        {"nested", {{"a", {{"b", "c"}}}}},
                        {"control", std::string("\x01 \x7f")}};
    EXPECT_EQ(Appended(value), value.dump());
}
