#pragma once
#include <filesystem>

#include "platform/AppMetricaService.h"

namespace platform {

// Stand-in for the AppMetrica SDK on the desktop: each report becomes one JSON line appended to
// analytics/appmetrica.jsonl in the application's data folder.
class DesktopAppMetrica : public AppMetricaService {
public:
    void ReportError(const std::string& condition, const std::string& stackTrace) override;
    void ReportEvent(const std::string& name, const std::string& json) override;
    void ReportAdRevenue(const AdRevenue& revenue) override;

    // The file the reports go to, with every report made so far in it.
    static std::filesystem::path ReportFile();
};

}  // namespace platform
