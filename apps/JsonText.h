#pragma once
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

// Appends JSON text exactly as json::dump() writes it. The scenario runner's lines are mostly names,
// paths, flags and whole numbers, which are written here without the library's printer (it writes a
// character at a time through its output adapter); fractions and text that needs escapes are
// printed by the library, value by value.
class JsonText {
public:
    static void Append(std::string& out, const nlohmann::json& value);
    static void AppendString(std::string& out, std::string_view text);

private:
    static void AppendFloat(std::string& out, double value);
};
