#include "platform/AnalyticsFile.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <mutex>
#include <system_error>

#include "engine/base/Application.h"
#include "engine/base/Log.h"

namespace platform {

void AnalyticsFile::Append(const std::string& service, const nlohmann::json& line) {
    static std::mutex mutex;
    std::lock_guard lock(mutex);
    const std::filesystem::path file = PathOf(service);
    std::error_code error;
    std::filesystem::create_directories(file.parent_path(), error);
    std::ofstream out(file, std::ios::app);
    if (!out) {
        engine::Log::Warning(service + ": cannot write " + file.string() + ", report dropped: " + line.dump());
        return;
    }
    out << line.dump() << '\n';
}

std::filesystem::path AnalyticsFile::PathOf(const std::string& service) {
    std::string stem = service;
    std::transform(stem.begin(), stem.end(), stem.begin(), [](unsigned char c) { return std::tolower(c); });
    return engine::Application::persistentDataPath() / "analytics" / (stem + ".jsonl");
}

}  // namespace platform
