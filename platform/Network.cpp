#include "platform/Network.h"

#include <atomic>

namespace platform {
namespace {
// Read from the ad stand-ins' own threads as well.
std::atomic<bool> reachable{true};
}  // namespace

bool Network::IsReachable() {
    return reachable.load();
}
void Network::SetReachable(bool value) {
    reachable.store(value);
}

}  // namespace platform
