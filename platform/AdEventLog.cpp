/*
 * Keeps the run's ad events in one in-memory list behind a single mutex. Record stamps an event
 * and appends it; Since copies the tail of the list out under the lock, so readers can go through
 * the result while another thread records.
 */
#include "platform/AdEventLog.h"

#include <cstddef>
#include <mutex>

#include "engine/base/ProcessReset.h"
#include "engine/time/Time.h"
#include "platform/ConsentSdk.h"

namespace platform {
namespace {
std::mutex mutex;
// Call with `mutex` held, and use the reference no longer than the lock lasts.
std::vector<AdEventLog::Event>& Log() {
    static std::vector<AdEventLog::Event> events;
    return events;
}
const engine::ProcessReset reset([] {
    std::lock_guard lock(mutex);
    Log().clear();
});
}  // namespace

AdEventLog::Event AdEventLog::Of(std::string event, std::string network, std::string format, std::string adUnit) {
    Event of;
    of.event = std::move(event);
    of.network = std::move(network);
    of.format = std::move(format);
    of.adUnit = std::move(adUnit);
    return of;
}

void AdEventLog::Record(Event event) {
    // The stamps overwrite whatever the caller set, and are taken before locking, so the consent
    // service is not called with `mutex` held.
    event.consent = ConsentSdk::StatusName(ConsentSdk::Current().CurrentStatus());
    event.frame = engine::Time::frameCount();
    event.time = engine::Time::time();
    std::lock_guard lock(mutex);
    Log().push_back(std::move(event));
}

nlohmann::json AdEventLog::Json(const Event& e) {
    nlohmann::json line{{"event", e.event}, {"network", e.network}, {"format", e.format}, {"adUnit", e.adUnit},
                        {"consent", e.consent}, {"frame", e.frame}, {"time", e.time}};
    if (e.personalized) line["personalized"] = *e.personalized;
    if (e.value) {
        line["value"] = *e.value;
        line["currency"] = e.currency;
    }
    return line;
}

std::vector<AdEventLog::Event> AdEventLog::Events() { return Since(0); }

std::vector<AdEventLog::Event> AdEventLog::Since(size_t first) {
    std::lock_guard lock(mutex);
    const auto& events = Log();
    // Keeps begin() + first within the list: of 3 events, first = 2 gives the last one and 3 gives
    // none.
    if (first >= events.size()) return {};
    return {events.begin() + static_cast<std::ptrdiff_t>(first), events.end()};
}

}  // namespace platform
