/*
 * Forwards text to static methods of an Android class; the severity lies in the method name alone,
 * and all messages pass through Call.
 */
#include "game/consent_analytics/MonetizationLogger.h"

#include "game/consent_analytics/ExceptionText.h"
#include "platform/AndroidBridge.h"

void MonetizationLogger::Log(const std::string& message) { Call("logMessage", message); }

void MonetizationLogger::LogWarning(const std::string& message) { Call("logWarning", message); }

void MonetizationLogger::LogError(const std::string& message) { Call("logError", message); }

void MonetizationLogger::LogException(const std::string& message, const std::exception& exception) {
    LogError(message);
    // A second error entry of its own: a std::runtime_error with the text "timeout" reads
    // "std::runtime_error: timeout".
    LogError(ExceptionTypeName(exception) + ": " + exception.what());
}

void MonetizationLogger::Call(const char* method, const std::string& message) {
    platform::AndroidBridge::Current().CallStatic(kPluginClass, method, {message});
}
