/*
 * Holds the ad layer back until the policy is accepted. Start calls Accept itself when that has
 * already happened, so first and later runs start the networks by the same path.
 */
#include "game/consent_analytics/SplashPopup.h"

#include "game/ads/AdConstants.h"
#include "game/ads/AdsManager.h"

void SplashPopup::Start() {
    if (!AdConstants::PolicyAccepted()) {
        ShowPolicyPanel(true);
        return;
    }
    Accept();
}

void SplashPopup::Accept() {
    ShowPolicyPanel(false);
    // Comes before the ad start, and happens even when there is no AdsManager.
    AdConstants::AcceptPolicy();
    if (AdsManager* ads = AdsManager::Instance()) ads->Initialize_AdNetworks();
}

void SplashPopup::VisitWebsite() {
    if (AdsManager* ads = AdsManager::Instance()) ads->VisitPrivacyPolicy();
}

void SplashPopup::ShowPolicyPanel(bool shown) {
    if (PolicyPanel) PolicyPanel->SetActive(shown);
}
