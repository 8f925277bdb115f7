#include "platform/NetworkService.h"

#include <atomic>

#include "engine/base/ProcessReset.h"
#include "platform/DesktopNetwork.h"

namespace platform {
namespace {
// Read from the ad stand-ins' own threads as well.
std::atomic<NetworkService*> inUse{nullptr};
const engine::ProcessReset reset([] { inUse.store(nullptr); });
}  // namespace

NetworkService::~NetworkService() {
    NetworkService* self = this;
    inUse.compare_exchange_strong(self, nullptr);
}

void NetworkService::Use(NetworkService* service) { inUse.store(service); }

NetworkService& NetworkService::Current() {
    static DesktopNetwork desktop;
    NetworkService* service = inUse.load();
    return service ? *service : desktop;
}

}  // namespace platform
