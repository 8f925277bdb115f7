#pragma once
#include <filesystem>
#include <optional>
#include <string>

namespace platform {

// How the outside services' stand-ins behave in this run: the consent service's region and
// failures, whether Firebase's dependency check succeeds. Read from standins.json in the data
// folder, for example
//     {"consent": {"region": "eea", "fails": false}, "firebase": {"dependenciesAvailable": true},
//      "ads": {"fillRate": 0.8, "fails": false}}
// where every key may be left out; command-line flags (`--region`, `--consent-fails`, `--ad-fill-rate`,
// `--ad-fails`) win over the file. A file that cannot be read is reported, left as it is, and the
// defaults are used.
class StandInSettings {
public:
    enum class Region { Eea, Other };

    struct Consent {
        Region region = Region::Eea;
        // The consent service answers every request with an error.
        bool fails = false;
    };
    struct Firebase {
        bool dependenciesAvailable = true;
    };
    // The ad networks' stand-ins: the share of loads that bring an ad (0 to 1), and whether every
    // load fails.
    struct Ads {
        double fillRate = 1.0;
        bool fails = false;
    };

    // What the command line chose, over the file's choices.
    struct Overrides {
        std::optional<Region> region;
        bool consentFails = false;
        std::optional<double> adFillRate;
        bool adFails = false;
    };

    static const Consent& consent();
    static const Firebase& firebase();
    static const Ads& ads();
    // Whether an ad load brings an ad this time, by the ads section (a draw of engine::Random).
    static bool AdLoadFills();

    // Reads the file of the current data folder again, then applies the command line's choices.
    static void Load();
    static void Load(const Overrides& overrides);
    static std::filesystem::path FilePath();
    // "eea" or "other"; nothing for any other text.
    static std::optional<Region> ParseRegion(const std::string& text);
    // A share of loads that fill, from 0 to 1 ("0.25"); nothing for any other text.
    static std::optional<double> ParseFillRate(const std::string& text);
};

}  // namespace platform
