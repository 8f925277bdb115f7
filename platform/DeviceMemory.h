#pragma once

namespace platform {

// How much memory the phone has, in MB, as the system reports it. The desktop answers a phone of
// 4 GB; tests and the command line may choose another.
class DeviceMemory {
public:
    static constexpr int kDesktopMegabytes = 4096;

    static int SystemMemorySize();
    static void SetSystemMemorySize(int megabytes);
};

}  // namespace platform
