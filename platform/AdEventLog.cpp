#include "platform/AdEventLog.h"

#include <mutex>

#include "engine/base/ProcessReset.h"
#include "engine/time/Time.h"
#include "platform/ConsentSdk.h"

namespace platform {
namespace {
std::mutex mutex;
std::vector<AdEventLog::Event>& Log() {
    static std::vector<AdEventLog::Event> events;
    return events;
}
const engine::ProcessReset reset([] {
    std::lock_guard lock(mutex);
    Log().clear();
});
}  // namespace

void AdEventLog::Record(Event event) {
    event.consent = ConsentSdk::StatusName(ConsentSdk::Current().CurrentStatus());
    event.frame = engine::Time::frameCount();
    std::lock_guard lock(mutex);
    Log().push_back(std::move(event));
}

std::vector<AdEventLog::Event> AdEventLog::Events() {
    std::lock_guard lock(mutex);
    return Log();
}

}  // namespace platform
