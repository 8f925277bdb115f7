#pragma once
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>

namespace platform {

// Where the analytics stand-ins put what they would have sent: one JSON line per call, appended to
// analytics/service.jsonl in the data folder (the service's
// name in lower case). Safe to call from any thread.
class AnalyticsFile {
public:
    static void Append(const std::string& service, const nlohmann::json& line);
    static std::filesystem::path PathOf(const std::string& service);
};

}  // namespace platform
