#pragma once

namespace platform {

// The phone's network reachability as a service. Asked from the ad stand-ins' own threads as
// well, so implementations answer thread-safely. On the desktop a stand-in answers
// (DesktopNetwork); tests plug in a RecordingNetwork.
class NetworkService {
public:
    virtual ~NetworkService();
    virtual bool IsReachable() const = 0;

    // The service in use; `nullptr` goes back to the desktop stand-in. The caller keeps ownership.
    static void Use(NetworkService* service);
    static NetworkService& Current();
};

}  // namespace platform
