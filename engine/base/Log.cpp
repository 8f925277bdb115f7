#include "engine/base/Log.h"

#include <iostream>

namespace engine {
namespace {
struct LogState {
    bool enabled = true;
    bool echo = true;
    bool capturing = false;
    std::vector<Log::Line> captured;
    size_t taken = 0;
};
LogState& State() {
    static LogState state;
    return state;
}
}  // namespace

const char* Log::LevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Info: return "info";
        case LogLevel::Warning: return "warning";
        case LogLevel::Error: return "error";
    }
    return "info";
}

void Log::Write(LogLevel level, const std::string& text) {
    LogState& state = State();
    if (!state.enabled) return;
    if (state.capturing) state.captured.push_back({level, text});
    if (state.echo) std::cerr << "[" << LevelName(level) << "] " << text << '\n';
}

void Log::SetEnabled(bool enabled) { State().enabled = enabled; }
bool Log::IsEnabled() { return State().enabled; }
void Log::SetEcho(bool echo) { State().echo = echo; }

void Log::StartCapture() {
    State().capturing = true;
    State().captured.clear();
    State().taken = 0;
}
void Log::StopCapture() { State().capturing = false; }
const std::vector<Log::Line>& Log::Captured() { return State().captured; }

std::vector<Log::Line> Log::TakeNew() {
    LogState& state = State();
    std::vector<Line> fresh(state.captured.begin() + static_cast<long>(state.taken), state.captured.end());
    state.taken = state.captured.size();
    return fresh;
}

bool Log::Contains(const std::string& fragment) {
    for (const Line& line : State().captured)
        if (line.text.find(fragment) != std::string::npos) return true;
    return false;
}

}  // namespace engine
