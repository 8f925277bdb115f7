/*
 * Ties five component classes to name strings through one registrar object at namespace scope,
 * which is handed its callback when it is constructed. The strings stand apart from the class
 * names, so renaming a class must leave its string as it is or scenes lose the component.
 */
#include "engine/core/ComponentRegistrar.h"
#include "engine/core/ComponentRegistry.h"
#include "game/consent_analytics/ConsentPreferences.h"
#include "game/consent_analytics/EventSystemEnabler.h"
#include "game/consent_analytics/PrivacyPolicyBtn.h"
#include "game/consent_analytics/SplashPopup.h"
#include "game/consent_analytics/ThreadDispatcher.h"

namespace {

// The consent and analytics components, under the names their scene files use.
const engine::ComponentRegistrar consentAnalytics([](engine::ComponentRegistry& registry) {
    registry.Register<ConsentPreferences>("ConsentPreferences");
    registry.Register<EventSystemEnabler>("EventSystemEnabler");
    registry.Register<PrivacyPolicyBtn>("PrivacyPolicyBtn");
    registry.Register<SplashPopup>("SplashPopup");
    registry.Register<ThreadDispatcher>("ThreadDispatcher");
});

}  // namespace
