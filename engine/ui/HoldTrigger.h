#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/FieldTable.h"
#include "engine/ui/ClickBinding.h"

namespace engine {

// Makes its object a control that works while it is held: a press on the object's graphic runs
// the `onPress` calls, the release of that press runs the `onRelease` calls, wherever the pointer
// then is. A control switched off or hidden while held counts as released, so what the press
// started never runs on unheld. In scene files:
//     {"type": "HoldTrigger",
//      "onPress":   [{"target": "Canvas/Plane", "component": "PlainDrag", "operation": "StartFire"}],
//      "onRelease": [{"target": "Canvas/Plane", "component": "PlainDrag", "operation": "StopFire"}]}
class HoldTrigger : public Component {
public:
    std::vector<ClickBinding> onPress;
    std::vector<ClickBinding> onRelease;

    template <class T>
    static void Reflect(FieldTable<T>& t) {
        t.field("onPress", &HoldTrigger::onPress).field("onRelease", &HoldTrigger::onRelease);
    }

    void OnPointerDown(PointerEventData& eventData) override;
    void OnPointerUp(PointerEventData& eventData) override;
    void OnDisable() override;

    bool held() const { return held_; }

private:
    void Run(const std::vector<ClickBinding>& calls) const;
    void Let();

    bool held_ = false;
};

}  // namespace engine
