#include "platform/Network.h"

#include <atomic>

#include "engine/base/ProcessReset.h"

namespace platform {
namespace {
// Read from the ad stand-ins' own threads as well.
std::atomic<bool> reachable{true};
const engine::ProcessReset reset([] { reachable.store(true); });
}  // namespace

bool Network::IsReachable() {
    return reachable.load();
}
void Network::SetReachable(bool value) {
    reachable.store(value);
}

}  // namespace platform
