#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/FieldTable.h"
#include "engine/ui/ClickBinding.h"

namespace engine {

// Runs the `onShown` calls `delay` seconds of game time after its object is shown (becomes
// active in the hierarchy with this component enabled), each time it is shown. Hidden again
// before then, it calls nothing for that showing. For a popup whose parts come alive once it has
// opened:
//     {"type": "ShownTrigger", "delay": 1,
//      "onShown": [{"target": "Canvas/Panels/Paste", "component": "MiniGame_PasteMaking",
//                   "operation": "EnableRbSimulation"}]}
class ShownTrigger : public Component {
public:
    float delay = 0;
    std::vector<ClickBinding> onShown;

    template <class T>
    static void Reflect(FieldTable<T>& t) {
        t.field("delay", &ShownTrigger::delay).field("onShown", &ShownTrigger::onShown);
    }

    void OnEnable() override;
    void OnDisable() override;

private:
    Routine CallAfterDelay();
};

}  // namespace engine
