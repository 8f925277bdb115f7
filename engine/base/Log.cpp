/*
 * Filters lines by level and passes the rest to the capture list, to stderr, or to both. One state
 * object holds the switches and the captured lines, and its mutex is held for each access.
 * Captured lines are handed out as copies, which stay valid after the lock is released. Stopping a
 * capture keeps its lines readable; starting one discards them.
 */
#include "engine/base/Log.h"

#include <algorithm>
#include <iostream>
#include <mutex>

namespace engine {
namespace {
// Written from the service stand-ins' own threads as well as the main thread: every access holds
// the lock.
struct LogState {
    std::mutex lock;
    bool enabled = true;
    bool echo = true;
    bool capturing = false;
    std::vector<Log::Line> captured;
    // How many captured lines TakeNew has passed over; it never exceeds the list's size, since
    // StartCapture clears both under one lock.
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
    // The mutex is not recursive, so nothing below may log or call another method that locks.
    std::lock_guard hold(state.lock);
    // While disabled, the threshold rises to Warning, which keeps Info lines out of the capture as
    // well as off stderr.
    const LogLevel least = state.enabled ? LogLevel::Info : LogLevel::Warning;
    if (level < least) return;
    if (state.capturing) state.captured.push_back({level, text});
    if (state.echo) std::cerr << "[" << LevelName(level) << "] " << text << '\n';
}

void Log::SetEnabled(bool enabled) {
    std::lock_guard hold(State().lock);
    State().enabled = enabled;
}
bool Log::IsEnabled() {
    std::lock_guard hold(State().lock);
    return State().enabled;
}
void Log::SetEcho(bool echo) {
    std::lock_guard hold(State().lock);
    State().echo = echo;
}

void Log::StartCapture() {
    std::lock_guard hold(State().lock);
    State().capturing = true;
    State().captured.clear();
    State().taken = 0;
}
void Log::StopCapture() {
    std::lock_guard hold(State().lock);
    State().capturing = false;
}

std::vector<Log::Line> Log::Captured() {
    std::lock_guard hold(State().lock);
    return State().captured;
}

std::vector<Log::Line> Log::CapturedFrom(size_t first) {
    LogState& state = State();
    std::lock_guard hold(state.lock);
    // Guards the iterator arithmetic below: of 5 lines, 3 gives the last two, and 5 or more gives
    // none.
    if (first >= state.captured.size()) return {};
    return {state.captured.begin() + static_cast<long>(first), state.captured.end()};
}

std::vector<Log::Line> Log::TakeNew() {
    LogState& state = State();
    std::lock_guard hold(state.lock);
    std::vector<Line> fresh(state.captured.begin() + static_cast<long>(state.taken), state.captured.end());
    // With 5 lines and 3 taken, this call returns two and the next returns none.
    state.taken = state.captured.size();
    return fresh;
}

bool Log::Contains(const std::string& fragment) {
    LogState& state = State();
    std::lock_guard hold(state.lock);
    return std::any_of(state.captured.begin(), state.captured.end(),
                       [&](const Line& line) { return line.text.find(fragment) != std::string::npos; });
}

}  // namespace engine
