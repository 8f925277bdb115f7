#pragma once
#include <string>

#include "engine/base/Object.h"
#include "engine/core/Component.h"
#include "engine/core/FieldTable.h"
#include "engine/core/GameObject.h"

// Covers the game when a new scene starts without a reachable network, takes the banners off, and
// lets the player try again once the network is back. Its object stays through scene loads.
class NoInternetPopup : public engine::Component {
public:
    // The first seconds of a launch are never blocked.
    static constexpr float kLaunchGraceSeconds = 3.0f;

    engine::Ref<engine::GameObject> Popup;
    bool PauseTimeScale = false;
    bool MuteAudioListner = false;

    template <class T>
    static void Reflect(engine::FieldTable<T>& t) {
        t.field("Popup", &NoInternetPopup::Popup)
            .field("PauseTimeScale", &NoInternetPopup::PauseTimeScale)
            .field("MuteAudioListner", &NoInternetPopup::MuteAudioListner)
            .operation("Retry", &NoInternetPopup::Retry)
            .operation("ShowToast", &NoInternetPopup::ShowToast);
    }

    void OnEnable() override;
    void OnDisable() override;

    void OnActiveSceneChanged(const std::string& previous, const std::string& next);
    void Retry();
    void ShowToast();
    void OpenWifiSettings();

private:
    void CheckInternet();
    void ShowPopup(bool value);
    void MuteWhileShown(bool shown);

    // Whether the popup paused the sound itself; a pause that the player's sound switch made stays.
    bool mutedTheSound_ = false;
};
