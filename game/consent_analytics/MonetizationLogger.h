#pragma once
#include <exception>
#include <string>

// The monetization layer's log: every message goes as it is to the app's Android plugin class
// com.brambleway.device.BWMonetization ("logMessage", "logWarning", "logError").
class MonetizationLogger {
public:
    static constexpr const char* kPluginClass = "com.brambleway.device.BWMonetization";

    static void Log(const std::string& message);
    static void LogWarning(const std::string& message);
    static void LogError(const std::string& message);
    // The message, then what is known of the exception's origin (its type and text).
    static void LogException(const std::string& message, const std::exception& exception);

private:
    static void Call(const char* method, const std::string& message);
};
