#pragma once
#include <cstddef>
#include <string>
#include <vector>

namespace engine {

enum class LogLevel { Info, Warning, Error };

// The engine log, safe to call from any thread. Lines go to stderr and, while a capture is open,
// into the capture so tests can read what was logged. A disabled log drops the ordinary lines but
// still passes warnings and errors, so a release run keeps reporting bad data and failed loads.
class Log {
public:
    struct Line {
        LogLevel level;
        std::string text;
    };

    static void Info(const std::string& text) { Write(LogLevel::Info, text); }
    static void Warning(const std::string& text) { Write(LogLevel::Warning, text); }
    static void Error(const std::string& text) { Write(LogLevel::Error, text); }
    static void Write(LogLevel level, const std::string& text);

    // The global switch for ordinary lines: the ads layer turns the log off outside debug mode.
    static void SetEnabled(bool enabled);
    static bool IsEnabled();

    // Printing to stderr can be muted (tests) without losing the capture.
    static void SetEcho(bool echo);

    static void StartCapture();
    static void StopCapture();
    static std::vector<Line> Captured();
    // The captured lines from the `first` on (none when there are no more), without copying the
    // ones before.
    static std::vector<Line> CapturedFrom(size_t first);
    // Lines logged since the previous call.
    static std::vector<Line> TakeNew();
    static bool Contains(const std::string& fragment);

    static const char* LevelName(LogLevel level);
};

}  // namespace engine
