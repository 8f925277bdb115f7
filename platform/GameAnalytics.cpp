/*
 * Turns start-up, custom dimensions and errors into JSON objects that AnalyticsFile appends under
 * one service name, also used by ReportFile. Errors come in directly through NewErrorEvent or from
 * log messages through HandleLog, and both write the same fields. No state is kept here, so
 * nothing checks that Initialize came first.
 */
#include "platform/GameAnalytics.h"

#include <array>
#include <nlohmann/json.hpp>

#include "platform/AnalyticsFile.h"

namespace platform {
namespace {
constexpr const char* kService = "GameAnalytics";

// The names follow the order of ErrorSeverity, whose value is the index: Critical is 4 and gives
// "critical". Inserting a severity means inserting its name at the same place.
const char* SeverityName(GameAnalytics::ErrorSeverity severity) {
    static constexpr std::array names{"debug", "info", "warning", "error", "critical"};
    return names[static_cast<size_t>(severity)];
}
}  // namespace

void GameAnalytics::Initialize() { AnalyticsFile::Append(kService, {{"report", "initialize"}}); }

void GameAnalytics::SetCustomDimension01(const std::string& dimension) {
    AnalyticsFile::Append(kService, {{"report", "customDimension01"}, {"value", dimension}});
}

void GameAnalytics::SetCustomDimension02(const std::string& dimension) {
    AnalyticsFile::Append(kService, {{"report", "customDimension02"}, {"value", dimension}});
}

void GameAnalytics::NewErrorEvent(ErrorSeverity severity, const std::string& message) {
    AnalyticsFile::Append(kService, {{"report", "error"}, {"severity", SeverityName(severity)}, {"message", message}});
}

void GameAnalytics::HandleLog(const std::string& message, const std::string& stackTrace, LogType type) {
    ErrorSeverity severity = ErrorSeverity::Error;
    switch (type) {
        case LogType::Exception: severity = ErrorSeverity::Critical; break;
        case LogType::Error:
        case LogType::Assert: severity = ErrorSeverity::Error; break;
        case LogType::Warning:
        // Returns before anything is appended, so these two types leave no trace in the report
        // file.
        case LogType::Log: return;
    }
    // Message and trace share one field, joined by a space: "Boom" and "at Foo" give "Boom at
    // Foo". With an empty trace the space remains at the end.
    AnalyticsFile::Append(kService, {{"report", "error"},
                                     {"severity", SeverityName(severity)},
                                     {"message", message + " " + stackTrace}});
}

std::filesystem::path GameAnalytics::ReportFile() { return AnalyticsFile::WrittenFileOf(kService); }

}  // namespace platform
