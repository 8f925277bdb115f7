/*
 * Builds the desktop bridge on the first StandIn call and returns that one afterwards.
 */
#include "platform/AndroidBridge.h"

#include "platform/DesktopAndroidBridge.h"

namespace platform {

AndroidBridge::~AndroidBridge() = default;

AndroidBridge& AndroidBridge::StandIn() {
    static DesktopAndroidBridge desktop;
    return desktop;
}

}  // namespace platform
