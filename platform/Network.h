#pragma once

namespace platform {

// Whether the phone can reach the internet. The desktop machine answers "reachable"; scenarios
// switch it off to play the game offline.
class Network {
public:
    static bool IsReachable();
    static void SetReachable(bool reachable);
};

}  // namespace platform
