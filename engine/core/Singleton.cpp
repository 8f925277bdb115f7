/*
 * Remembers the claimed static slots, each with the function that empties it, and empties them all
 * on a process reset. Slots stay listed afterwards, so claiming one again adds no second entry.
 */
#include "engine/core/Singleton.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "engine/base/ProcessReset.h"

namespace engine::detail {
namespace {
using Forget = void (*)(void*);

// Created on first use, so it does not depend on the initialization order of other statics.
std::vector<std::pair<void*, Forget>>& ClaimedSlots() {
    static std::vector<std::pair<void*, Forget>> slots;
    return slots;
}

const ProcessReset reset([] {
    for (const auto& [slot, forget] : ClaimedSlots()) forget(slot);
});
}  // namespace

void ForgetOnReset(void* slot, Forget forget) {
    auto& slots = ClaimedSlots();
    const bool known = std::any_of(slots.begin(), slots.end(), [&](const auto& s) { return s.first == slot; });
    if (!known) slots.emplace_back(slot, forget);
}

}  // namespace engine::detail
