#pragma once
#include "engine/base/Service.h"

namespace platform {

// The phone's network reachability as a service. Asked from the ad stand-ins' own threads as
// well, so implementations answer thread-safely. On the desktop a stand-in answers
// (DesktopNetwork); tests plug in a RecordingNetwork.
class NetworkService : public engine::Service<NetworkService> {
public:
    virtual ~NetworkService();
    virtual bool IsReachable() const = 0;

    // What answers while nothing is plugged in (see engine::Service).
    static NetworkService& StandIn();
};

}  // namespace platform
