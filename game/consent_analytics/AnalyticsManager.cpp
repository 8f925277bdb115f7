/*
 * Passes ad revenue, ad placements and custom events on to the analytics services. Each of the two
 * revenue methods turns its ad SDK's data into a common set of values, then reports them to
 * Firebase, Adjust and AppMetrica in turn. Placement and custom events go to AppMetrica alone, as
 * JSON. The reports share PlacementName, which is read at the moment of reporting, so it has to be
 * set before the ad's report is made.
 */
#include "game/consent_analytics/AnalyticsManager.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <nlohmann/json.hpp>

#include "engine/base/ProcessReset.h"
#include "game/ads/EnumName.h"
#include "game/consent_analytics/FirebaseManager.h"
#include "game/consent_analytics/ThreadDispatcher.h"
#include "platform/Adjust.h"
#include "platform/FirebaseAnalytics.h"

namespace {
const engine::ProcessReset reset([] { AnalyticsManager::PlacementName = "none"; });

std::string Lower(std::string text) {
    // The unsigned char parameter matters: std::tolower is undefined for negative values, which a
    // plain char can hold for bytes outside ASCII.
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

// Names in both lists must be in lower case, because GetMaxNetworkType lowers the name before it
// looks. Whole names are compared, so "google admob" here and "google admob native" in the other
// list don't clash.
constexpr std::array kBiddingNetworks{"facebook", "mintegral",      "pangle",           "applovin_exchange",
                                      "smaato native", "inmobi",    "google admob",     "liftoff monetize",
                                      "tapjoy",   "applovin",       "smaato",           "adcolony"};
constexpr std::array kWaterfallNetworks{"google admob native", "ironsource", "dt exchange", "google ad manager",
                                        "google ad manager native", "unity ads"};

template <size_t N>
bool OneOf(const std::array<const char*, N>& names, const std::string& name) {
    return std::find(names.begin(), names.end(), name) != names.end();
}
}  // namespace

void AnalyticsManager::ReportRevenue_Admob(const platform::AdValue* admobAd, const AdImpressionData& data) {
    // Without ad data there is no value to send, so no service gets a report.
    if (!admobAd) return;
    // The SDK's millionths pass through single precision, as the services have always received them.
    const double value = static_cast<double>(static_cast<float>(admobAd->Value) / 1000000.0f);
    const std::string format = EnumName(data.Format);
    // For a format named F and an ad unit U, the unit name becomes F_U and the format Admob_F.
    LogFirebaseImpression("Admob", "Simple Admob", format + "_" + data.AdUnit, "Admob_" + format, value,
                          admobAd->CurrencyCode, data.Format);
    platform::Adjust::TrackAdRevenue({"admob_sdk", value, "USD", std::nullopt, std::nullopt});
    ReportAppMetricaRevenue(value, data.Format, "Admob_Native", data.AdUnit);
}

void AnalyticsManager::ReportRevenue_Applovin(const platform::MaxAdInfo* maxAd, AdFormat format) {
    if (!maxAd) return;
    const double value = maxAd->Revenue;
    const std::string formatName = EnumName(format);
    // Joins four parts with underscores: format, network type, waterfall test name and ad unit.
    // The network type is "Bidding", "Waterfall" or, for a network in neither list, its own name
    // in lower case.
    const std::string unitName = formatName + "_" + GetMaxNetworkType(maxAd->NetworkName) + "_" +
                                 maxAd->WaterfallInfo.TestName + "_" + maxAd->AdUnitIdentifier;
    LogFirebaseImpression("AppLovin", maxAd->NetworkName, unitName, "Applovin_" + formatName, value, "USD", format);
    platform::Adjust::TrackAdRevenue(
        {"applovin_max_sdk", value, "USD", maxAd->NetworkName, formatName + "_" + maxAd->AdUnitIdentifier});
    ReportAppMetricaRevenue(value, format, maxAd->NetworkName, maxAd->AdUnitIdentifier);
}

void AnalyticsManager::ReportPlacementEvent(AdNetwork /*network*/, AdFormat format) {
    // A list holding one pair with a string first becomes a JSON object, with the format as key
    // and the placement as value. The placement keeps its case here, unlike in the revenue
    // reports.
    const nlohmann::json placement{{EnumName(format), PlacementName}};
    platform::AppMetrica::ReportEvent("Placements", placement.dump());
}

void AnalyticsManager::ReportCustomEvent(AnalyticsType type, const std::vector<std::string>& data) {
    // Besides skipping events with nothing to say, this keeps GetJsonFromParams from reading the
    // last element of an empty list.
    if (IsNullOrEmpty(data)) return;
    // The JSON is built before queuing and stored in the task, so the caller's data may be gone by
    // the time the event is sent.
    ThreadDispatcher::Enqueue([name = EnumName(type), json = GetJsonFromParams(data)] {
        platform::AppMetrica::ReportEvent(name, json);
    });
}

void AnalyticsManager::LogFirebaseImpression(const std::string& platformName, const std::string& source,
                                             const std::string& unitName, const std::string& format, double value,
                                             const std::string& currency, AdFormat adFormat) {
    // Impressions that arrive before Firebase is ready are dropped, not kept for later. Only this
    // report is lost: the callers still go on to Adjust and AppMetrica.
    if (!FirebaseManager::hasInitialized.load()) return;
    // Narrower than isValidPlacementName, which also accepts RewardedInt. The event carries seven
    // parameters either way, the last being the placement or a fixed filler.
    const bool placed = adFormat == AdFormat::Interstitial || adFormat == AdFormat::Rewarded;
    platform::FirebaseAnalytics::LogEvent(
        "ad_impression", {{"ad_platform", platformName},
                          {"ad_source", source},
                          {"ad_unit_name", unitName},
                          {"ad_format", format},
                          {"value", value},
                          {"currency", currency},
                          placed ? platform::FirebaseAnalytics::Parameter{"ad_placement", LowerPlacement()}
                                 : platform::FirebaseAnalytics::Parameter{"no_placement", "nothing"}});
}

void AnalyticsManager::ReportAppMetricaRevenue(double value, AdFormat format, const std::string& network,
                                               const std::string& adUnit) {
    platform::AppMetrica::AdRevenue revenue{value, "USD", GetAdType(format), network, adUnit, std::nullopt};
    // For other formats the placement stays nullopt.
    if (isValidPlacementName(format)) revenue.adPlacementName = LowerPlacement();
    platform::AppMetrica::ReportAdRevenue(revenue);
}

std::string AnalyticsManager::LowerPlacement() { return Lower(PlacementName); }

platform::AppMetrica::AdType AnalyticsManager::GetAdType(AdFormat format) {
    using AdType = platform::AppMetrica::AdType;
    // Rewarded interstitials are counted as interstitials, and a format without a case of its own
    // is reported as Other.
    switch (format) {
        case AdFormat::Banner: return AdType::Banner;
        case AdFormat::MREC: return AdType::Mrec;
        case AdFormat::Interstitial:
        case AdFormat::RewardedInt: return AdType::Interstitial;
        case AdFormat::Rewarded: return AdType::Rewarded;
        case AdFormat::NativeAd: return AdType::Native;
        default: return AdType::Other;
    }
}

bool AnalyticsManager::isValidPlacementName(AdFormat format) {
    return format == AdFormat::Interstitial || format == AdFormat::Rewarded || format == AdFormat::RewardedInt;
}

std::string AnalyticsManager::GetMaxNetworkType(const std::string& NetworkName) {
    // "Unity Ads" is lowered to "unity ads" and gives "Waterfall". A name in neither list comes
    // back in lower case, so a new network shows up under its own name until it is listed.
    const std::string name = Lower(NetworkName);
    if (OneOf(kBiddingNetworks, name)) return "Bidding";
    if (OneOf(kWaterfallNetworks, name)) return "Waterfall";
    return name;
}

// The list must not be empty; ReportCustomEvent checks this first. A single string has no key and
// gives just a quoted JSON string.
std::string AnalyticsManager::GetJsonFromParams(const std::vector<std::string>& data) {
    // Built from the inside out: the last string is the value, each one before it a key one level up.
    nlohmann::json nested = data.back();
    // Starts at the second string from the end and moves to the front. For {"level", "3", "win"},
    // nested goes from "win" to {"3":"win"} and then to {"level":{"3":"win"}}.
    for (auto key = data.rbegin() + 1; key != data.rend(); ++key) nested = nlohmann::json{{*key, nested}};
    return nested.dump();
}
