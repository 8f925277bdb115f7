#pragma once
#include "engine/core/Component.h"
#include "engine/core/FieldTable.h"

namespace engine {

// Lets click bindings show and hide its object: `SwitchOn` activates it, `SwitchOff` deactivates
// it. The object may be inactive when the call comes. In scene files:
//     {"target": "Canvas/Panels/Paste", "component": "ActiveSwitch", "operation": "SwitchOn"}
class ActiveSwitch : public Component {
public:
    template <class T>
    static void Reflect(FieldTable<T>& t) {
        t.operation("SwitchOn", &ActiveSwitch::SwitchOn).operation("SwitchOff", &ActiveSwitch::SwitchOff);
    }

    void SwitchOn() { gameObject().SetActive(true); }
    void SwitchOff() { gameObject().SetActive(false); }
};

}  // namespace engine
