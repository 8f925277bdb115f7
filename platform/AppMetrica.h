#pragma once
#include <filesystem>
#include <optional>
#include <string>

namespace platform {

// Stand-in for the AppMetrica analytics service: each report becomes one JSON line appended to
// analytics/appmetrica.jsonl in the application's data folder.
class AppMetrica {
public:
    // AppMetrica's ad type codes.
    enum class AdType { Native = 0, Banner = 1, Rewarded = 2, Interstitial = 3, Mrec = 4, AppOpen = 5, Other = 6 };

    struct AdRevenue {
        double adRevenue = 0;
        std::string currency;
        AdType adType = AdType::Other;
        std::string adNetwork;
        std::string adUnitId;
        std::optional<std::string> adPlacementName;
    };

    static void ReportError(const std::string& condition, const std::string& stackTrace);
    // A custom event whose parameters are a JSON text, as the game builds it.
    static void ReportEvent(const std::string& name, const std::string& json);
    static void ReportAdRevenue(const AdRevenue& revenue);

    static std::filesystem::path ReportFile();
};

}  // namespace platform
