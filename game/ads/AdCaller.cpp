/*
 * Starts a delayed interstitial request on enable, if the network is reachable then.
 */
#include "game/ads/AdCaller.h"

#include "engine/core/Singleton.h"
#include "game/ads/AdConstants.h"
#include "game/ads/AdsManager.h"

void AdCaller::Start() { engine::ClaimLatest(instance, *this); }

void AdCaller::OnEnable() {
    if (AdConstants::InternetAvailable()) StartCoroutine("ShowAfterDelay", ShowAfterDelay());
}

engine::Routine AdCaller::ShowAfterDelay() {
    co_await engine::WaitForSeconds{kDelaySeconds};
    // Looked up after the wait; without a manager nothing is requested.
    if (AdsManager* manager = AdsManager::Instance()) manager->ShowInterstitial(kPlacement);
}
