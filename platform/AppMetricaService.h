#pragma once
#include <optional>
#include <string>

#include "engine/base/Service.h"
namespace platform {

// The AppMetrica analytics SDK as the game calls it. On the desktop a stand-in answers
// (DesktopAppMetrica); tests plug in a RecordingAppMetrica.
class AppMetricaService : public engine::Service<AppMetricaService> {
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

    virtual ~AppMetricaService();
    virtual void ReportError(const std::string& condition, const std::string& stackTrace) = 0;
    // A custom event whose parameters are a JSON text, as the game builds it.
    virtual void ReportEvent(const std::string& name, const std::string& json) = 0;
    virtual void ReportAdRevenue(const AdRevenue& revenue) = 0;

    // What answers while nothing is plugged in (see engine::Service).
    static AppMetricaService& StandIn();
};

}  // namespace platform
