#pragma once
#include <atomic>

#include "engine/base/ProcessReset.h"

namespace engine {

// The slot through which the game reaches one outside service or back-end (sound, network
// reachability, an ad network, analytics...): the implementation plugged in with `Use`, or the
// interface's stand-in (`Interface::StandIn()`, the desktop's answer) while none is. The caller
// keeps ownership of what it plugs in; an implementation destroyed while plugged in unplugs
// itself, and every new engine goes back to the stand-in, so no run inherits another's service.
//
//     class NetworkService : public engine::Service<NetworkService> {
//     public:
//         virtual bool IsReachable() const = 0;
//         static NetworkService& StandIn();
//     };
//
// Plug in on the main thread; the slot may be read from any thread.
template <class Interface>
class Service {
public:
    // `nullptr` goes back to the stand-in.
    static void Use(Interface* service) { Slot().store(service); }
    static Interface& Current() {
        Service* service = Slot().load();
        return service ? static_cast<Interface&>(*service) : Interface::StandIn();
    }

protected:
    Service() = default;
    ~Service() {
        Service* self = this;
        Slot().compare_exchange_strong(self, nullptr);
    }
    Service(const Service&) = default;
    Service& operator=(const Service&) = default;

private:
    static std::atomic<Service*>& Slot() {
        static std::atomic<Service*> slot{nullptr};
        (void)&unplugOnReset;  // instantiates the reset along with the slot
        return slot;
    }
    static inline const ProcessReset unplugOnReset{[] { Slot().store(nullptr); }};
};

}  // namespace engine
