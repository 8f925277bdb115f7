/*
 * Passes received settings to Save, which stores them before they are checked.
 */
#include "game/ads/FetchAdsRemoteSettings.h"

#include "game/ads/AdsRemoteSettings.h"

void FetchAdsRemoteSettings::ParseData(const std::string& data) {
    if (data.size() <= 2) return;
    AdsRemoteSettings::Instance().Save(data);
}
