#include "platform/ConsentSdk.h"

#include <array>

#include "platform/DesktopConsentSdk.h"

namespace platform {
namespace {
ConsentSdk* inUse = nullptr;
}  // namespace

ConsentSdk::~ConsentSdk() {
    if (inUse == this) inUse = nullptr;
}

void ConsentSdk::Use(ConsentSdk* sdk) { inUse = sdk; }

ConsentSdk& ConsentSdk::Current() {
    static DesktopConsentSdk desktop;
    return inUse ? *inUse : desktop;
}

const char* ConsentSdk::StatusName(ConsentStatus status) {
    static constexpr std::array names{"Unknown", "NotRequired", "Required", "Obtained"};
    return names[static_cast<size_t>(status)];
}

}  // namespace platform
