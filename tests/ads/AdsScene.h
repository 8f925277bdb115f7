#pragma once
#include <fstream>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/time/Time.h"
#include "game/ads/AdNetworkAdmob.h"
#include "game/ads/AdNetworkAppLovin.h"
#include "game/ads/AdsManager.h"
#include "platform/AndroidBridge.h"
#include "platform/DesktopAdmobSdk.h"
#include "platform/DesktopMaxSdk.h"
#include "platform/StandInSettings.h"
#include "tests/support/EngineTest.h"

namespace ads_testing {

// The toasts the game asked for, the phone's language and its Wi-Fi picker.
class RecordingBridge : public platform::AndroidBridge {
public:
    std::vector<std::pair<std::string, bool>> toasts;

    void CallStatic(const std::string&, const std::string&, const std::vector<std::string>&) override {}
    std::optional<std::string> CallStaticString(const std::string&, const std::string&,
                                                const std::vector<std::string>&) override {
        return "test-advertising-id";
    }
    void ShowToast(const std::string& message, bool isLong) override { toasts.emplace_back(message, isLong); }
    void OpenUrl(const std::string&) override {}
    std::string SystemLanguage() override { return language; }
    void OpenWifiPicker() override {
        if (wifiPickerFails) throw std::runtime_error("no Wi-Fi service");
        ++wifiPickers;
    }

    std::string language = "English";
    bool wifiPickerFails = false;
    int wifiPickers = 0;
};

// The ads manager on its object with both networks, the ad units set, the network stand-ins of the
// desktop answering by frames.
class AdsScene : public testing_support::EngineTest {
protected:
    static constexpr int kSdkFrames = platform::DesktopAdmobSdk::kInitFrames + platform::DesktopAdmobSdk::kLoadFrames + 5;

    void SetUp() override;

    // Writes the stand-ins' settings file of this install and reads it.
    void StandIns(const std::string& json);
    // Starts the networks as the start-up does, without the waits, and lets their first ads load.
    void StartAdmob();
    void StartBoth();
    // Runs frames until `done` holds, at most `limit`; whether it held.
    template <class Done>
    bool FramesUntil(Done done, int limit = 20000) {
        for (int i = 0; i < limit; ++i) {
            if (done()) return true;
            Frames(1);
        }
        return done();
    }
    // The player closes the full-screen ad on screen, whichever network shows it.
    void CloseShownAd(bool watchedToEnd);
    bool AnyAdShown();

    platform::DesktopAdmobSdk& admobSdk() { return static_cast<platform::DesktopAdmobSdk&>(platform::AdmobSdk::Current()); }
    platform::DesktopMaxSdk& maxSdk() { return static_cast<platform::DesktopMaxSdk&>(platform::MaxSdk::Current()); }

    AdsManager* manager = nullptr;
    AdNetworkAdmob* admob = nullptr;
    AdNetworkAppLovin* applovin = nullptr;
    RecordingBridge bridge;
};

}  // namespace ads_testing
