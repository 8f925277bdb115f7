#pragma once
#include <filesystem>
#include <string>

namespace platform {

// Stand-in for the GameAnalytics service: start-up, the two custom dimensions the game sets, and
// error events (also those made from log messages by its log handler), each one JSON line in
// analytics/gameanalytics.jsonl in the data folder.
class GameAnalytics {
public:
    // The engine's kinds of log message, as the log handler receives them.
    enum class LogType { Error, Assert, Warning, Log, Exception };
    enum class ErrorSeverity { Debug, Info, Warning, Error, Critical };

    static void Initialize();
    static void SetCustomDimension01(const std::string& dimension);
    static void SetCustomDimension02(const std::string& dimension);
    static void NewErrorEvent(ErrorSeverity severity, const std::string& message);
    // The SDK's log handler: a message with its stack trace becomes an error event of the log
    // type's severity (an exception is critical); plain log lines and warnings are not sent.
    static void HandleLog(const std::string& message, const std::string& stackTrace, LogType type);

    // The file the reports go to, with every report made so far in it.
    static std::filesystem::path ReportFile();
};

}  // namespace platform
