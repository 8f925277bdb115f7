/*
 * Forwards each report unchanged to the AppMetricaService current at that moment; no reference is
 * kept, so a change of service takes effect with the next report.
 */
#include "platform/AppMetrica.h"

namespace platform {

void AppMetrica::ReportError(const std::string& condition, const std::string& stackTrace) {
    AppMetricaService::Current().ReportError(condition, stackTrace);
}

void AppMetrica::ReportEvent(const std::string& name, const std::string& json) {
    AppMetricaService::Current().ReportEvent(name, json);
}

void AppMetrica::ReportAdRevenue(const AdRevenue& revenue) { AppMetricaService::Current().ReportAdRevenue(revenue); }

}  // namespace platform
