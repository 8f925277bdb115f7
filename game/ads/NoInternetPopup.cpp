/*
 * Tests the connection on scene changes outside debug builds and, when it is missing, opens a
 * popup that can also stop game time and sound, and hides the banners. Retry reverses this once
 * the connection is back; until then it only gives the player a hint.
 */
#include "game/ads/NoInternetPopup.h"

#include "engine/audio/AudioListener.h"
#include "engine/time/Time.h"
#include "game/ads/AdConstants.h"
#include "game/ads/AdsManager.h"
#include "game/ads/AdsRemoteSettings.h"
#include "game/ads/MobileToast.h"
#include "game/ads/SceneChangeNotifier.h"
#include "platform/AndroidBridge.h"

namespace {
constexpr const char* kToast = "No Internet Connection!";
}  // namespace

void NoInternetPopup::OnEnable() {
    SceneChangeNotifier::Subscribe(*this, [this](const std::string& previous, const std::string& next) {
        OnActiveSceneChanged(previous, next);
    });
}

void NoInternetPopup::OnDisable() { SceneChangeNotifier::Unsubscribe(*this); }

void NoInternetPopup::OnActiveSceneChanged(const std::string&, const std::string&) {
    if (!AdConstants::IsDebugBuild()) CheckInternet();
}

void NoInternetPopup::CheckInternet() {
    if (engine::Time::unscaledTime() < kLaunchGraceSeconds) return;
    if (!AdsRemoteSettings::Instance().ShowInternetPopup) return;
    if (AdConstants::InternetAvailable()) return;
    ShowPopup(true);
    if (AdsManager* manager = AdsManager::Instance()) manager->HideAllBanners();
}

void NoInternetPopup::ShowPopup(bool value) {
    if (Popup) Popup->SetActive(value);
    if (PauseTimeScale) engine::Time::SetTimeScale(value ? 0.0f : 1.0f);
    if (MuteAudioListner) MuteWhileShown(value);
}

void NoInternetPopup::MuteWhileShown(bool shown) {
    if (shown) {
        // Sound that is already paused is left alone and not claimed, so closing the popup does
        // not resume a pause set elsewhere. Showing twice also returns here, with the earlier
        // claim kept.
        if (engine::AudioListener::pause()) return;
        engine::AudioListener::SetPause(true);
        mutedTheSound_ = true;
    } else if (mutedTheSound_) {
        engine::AudioListener::SetPause(false);
        mutedTheSound_ = false;
    }
}

void NoInternetPopup::Retry() {
    if (!AdConstants::InternetAvailable()) {
        ShowToast();
        return;
    }
    ShowPopup(false);
    if (AdsManager* manager = AdsManager::Instance()) manager->ResumeAllBanners();
}

void NoInternetPopup::ShowToast() {
    // The toast's text is English, so other system languages get the Wi-Fi picker instead, with
    // the toast as fallback if opening it throws.
    if (platform::AndroidBridge::Current().SystemLanguage() == "English") {
        MobileToast::Show(kToast, false);
        return;
    }
    try {
        OpenWifiSettings();
    } catch (...) {
        MobileToast::Show(kToast, false);
    }
}

void NoInternetPopup::OpenWifiSettings() { platform::AndroidBridge::Current().OpenWifiPicker(); }
