/*
 * Switches app-open auto-show on at start, if AdConstants allows it, and off on disable, whether
 * or not it was on.
 */
#include "game/ads/AppOpenAdapter.h"

#include "game/ads/AdConstants.h"
#include "game/ads/AdsManager.h"

void AppOpenAdapter::Start() {
    if (!AdConstants::ShowAppOpenAfterwards()) return;
    if (AdsManager* manager = AdsManager::Instance()) manager->SetAppOpenAutoShow(true);
}

void AppOpenAdapter::OnDisable() {
    if (AdsManager* manager = AdsManager::Instance()) manager->SetAppOpenAutoShow(false);
}
