/*
 * Checks that a popup's own event system and input module are switched on only if no other event
 * system is live when the popup becomes active. Each test sets up the scene's event system first,
 * then builds the popup inactive and activates it, since activation is the moment of the decision.
 */
#include <gtest/gtest.h>

#include "engine/ui/EventSystem.h"
#include "engine/ui/StandaloneInputModule.h"
#include "game/consent_analytics/EventSystemEnabler.h"
#include "tests/support/EngineTest.h"

namespace {

// A popup that brings its own event system and input module, both switched on as it comes up.
class EventSystemEnablerTest : public testing_support::EngineTest {
protected:
    void MakePopup() {
        popup = &Make("Popup");
        // Kept inactive while it is put together, so that both fields are assigned before the
        // enabler first looks at them.
        popup->SetActive(false);
        own = &popup->AddComponent<engine::EventSystem>();
        module = &popup->AddComponent<engine::StandaloneInputModule>();
        auto& enabler = popup->AddComponent<EventSystemEnabler>();
        enabler.m_EventSystem = own;
        enabler.m_InputModule = module;
    }

    engine::GameObject* popup = nullptr;
    engine::EventSystem* own = nullptr;
    engine::StandaloneInputModule* module = nullptr;
};

TEST_F(EventSystemEnablerTest, WithAnEventSystemAlreadyLiveItsOwnStayOffAndStayOffAfterwards) {
    auto& live = Make("EventSystem").AddComponent<engine::EventSystem>();
    MakePopup();
    popup->SetActive(true);
    EXPECT_FALSE(own->enabled());
    EXPECT_FALSE(module->enabled());
    EXPECT_EQ(engine::EventSystem::current(), &live);

    live.SetEnabled(false);
    Frames(2);
    EXPECT_FALSE(own->enabled()) << "it looks only when its object becomes active";
    popup->SetActive(false);
    popup->SetActive(true);
    EXPECT_TRUE(own->enabled()) << "and looks again the next time";
    EXPECT_EQ(engine::EventSystem::current(), own);
}

TEST_F(EventSystemEnablerTest, WithoutOneLiveItSwitchesItsOwnOn) {
    // An event system that exists but is disabled does not count as live, so the popup has to step
    // in.
    Make("Switched off").AddComponent<engine::EventSystem>().SetEnabled(false);
    MakePopup();
    popup->SetActive(true);
    EXPECT_TRUE(own->enabled());
    EXPECT_TRUE(module->enabled());
    EXPECT_EQ(engine::EventSystem::current(), own);
}

}  // namespace
