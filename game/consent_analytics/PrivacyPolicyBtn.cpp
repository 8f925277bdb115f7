/*
 * Hands the click to AdsManager, and does nothing without an instance.
 */
#include "game/consent_analytics/PrivacyPolicyBtn.h"

#include "game/ads/AdsManager.h"

void PrivacyPolicyBtn::VisitWebsite() {
    if (AdsManager* ads = AdsManager::Instance()) ads->VisitPrivacyPolicy();
}
