#pragma once

namespace platform {

// Whether the phone can reach the internet, as the game asks: answered by the network service in
// use (NetworkService::Current()).
class Network {
public:
    static bool IsReachable();
};

}  // namespace platform
