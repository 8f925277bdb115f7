/*
 * Starts Firebase Analytics in a callback: once the dependencies are available, it enables
 * collection, passes the consent and only then raises hasInitialized. UpdateConsentStatus also
 * works on its own after a changed choice; it reads ConsentManager::isPersonalized at that moment,
 * so the flag has to be up to date before the call.
 */
#include "game/consent_analytics/FirebaseManager.h"

#include "engine/base/Log.h"
#include "engine/base/ProcessReset.h"
#include "game/consent_analytics/ConsentManager.h"
#include "platform/FirebaseAnalytics.h"

namespace {
const engine::ProcessReset reset([] { FirebaseManager::hasInitialized.store(false); });
}  // namespace

void FirebaseManager::Initialize() {
    // Lowered first, so a repeated start holds back revenue events until the dependency check has
    // succeeded again.
    hasInitialized.store(false);
    InitFirebase();
}

void FirebaseManager::InitFirebase() {
    using platform::FirebaseAnalytics;
    FirebaseAnalytics::CheckAndFixDependenciesAsync([](FirebaseAnalytics::DependencyStatus status) {
        // Any other status ends the start here, and hasInitialized stays false.
        if (status != FirebaseAnalytics::DependencyStatus::Available) return;
        engine::Log::Info("Enabling firebase Analytics");
        FirebaseAnalytics::SetAnalyticsCollectionEnabled(true);
        UpdateConsentStatus();
        // Raised last: whoever sees it true can count on the collection and consent calls having
        // been made.
        hasInitialized.store(true);
    });
}

void FirebaseManager::UpdateConsentStatus() {
    using platform::FirebaseAnalytics;
    const auto status = ConsentManager::isPersonalized.load() ? FirebaseAnalytics::ConsentStatus::Granted
                                                              : FirebaseAnalytics::ConsentStatus::Denied;
    FirebaseAnalytics::SetConsent({{FirebaseAnalytics::ConsentType::AdStorage, status},
                                   {FirebaseAnalytics::ConsentType::AnalyticsStorage, status},
                                   {FirebaseAnalytics::ConsentType::AdUserData, status},
                                   {FirebaseAnalytics::ConsentType::AdPersonalization, status}});
}
