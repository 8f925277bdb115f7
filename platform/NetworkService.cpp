/*
 * Supplies the fallback network service: one DesktopNetwork, built on first use and shared
 * afterwards.
 */
#include "platform/NetworkService.h"

#include "platform/DesktopNetwork.h"

namespace platform {

NetworkService::~NetworkService() = default;

NetworkService& NetworkService::StandIn() {
    static DesktopNetwork desktop;
    return desktop;
}

}  // namespace platform
