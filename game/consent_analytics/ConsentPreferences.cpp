/*
 * Shows the settings button by the service's current status, and on request forgets the old answer
 * and gathers consent again. When the gathering ends, with or without an error, the button is
 * refreshed and the result is passed to Adjust and Firebase.
 */
#include "game/consent_analytics/ConsentPreferences.h"

#include "game/ads/AdsManager.h"
#include "game/consent_analytics/ConsentManager.h"
#include "game/consent_analytics/FirebaseManager.h"
#include "game/consent_analytics/ThreadDispatcher.h"

void ConsentPreferences::ShowButton() {
    if (!SettingsBtn) return;
    const bool obtained = platform::ConsentSdk::Current().CurrentStatus() == ConsentManager::ConsentStatus::Obtained;
    SettingsBtn->gameObject().SetActive(obtained);
}

void ConsentPreferences::OpenSettings() {
    if (LoadingPanel) LoadingPanel->SetActive(true);
    // Must come before the gathering: with the old answer still held, the status would not be
    // Required and no form would appear.
    platform::ConsentSdk::Current().Reset();
    const AdsManager* ads = AdsManager::Instance();
    const engine::Ref<ConsentPreferences> self(this);
    ConsentManager::GatherConsent(ads && ads->TestAds, ads && ads->IsForFamily,
                                  [self](ConsentManager::ConsentStatus, const std::string&) {
                                      // Queued once more so that it runs after GatherConsent's
                                      // wrapper has cleared IsFetching. The reference is tested
                                      // then, as the component may be gone by that time.
                                      ThreadDispatcher::Enqueue([self] {
                                          if (self) self->OnConsentGathered();
                                      });
                                  });
}

void ConsentPreferences::OnConsentGathered() {
    if (LoadingPanel) LoadingPanel->SetActive(false);
    ShowButton();
    AdsManager::PassAdjustConsentParameters();
    FirebaseManager::UpdateConsentStatus();
}
