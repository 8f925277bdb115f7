#include <gtest/gtest.h>

#include "engine/base/Preferences.h"
#include "game/ads/AdConstants.h"
#include "game/ads/AdNetworkAdmob.h"
#include "game/ads/AdsManager.h"
#include "platform/DesktopAdmobSdk.h"
#include "platform/StandInSettings.h"
#include "tests/support/EngineTest.h"

namespace {

using AdmobKind = platform::AdmobSdk::Kind;
using AppState = platform::AdmobSdk::AppState;

// The game's own scenes from the splash on, on a launch after the first: the privacy policy was
// accepted before and the player is outside the EEA, so the ad networks start at once.
class AppOpenOnReturn : public testing_support::EngineTest {
protected:
    void LaunchAgain(bool family) {
        engine::Preferences::SetInt(AdConstants::kPrivacyPolicyKey, 1);
        engine::Preferences::SetInt(AdConstants::kShowAppOpenKey, 1);
        platform::StandInSettings::Overrides outsideTheEea;
        outsideTheEea.region = platform::StandInSettings::Region::Other;
        platform::StandInSettings::Load(outsideTheEea);
        engine().LoadSceneNow("Splash");
        AdsManager::Instance()->IsForFamily = family;
    }
    static platform::DesktopAdmobSdk& Admob() {
        return static_cast<platform::DesktopAdmobSdk&>(platform::AdmobSdk::Current());
    }
    // Frames until an app-open ad is on screen, at most `limit`; whether one came.
    bool AppOpenShownWithin(int limit) {
        for (int i = 0; i < limit && Admob().ShownKind() != AdmobKind::AppOpen; ++i) Frames(1);
        return Admob().ShownKind() == AdmobKind::AppOpen;
    }
    // The phone's home button, then the game opened again.
    void LeaveAndComeBack() {
        Admob().NotifyAppState(AppState::Background);
        Admob().NotifyAppState(AppState::Foreground);
        Frames(3);
    }
    const std::string& SceneName() { return engine().activeScene().name; }
};

TEST_F(AppOpenOnReturn, AnAppOpenAdGreetsALaterLaunchOnTheMenuAndEveryReturnToTheGame) {
    LaunchAgain(false);
    ASSERT_TRUE(AppOpenShownWithin(600)) << "the launch's app-open ad shows itself once loaded";
    EXPECT_EQ(SceneName(), "MainScene") << "it arrives on the menu, which carries the switch";
    Admob().CloseShown(false);
    Seconds(10);
    EXPECT_FALSE(Admob().ShownKind()) << "the ad loaded after it waits for the next return";

    LeaveAndComeBack();
    EXPECT_EQ(Admob().ShownKind(), AdmobKind::AppOpen);
}

TEST_F(AppOpenOnReturn, FamilyModeShowsNoneAtLaunchNorOnReturn) {
    LaunchAgain(true);
    Seconds(10);
    EXPECT_EQ(SceneName(), "MainScene");
    LeaveAndComeBack();
    EXPECT_FALSE(Admob().ShownKind());
    for (const auto& request : Admob().Requests()) EXPECT_NE(request.kind, AdmobKind::AppOpen);
}

}  // namespace
