#pragma once
#include <string>
#include <vector>

#include "platform/AppMetricaService.h"

namespace platform {

// For tests: keeps every call, in order, as "ReportError condition | stackTrace" lines and the
// revenues as they came. Plug it in with AppMetricaService::Use.
class RecordingAppMetrica : public AppMetricaService {
public:
    void ReportError(const std::string& condition, const std::string& stackTrace) override {
        calls.push_back("ReportError " + condition + " | " + stackTrace);
    }
    void ReportEvent(const std::string& name, const std::string& json) override {
        calls.push_back("ReportEvent " + name + " | " + json);
    }
    void ReportAdRevenue(const AdRevenue& revenue) override {
        calls.push_back("ReportAdRevenue " + revenue.adNetwork);
        revenues.push_back(revenue);
    }

    std::vector<std::string> calls;
    std::vector<AdRevenue> revenues;
};

}  // namespace platform
