/*
 * Answers the platform name with a fixed text, asking no system.
 */
#include "platform/PlatformInfo.h"

namespace platform {

std::string PlatformInfo::Name() { return "desktop"; }

}  // namespace platform
