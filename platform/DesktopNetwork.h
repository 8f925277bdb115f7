#pragma once
#include "platform/NetworkService.h"

namespace platform {

// The desktop machine is always online.
class DesktopNetwork : public NetworkService {
public:
    bool IsReachable() const override { return true; }
};

}  // namespace platform
