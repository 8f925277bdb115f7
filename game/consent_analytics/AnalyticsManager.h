#pragma once
#include <string>
#include <vector>

#include "game/ads/AdFormat.h"
#include "game/ads/AdImpressionData.h"
#include "game/ads/AdNetwork.h"
#include "game/ads/AnalyticsType.h"
#include "platform/AdValue.h"
#include "platform/AppMetrica.h"
#include "platform/MaxAdInfo.h"

// Ad revenue and ad events for the analytics services. Every paid impression goes to Firebase (the
// event "ad_impression", once Firebase is up), Adjust and AppMetrica; placements and custom facts go
// to AppMetrica as events. Runs on the main thread: the ad adapters call it from dispatcher actions.
class AnalyticsManager {
public:
    // The placement the game named with its last interstitial or rewarded request.
    static inline std::string PlacementName = "none";

    // Nothing for a missing value.
    static void ReportRevenue_Admob(const platform::AdValue* admobAd, const AdImpressionData& data);
    // Nothing for a missing record.
    static void ReportRevenue_Applovin(const platform::MaxAdInfo* maxAd, AdFormat format);
    // The event "Placements": {"<format>": "<placement as the game named it>"}.
    static void ReportPlacementEvent(AdNetwork network, AdFormat format);
    // The event named after the type, with the strings nested as keys down to the last, a value:
    // ["Consent", "Accepted"] gives {"Consent":"Accepted"}. Sent from the dispatcher; nothing when
    // there are no strings.
    static void ReportCustomEvent(AnalyticsType type, const std::vector<std::string>& data);

private:
    static platform::AppMetrica::AdType GetAdType(AdFormat format);
    static bool isValidPlacementName(AdFormat format);
    static std::string GetMaxNetworkType(const std::string& NetworkName);
    static bool IsNullOrEmpty(const std::vector<std::string>& value) { return value.empty(); }
    static std::string GetJsonFromParams(const std::vector<std::string>& data);
    static void LogFirebaseImpression(const std::string& platformName, const std::string& source,
                                      const std::string& unitName, const std::string& format, double value,
                                      const std::string& currency, AdFormat adFormat);
    static void ReportAppMetricaRevenue(double value, AdFormat format, const std::string& network,
                                        const std::string& adUnit);
    static std::string LowerPlacement();
};
