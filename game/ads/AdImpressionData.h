#pragma once
#include <string>
#include <utility>

#include "game/ads/AdFormat.h"

// Which ad unit and format an ad belongs to; the AdMob adapter keeps one per format and hands it to
// the revenue report. A value: copied, never shared.
struct AdImpressionData {
    std::string AdUnit;
    AdFormat Format = AdFormat::Banner;

    AdImpressionData(std::string adUnit, AdFormat format) : AdUnit(std::move(adUnit)), Format(format) {}
};
