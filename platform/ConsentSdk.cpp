/*
 * Provides the one shared desktop consent service and the printable names of the statuses.
 */
#include "platform/ConsentSdk.h"

#include <array>

#include "platform/DesktopConsentSdk.h"

namespace platform {

ConsentSdk::~ConsentSdk() = default;

ConsentSdk& ConsentSdk::StandIn() {
    static DesktopConsentSdk desktop;
    return desktop;
}

const char* ConsentSdk::StatusName(ConsentStatus status) {
    // Indexed by the enum's value, so the order must follow ConsentStatus.
    static constexpr std::array names{"Unknown", "NotRequired", "Required", "Obtained"};
    return names[static_cast<size_t>(status)];
}

}  // namespace platform
