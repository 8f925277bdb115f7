/*
 * Turns each call into one JSON object, told apart by its `report` field, and hands it to
 * AnalyticsFile under one service name, which also decides the file ReportFile returns.
 */
#include "platform/Adjust.h"

#include <nlohmann/json.hpp>

#include "platform/AnalyticsFile.h"

namespace platform {
namespace {
constexpr const char* kService = "Adjust";
}  // namespace

void Adjust::Start(Environment environment, bool verboseLog) {
    AnalyticsFile::Append(kService, {{"report", "start"},
                                     {"environment", environment == Environment::Sandbox ? "sandbox" : "production"},
                                     {"logLevel", verboseLog ? "verbose" : "info"}});
}

void Adjust::TrackAdRevenue(const AdRevenue& revenue) {
    nlohmann::json line{{"report", "adRevenue"},
                        {"source", revenue.source},
                        {"revenue", revenue.revenue},
                        {"currency", revenue.currency}};
    if (revenue.adRevenueNetwork) line["adRevenueNetwork"] = *revenue.adRevenueNetwork;
    if (revenue.adRevenueUnit) line["adRevenueUnit"] = *revenue.adRevenueUnit;
    AnalyticsFile::Append(kService, line);
}

void Adjust::TrackThirdPartySharing(const ThirdPartySharing& sharing) {
    nlohmann::json options = nlohmann::json::object();
    // Groups the options by partner: (a, k1, 1) and (a, k2, 2) become {"a": {"k1": "1", "k2":
    // "2"}}; a repeated partner and key keeps the last value.
    for (const auto& o : sharing.granularOptions) options[o.partnerName][o.key] = o.value;
    nlohmann::json line{{"report", "thirdPartySharing"}, {"granularOptions", options}};
    // Unset is written as null rather than left out, unlike the optional fields of ad revenue.
    line["isEnabled"] = sharing.isEnabled ? nlohmann::json(*sharing.isEnabled) : nlohmann::json(nullptr);
    AnalyticsFile::Append(kService, line);
}

std::filesystem::path Adjust::ReportFile() { return AnalyticsFile::WrittenFileOf(kService); }

}  // namespace platform
