#pragma once
#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>
#include <string>

#include "engine/base/JsonReader.h"

namespace fuzzing {

// The input read as the game reads its JSON files; nothing when the reader refuses it.
inline std::optional<nlohmann::json> ReadJson(const uint8_t* data, size_t size) {
    std::istringstream text(std::string(reinterpret_cast<const char*>(data), size));
    try {
        return engine::JsonReader::Parse(text);
    } catch (const engine::JsonReader::Error&) {
        return std::nullopt;
    }
}

}  // namespace fuzzing
