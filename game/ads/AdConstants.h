#pragma once
#include <optional>
#include <string>

#include "game/ads/AdFormat.h"

// The monetization layer's process-wide switches and queries: connectivity, privacy-policy
// acceptance, debug mode, the app-open first-launch rule and Google's published AdMob test units.
class AdConstants {
public:
    // Whether the phone reports the network as reachable; nothing is sent to find out.
    static bool InternetAvailable();
    // Whether the privacy policy was accepted (preference "PrivacyPolicy" holds 1).
    static bool PolicyAccepted();
    // A debug build, or preference "DevMode" = 1 (switched on by the hidden gesture).
    static bool IsDebugBuild();
    // False on the very first query after installation, true on every later one.
    static bool ShowAppOpenAfterwards();
    static void AcceptPolicy();
    // Turns debug mode on for the next launches and quits; nothing when debug mode is already on.
    static void SwitchToDebugMode();
    // Google's sample ad unit for the format; nothing for formats without one.
    static std::optional<std::string> GetAdmobTestID(AdFormat format);

    static constexpr const char* kPrivacyPolicyKey = "PrivacyPolicy";
    static constexpr const char* kDevModeKey = "DevMode";
    static constexpr const char* kShowAppOpenKey = "ShowAppOpen";
};
