/*
 * Answers questions about the device and the player's stored choices, with 1 in an integer
 * preference meaning yes and an absent key read as 0. AcceptPolicy and SwitchToDebugMode write the
 * keys that PolicyAccepted and IsDebugBuild read, and save them at once.
 */
#include "game/ads/AdConstants.h"

#include "engine/base/Application.h"
#include "engine/base/Preferences.h"
#include "game/ads/MobileToast.h"
#include "platform/Network.h"

namespace {
#ifdef NDEBUG
constexpr bool kDebugBuild = false;
#else
constexpr bool kDebugBuild = true;
#endif
}  // namespace

bool AdConstants::InternetAvailable() { return platform::Network::IsReachable(); }

bool AdConstants::PolicyAccepted() { return engine::Preferences::GetInt(kPrivacyPolicyKey, 0) == 1; }

bool AdConstants::IsDebugBuild() { return kDebugBuild || engine::Preferences::GetInt(kDevModeKey, 0) == 1; }

// The key's presence is the answer, not its value. The first call stores it and returns false, so
// asking has a side effect and a second call gives true.
bool AdConstants::ShowAppOpenAfterwards() {
    if (engine::Preferences::HasKey(kShowAppOpenKey)) return true;
    engine::Preferences::SetInt(kShowAppOpenKey, 1);
    return false;
}

void AdConstants::AcceptPolicy() {
    engine::Preferences::SetInt(kPrivacyPolicyKey, 1);
    engine::Preferences::Save();
}

void AdConstants::SwitchToDebugMode() {
    if (IsDebugBuild()) return;
    engine::Preferences::SetInt(kDevModeKey, 1);
    MobileToast::Show("Debug Mode Enabled", false);
    // The flag is saved before quitting, because debug mode is meant for the next launch.
    engine::Preferences::Save();
    engine::Application::Quit();
}

std::optional<std::string> AdConstants::GetAdmobTestID(AdFormat format) {
    switch (format) {
        case AdFormat::Banner:
        case AdFormat::MREC: return "ca-app-pub-3940256099942544/6300978111";
        case AdFormat::Interstitial: return "ca-app-pub-3940256099942544/1033173712";
        case AdFormat::Rewarded: return "ca-app-pub-3940256099942544/5224354917";
        case AdFormat::AppOpen: return "ca-app-pub-3940256099942544/9257395921";
        case AdFormat::NativeAd: return "ca-app-pub-3940256099942544/2247696110";
        default: return std::nullopt;
    }
}
