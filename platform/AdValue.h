#pragma once
#include <cstdint>
#include <string>

namespace platform {

// What Google's ad SDK tells of a paid impression: the amount in millionths of the currency unit,
// how precise it is, and the currency.
struct AdValue {
    enum class PrecisionType { Unknown = 0, Estimated = 1, PublisherProvided = 2, Precise = 3 };

    int64_t Value = 0;
    PrecisionType Precision = PrecisionType::Unknown;
    std::string CurrencyCode;
};

}  // namespace platform
