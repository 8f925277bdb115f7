#pragma once
#include "engine/core/Component.h"
#include "engine/core/FieldTable.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/StandaloneInputModule.h"

// Keeps the event system of its own object from competing with one that is already live: when the
// object becomes active, its event system and input module are switched on only if no other event
// system is. It does not look again while the object stays active.
class EventSystemEnabler : public engine::Component {
public:
    engine::Ref<engine::EventSystem> m_EventSystem;
    engine::Ref<engine::StandaloneInputModule> m_InputModule;

    template <class T>
    static void Reflect(engine::FieldTable<T>& t) {
        t.field("m_EventSystem", &EventSystemEnabler::m_EventSystem)
            .field("m_InputModule", &EventSystemEnabler::m_InputModule);
    }

    void OnEnable() override;
};
