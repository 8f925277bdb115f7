#include "platform/AppMetricaService.h"

#include <atomic>

#include "engine/base/ProcessReset.h"
#include "platform/DesktopAppMetrica.h"

namespace platform {
namespace {
std::atomic<AppMetricaService*> inUse{nullptr};
const engine::ProcessReset reset([] { inUse.store(nullptr); });
}  // namespace

AppMetricaService::~AppMetricaService() {
    AppMetricaService* self = this;
    inUse.compare_exchange_strong(self, nullptr);
}

void AppMetricaService::Use(AppMetricaService* service) { inUse.store(service); }

AppMetricaService& AppMetricaService::Current() {
    static DesktopAppMetrica desktop;
    AppMetricaService* service = inUse.load();
    return service ? *service : desktop;
}

}  // namespace platform
