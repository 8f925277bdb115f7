#pragma once
#include <string>

#include "platform/AppMetricaService.h"

namespace platform {

// The AppMetrica calls as the game makes them, sent to the service in use
// (AppMetricaService::Current()).
class AppMetrica {
public:
    using AdType = AppMetricaService::AdType;
    using AdRevenue = AppMetricaService::AdRevenue;

    static void ReportError(const std::string& condition, const std::string& stackTrace);
    static void ReportEvent(const std::string& name, const std::string& json);
    static void ReportAdRevenue(const AdRevenue& revenue);
};

}  // namespace platform
