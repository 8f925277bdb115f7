#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace platform {

// Stand-in for Adjust: its start (sandbox or production), ad revenue and third-party sharing
// settings, each one JSON line in analytics/adjust.jsonl.
class Adjust {
public:
    enum class Environment { Sandbox, Production };

    struct AdRevenue {
        std::string source;
        double revenue = 0;
        std::string currency;
        std::optional<std::string> adRevenueNetwork;
        std::optional<std::string> adRevenueUnit;
    };
    struct GranularOption {
        std::string partnerName, key, value;
    };
    struct ThirdPartySharing {
        // Nothing: sharing stays enabled or disabled as it is.
        std::optional<bool> isEnabled;
        std::vector<GranularOption> granularOptions;
    };

    static void Start(Environment environment, bool verboseLog);
    static void TrackAdRevenue(const AdRevenue& revenue);
    static void TrackThirdPartySharing(const ThirdPartySharing& sharing);

    // The file the reports go to, with every report made so far in it.
    static std::filesystem::path ReportFile();
};

}  // namespace platform
