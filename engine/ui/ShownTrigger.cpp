/*
 * Restarts a named delay coroutine on enable and stops it on disable.
 */
#include "engine/ui/ShownTrigger.h"

namespace engine {
namespace {
const char* const kWaiting = "CallAfterDelay";
}

void ShownTrigger::OnEnable() {
    StopCoroutine(kWaiting);
    StartCoroutine(kWaiting, CallAfterDelay());
}

void ShownTrigger::OnDisable() { StopCoroutine(kWaiting); }

Routine ShownTrigger::CallAfterDelay() {
    co_await WaitForSeconds{delay};
    const std::string path = gameObject().Path();
    // The loop runs over a copy, so a call that changes onShown cannot disturb it.
    const std::vector<ClickBinding> calls = onShown;
    for (const ClickBinding& call : calls) call.Invoke(path);
}

}  // namespace engine
