/*
 * Supplies the desktop service, a single DesktopAppMetrica built on first use and shared
 * afterwards.
 */
#include "platform/AppMetricaService.h"

#include "platform/DesktopAppMetrica.h"

namespace platform {

AppMetricaService::~AppMetricaService() = default;

AppMetricaService& AppMetricaService::StandIn() {
    static DesktopAppMetrica desktop;
    return desktop;
}

}  // namespace platform
