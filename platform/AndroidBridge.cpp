#include "platform/AndroidBridge.h"

#include "platform/DesktopAndroidBridge.h"

namespace platform {
namespace {
AndroidBridge* inUse = nullptr;
}  // namespace

AndroidBridge::~AndroidBridge() {
    if (inUse == this) inUse = nullptr;
}

void AndroidBridge::Use(AndroidBridge* bridge) { inUse = bridge; }

AndroidBridge& AndroidBridge::Current() {
    static DesktopAndroidBridge desktop;
    return inUse ? *inUse : desktop;
}

}  // namespace platform
