#include "engine/ui/Button.h"

namespace engine {

void Button::OnPointerClick(PointerEventData&) {
    if (!interactable) return;
    const std::string path = gameObject().Path();
    // A binding may destroy or switch off this button; the list is copied for that.
    const std::vector<ClickBinding> calls = onClick;
    for (const ClickBinding& call : calls) call.Invoke(path);
}

}  // namespace engine
