#pragma once
#include "engine/core/Component.h"

namespace engine {

// A scene's own UI event system object, for scenes that bring one. The engine dispatches pointer
// input itself (UIEventSystem), for every scene at once; this component says which object owns that
// job, so that another event system arriving while one is live can stand down. The first one
// enabled on an active object is the current one.
class EventSystem : public Component {
public:
    // The current event system, or nullptr when none is enabled.
    static EventSystem* current();

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine
