#include "game/consent_analytics/EventSystemEnabler.h"

void EventSystemEnabler::OnEnable() {
    // The object's own event system may have come up with it; it is not the one asked about.
    if (m_EventSystem) m_EventSystem->SetEnabled(false);
    const bool noneLive = engine::EventSystem::current() == nullptr;
    if (m_EventSystem) m_EventSystem->SetEnabled(noneLive);
    if (m_InputModule) m_InputModule->SetEnabled(noneLive);
}
