/*
 * Turns each report into a JSON object tagged by its "report" field and hands it to AnalyticsFile
 * under one service name, which ReportFile also uses so that both mean the same file.
 */
#include "platform/DesktopAppMetrica.h"

#include <nlohmann/json.hpp>

#include "platform/AnalyticsFile.h"

namespace platform {
namespace {
constexpr const char* kService = "AppMetrica";
}  // namespace

void DesktopAppMetrica::ReportError(const std::string& condition, const std::string& stackTrace) {
    AnalyticsFile::Append(kService, {{"report", "error"}, {"condition", condition}, {"stackTrace", stackTrace}});
}

// The json argument is stored as a string and not parsed: {"level":3} stays one text value, so
// readers must parse it a second time.
void DesktopAppMetrica::ReportEvent(const std::string& name, const std::string& json) {
    AnalyticsFile::Append(kService, {{"report", "event"}, {"name", name}, {"json", json}});
}

void DesktopAppMetrica::ReportAdRevenue(const AdRevenue& revenue) {
    nlohmann::json line{{"report", "adRevenue"},
                        {"adRevenue", revenue.adRevenue},
                        {"currency", revenue.currency},
                        {"adType", static_cast<int>(revenue.adType)},
                        {"adNetwork", revenue.adNetwork},
                        {"adUnitId", revenue.adUnitId}};
    // The key is left out when no placement is set, so readers must expect it to be missing rather
    // than null.
    if (revenue.adPlacementName) line["adPlacementName"] = *revenue.adPlacementName;
    AnalyticsFile::Append(kService, line);
}

std::filesystem::path DesktopAppMetrica::ReportFile() { return AnalyticsFile::WrittenFileOf(kService); }

}  // namespace platform
