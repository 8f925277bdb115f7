#pragma once
#include <filesystem>
#include <string>

namespace platform {

// Stand-in for the AppMetrica analytics service: each report becomes one JSON line appended to
// analytics/appmetrica.jsonl in the application's data folder.
class AppMetrica {
public:
    static void ReportError(const std::string& condition, const std::string& stackTrace);

    static std::filesystem::path ReportFile();
};

}  // namespace platform
