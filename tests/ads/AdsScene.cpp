/*
 * Builds the scene the ad tests share: one object with the manager and both networks, wired
 * together and given made-up ad unit ids. A test calls StartAdmob or StartBoth before it expects
 * ads, and CloseShownAd once one is on screen.
 */
#include "tests/ads/AdsScene.h"

namespace ads_testing {

void AdsScene::SetUp() {
    EngineTest::SetUp();
    // Installed before the components exist, so what they ask of the phone reaches the recording
    // bridge.
    platform::AndroidBridge::Use(&bridge);
    auto& object = Make("Ads Manager");
    admob = &object.AddComponent<AdNetworkAdmob>();
    applovin = &object.AddComponent<AdNetworkAppLovin>();
    manager = &object.AddComponent<AdsManager>();
    manager->Admob = admob;
    manager->Applovin = applovin;
    manager->BannerID = "admob-banner";
    manager->MrecID = "admob-mrec";
    manager->InterstitialID = "admob-interstitial";
    manager->RewardedID = "admob-rewarded";
    manager->AppOpenID = "admob-appopen";
    manager->MaxSDKKey = "max-key";
    manager->MaxBanner = "max-banner";
    manager->MaxInterstitial = "max-interstitial";
    manager->MaxRewarded = "max-rewarded";
    // Runs only after the fields are filled, so start-up code in this frame finds them set.
    Frames(1);
}

void AdsScene::StandIns(const std::string& json) {
    std::ofstream(platform::StandInSettings::FilePath()) << json;
    platform::StandInSettings::Load();
}

void AdsScene::StartAdmob() {
    admob->Initialize();
    Frames(kSdkFrames);
}

void AdsScene::StartBoth() {
    admob->Initialize();
    applovin->Initialize();
    Frames(kSdkFrames);
}

void AdsScene::CloseShownAd(bool watchedToEnd) {
    admobSdk().CloseShown(watchedToEnd);
    maxSdk().CloseShown(watchedToEnd);
    Frames(2);
}

bool AdsScene::AnyAdShown() { return admobSdk().ShownKind().has_value() || maxSdk().ShownKind().has_value(); }

}  // namespace ads_testing
