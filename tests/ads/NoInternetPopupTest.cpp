/*
 * Plays a scene change without a network: the popup appears, time and sound stop and the banners
 * go down, until Retry finds the network back. The fixture first brings both banners up while
 * online. Each test then installs its own RecordingNetwork, changes the scene at a chosen time and
 * reads the popup object, the time scale, the sound and the manager's banner flags. The network
 * has to be replaced after SetUp, where the ads load, and before the scene change, which triggers
 * the check.
 */
#include <gtest/gtest.h>

#include "engine/audio/AudioListener.h"
#include "engine/base/Preferences.h"
#include "game/ads/AdsRemoteSettings.h"
#include "game/ads/NoInternetPopup.h"
#include "platform/RecordingNetwork.h"
#include "tests/ads/AdsScene.h"

namespace {

using ads_testing::AdsScene;
using Toast = std::pair<std::string, bool>;

// The popup on an object that stays through scene loads, pausing time and sound, over the ads
// manager with both banners up.
class NoInternetPopupTest : public AdsScene {
protected:
    void SetUp() override {
        AdsScene::SetUp();
        auto& holder = Make("No Internet");
        engine::GameObject::DontDestroyOnLoad(&holder);
        popupObject = &Make("Popup", &holder);
        // Hidden at first, so finding it active later proves that the check showed it.
        popupObject->SetActive(false);
        popup = &holder.AddComponent<NoInternetPopup>();
        popup->Popup = popupObject;
        popup->PauseTimeScale = true;
        popup->MuteAudioListner = true;
        StartAdmob();
        manager->ShowBanner();
        manager->ShowMREC();
        Frames(platform::DesktopAdmobSdk::kLoadFrames + 5);  // loaded while online
    }
    void ChangeSceneAt(float seconds) {
        // The target counts from launch, so the time SetUp has used is taken off: with 0.5 seconds
        // gone, a target of 4 waits 3.5 more. The target must lie later than the current time.
        Seconds(seconds - engine::Time::unscaledTime());
        engine().LoadSceneNow("Empty");
    }

    engine::GameObject* popupObject = nullptr;
    NoInternetPopup* popup = nullptr;
};

struct CheckCase {
    float secondsAfterLaunch;
    bool online;
    bool settingShowsPopup;
    bool debugMode;
    bool shown;
};

class PopupCheckTest : public NoInternetPopupTest, public ::testing::WithParamInterface<CheckCase> {};

TEST_P(PopupCheckTest, ShownOnASceneChangeOnlyOfflineAfterTheLaunchOutsideDebugModeWhenTheSettingsWant) {
    const auto& c = GetParam();
    if (c.debugMode) engine::Preferences::SetInt("DevMode", 1);
    // Saved before the scene change, since the live settings must already say no when the check
    // runs.
    if (!c.settingShowsPopup) AdsRemoteSettings::Instance().Save(R"({"ShowInternetPopup": false})");
    platform::RecordingNetwork phoneNetwork(c.online);
    platform::NetworkService::Use(&phoneNetwork);
    ChangeSceneAt(c.secondsAfterLaunch);
    EXPECT_EQ(popupObject->activeSelf(), c.shown);
    EXPECT_EQ(engine::Time::timeScale(), c.shown ? 0.0f : 1.0f);
    EXPECT_EQ(engine::AudioListener::pause(), c.shown);
    // The banners give way to the popup, so both flags are true exactly when it is not shown.
    EXPECT_EQ(manager->BannerStatus, !c.shown);
    EXPECT_EQ(manager->MrecStatus, !c.shown);
}

// The first case meets every condition and each other case breaks just one: too early at 2
// seconds, online, switched off by the settings, or debug mode.
INSTANTIATE_TEST_SUITE_P(Changes, PopupCheckTest,
                         ::testing::Values(CheckCase{4, false, true, false, true}, CheckCase{2, false, true, false, false},
                                           CheckCase{4, true, true, false, false}, CheckCase{4, false, false, false, false},
                                           CheckCase{4, false, true, true, false}));

TEST_F(NoInternetPopupTest, ANetworkBackByItselfLeavesThePopupUntilRetryBringsTheBannersBack) {
    platform::RecordingNetwork phoneNetwork(false);
    platform::NetworkService::Use(&phoneNetwork);
    ChangeSceneAt(4);
    ASSERT_TRUE(popupObject->activeSelf());
    phoneNetwork.SetReachable(true);
    // Ten frames with the network back show that the popup does not close by itself; only Retry
    // looks again.
    Frames(10);
    EXPECT_TRUE(popupObject->activeSelf());

    popup->Retry();
    EXPECT_FALSE(popupObject->activeSelf());
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    EXPECT_FALSE(engine::AudioListener::pause());
    EXPECT_TRUE(manager->BannerStatus);
    EXPECT_TRUE(manager->MrecStatus);
}

// The popup undoes only its own pause: a player who had switched the sound off keeps it off.
TEST_F(NoInternetPopupTest, RetryOnlineLeavesTheSoundAsThePlayerHadIt) {
    engine::AudioListener::SetPause(true);
    platform::RecordingNetwork phoneNetwork(false);
    platform::NetworkService::Use(&phoneNetwork);
    ChangeSceneAt(4);
    ASSERT_TRUE(popupObject->activeSelf());
    phoneNetwork.SetReachable(true);
    popup->Retry();
    EXPECT_FALSE(popupObject->activeSelf());
    EXPECT_TRUE(engine::AudioListener::pause());
}

// What one Retry should lead to while still offline. A picker that throws is not counted by the
// bridge, so the failing German case expects 0 pickers and the toast instead.
struct RetryCase {
    const char* language;
    bool pickerFails;
    bool toast;
    int pickers;
};

class OfflineRetryTest : public NoInternetPopupTest, public ::testing::WithParamInterface<RetryCase> {};

TEST_P(OfflineRetryTest, EnglishGetsTheToastOthersTheWifiPickerOrTheToastWhenItFails) {
    const auto& c = GetParam();
    bridge.language = c.language;
    bridge.wifiPickerFails = c.pickerFails;
    platform::RecordingNetwork phoneNetwork(false);
    platform::NetworkService::Use(&phoneNetwork);
    ChangeSceneAt(4);
    popup->Retry();
    // The network is still off, so Retry must leave the popup up whichever hint the player gets.
    EXPECT_TRUE(popupObject->activeSelf());
    EXPECT_EQ(bridge.wifiPickers, c.pickers);
    if (c.toast)
        EXPECT_EQ(bridge.toasts, std::vector<Toast>{Toast("No Internet Connection!", false)});
    else
        EXPECT_TRUE(bridge.toasts.empty());
}

INSTANTIATE_TEST_SUITE_P(Languages, OfflineRetryTest,
                         ::testing::Values(RetryCase{"English", false, true, 0}, RetryCase{"German", false, false, 1},
                                           RetryCase{"German", true, true, 0}));

}  // namespace
