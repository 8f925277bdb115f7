#pragma once
#include <string>

namespace platform {

// What AppLovin MAX tells of a shown ad: its unit, the network that served it, the revenue in US
// dollars and the waterfall it came from.
struct MaxAdInfo {
    struct WaterfallInfo {
        std::string Name;
        std::string TestName;
    };

    std::string AdUnitIdentifier;
    std::string NetworkName;
    std::string Placement;
    double Revenue = 0;
    WaterfallInfo WaterfallInfo;
};

}  // namespace platform
