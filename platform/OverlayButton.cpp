#include "platform/OverlayButton.h"

namespace platform {

void OverlayButton::OnPointerClick(engine::PointerEventData&) {
    // The action may take the overlay away, this button with it.
    const auto action = onClick;
    if (action) action();
}

}  // namespace platform
