#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/FieldTable.h"
#include "engine/ui/ClickBinding.h"

namespace engine {

// Makes its object clickable: a click (a press and release on the object's graphic without a
// drag) runs the `onClick` bindings in order, while the button is enabled and interactable.
class Button final : public Component {
public:
    bool interactable = true;
    std::vector<ClickBinding> onClick;

    template <class T>
    static void Reflect(FieldTable<T>& t) {
        t.field("interactable", &Button::interactable).field("onClick", &Button::onClick);
    }

    void OnPointerClick(PointerEventData& eventData) override;
};

}  // namespace engine
