/*
 * Writes a JSON value onto the end of a string, taking a short way for the common cases and
 * handing the rest to the library. Append recurses through lists and objects and passes keys and
 * strings to AppendString and fractions to AppendFloat. Since the output must equal the library's
 * own, a short way is taken only where its text is certain to be the same.
 */
#include "apps/JsonText.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <iterator>

using nlohmann::json;

void JsonText::AppendString(std::string& out, std::string_view text) {
    // Quotes, backslashes and control characters need escapes, so they go to the library. Bytes of
    // UTF-8 beyond ASCII fail the test too, whether char is signed or not, and the library throws
    // if they are not valid UTF-8.
    const bool plain = std::all_of(text.begin(), text.end(), [](char c) { return c >= 0x20 && c < 0x7f && c != '"' && c != '\\'; });
    if (!plain) {
        out += json(text).dump();
        return;
    }
    out += '"';
    out += text;
    out += '"';
}

void JsonText::Append(std::string& out, const json& value) {
    switch (value.type()) {
        case json::value_t::object:
        case json::value_t::array: {
            const bool object = value.is_object();
            out += object ? '{' : '[';
            for (auto it = value.begin(); it != value.end(); ++it) {
                if (it != value.begin()) out += ',';
                if (object) {
                    AppendString(out, it.key());
                    out += ':';
                }
                Append(out, it.value());
            }
            out += object ? '}' : ']';
            return;
        }
        case json::value_t::string: return AppendString(out, value.get_ref<const std::string&>());
        case json::value_t::boolean: out += value.get<bool>() ? "true" : "false"; return;
        case json::value_t::null: out += "null"; return;
        case json::value_t::number_integer:
        case json::value_t::number_unsigned: {
            char digits[24];
            // Signed and unsigned are read apart: a value above the int64_t maximum would come out
            // negative if read as signed. The longest of either takes 20 characters.
            const auto end = value.is_number_unsigned() ? std::to_chars(digits, std::end(digits), value.get<uint64_t>()).ptr
                                                        : std::to_chars(digits, std::end(digits), value.get<int64_t>()).ptr;
            out.append(digits, end);
            return;
        }
        case json::value_t::number_float: return AppendFloat(out, value.get<double>());
        // Binary and discarded values are left to the library.
        default: out += value.dump(); return;
    }
}

// A whole number below 10^15 is written as its digits and ".0", as the library writes it (its
// shortest digits are the number's own, and it writes up to 15 digits before the point without an
// exponent); the rest is left to the library.
void JsonText::AppendFloat(std::string& out, double value) {
    constexpr double kWholeDigitsMost = 1e15;
    // 3.0 becomes "3.0" here, while 0.5 fails the trunc test and goes to the library. So do
    // infinity and NaN, which JSON cannot hold and the library writes as null.
    if (std::isfinite(value) && std::trunc(value) == value && std::fabs(value) < kWholeDigitsMost) {
        // signbit also sees the sign of negative zero, which a comparison with 0 would miss: -0.0
        // is written "-0.0".
        if (std::signbit(value)) out += '-';
        char digits[24];
        out.append(digits, std::to_chars(digits, std::end(digits), static_cast<int64_t>(std::fabs(value))).ptr);
        out += ".0";
        return;
    }
    out += json(value).dump();
}
