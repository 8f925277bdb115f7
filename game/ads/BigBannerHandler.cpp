/*
 * Ties ShowMREC and HideMREC to enabling and disabling, doing nothing while no AdsManager exists.
 */
#include "game/ads/BigBannerHandler.h"

#include "game/ads/AdsManager.h"

void BigBannerHandler::OnEnable() {
    if (AdsManager* manager = AdsManager::Instance()) manager->ShowMREC();
}

void BigBannerHandler::OnDisable() {
    if (AdsManager* manager = AdsManager::Instance()) manager->HideMREC();
}
