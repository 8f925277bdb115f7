#include "engine/ui/HoldTrigger.h"

namespace engine {

void HoldTrigger::OnPointerDown(PointerEventData&) {
    held_ = true;
    Run(onPress);
}

void HoldTrigger::OnPointerUp(PointerEventData&) { Let(); }

void HoldTrigger::OnDisable() { Let(); }

void HoldTrigger::Let() {
    if (!held_) return;
    held_ = false;
    Run(onRelease);
}

void HoldTrigger::Run(const std::vector<ClickBinding>& calls) const {
    const std::string path = gameObject().Path();
    // A call may switch this object off; the list is copied for that.
    const std::vector<ClickBinding> copy = calls;
    for (const ClickBinding& call : copy) call.Invoke(path);
}

}  // namespace engine
