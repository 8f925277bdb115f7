/*
 * Asks for the current service on every call and keeps no answer.
 */
#include "platform/Network.h"

#include "platform/NetworkService.h"

namespace platform {

bool Network::IsReachable() { return NetworkService::Current().IsReachable(); }

}  // namespace platform
