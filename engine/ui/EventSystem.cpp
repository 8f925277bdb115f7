/*
 * Keeps the enabled event systems in a list in the order they were enabled; the front one is
 * current, and when it is disabled the next takes over.
 */
#include "engine/ui/EventSystem.h"

#include <algorithm>
#include <vector>

#include "engine/base/ProcessReset.h"

namespace engine {
namespace {
// In the order they were enabled.
std::vector<EventSystem*>& Enabled() {
    static std::vector<EventSystem*> enabled;
    return enabled;
}
const ProcessReset reset([] { Enabled().clear(); });
}  // namespace

EventSystem* EventSystem::current() { return Enabled().empty() ? nullptr : Enabled().front(); }

void EventSystem::OnEnable() { Enabled().push_back(this); }

void EventSystem::OnDisable() { std::erase(Enabled(), this); }

}  // namespace engine
