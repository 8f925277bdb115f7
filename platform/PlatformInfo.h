#pragma once
#include <string>

namespace platform {

// Device facts the game asks the phone for, answered by the desktop machine.
class PlatformInfo {
public:
    static std::string Name();
};

}  // namespace platform
