/*
 * Declares a component whose ad operations are exposed by name through Reflect, so that scene
 * buttons can call them. Its own state is just a reward counter and the text that shows it.
 */
#pragma once
#include <cstdint>

#include "engine/base/Object.h"
#include "engine/core/Component.h"
#include "engine/core/FieldTable.h"
#include "engine/ui/Text.h"

// A panel of buttons for trying every ad operation by hand; rewards are counted on its text.
class TestAds : public engine::Component {
public:
    // May stay unset: rewards are then still counted but not displayed.
    engine::Ref<engine::Text> RewardCounter;
    // Not registered in Reflect; it rises in the reward callback, not on the press.
    int32_t rewardCount = 0;

    template <class T>
    static void Reflect(engine::FieldTable<T>& t) {
        // The strings are the names the operations are looked up by, so renaming a method needs no
        // change to its string.
        t.field("RewardCounter", &TestAds::RewardCounter)
            .operation("ShowConsentForm", &TestAds::ShowConsentForm)
            .operation("ShowInterstitial", &TestAds::ShowInterstitial)
            .operation("ShowRewarded", &TestAds::ShowRewarded)
            .operation("BannerShow", &TestAds::BannerShow)
            .operation("BannerHide", &TestAds::BannerHide)
            .operation("BannerDestroy", &TestAds::BannerDestroy)
            .operation("MrecShow", &TestAds::MrecShow)
            .operation("MrecHide", &TestAds::MrecHide)
            .operation("MrecDestroy", &TestAds::MrecDestroy)
            .operation("ShowAppOpen", &TestAds::ShowAppOpen)
            .operation("ShowPrivacyPolicy", &TestAds::ShowPrivacyPolicy);
    }

    void ShowConsentForm();
    void ShowInterstitial();
    void ShowRewarded();
    void BannerShow();
    void BannerHide();
    void BannerDestroy();
    void MrecShow();
    void MrecHide();
    void MrecDestroy();
    void ShowAppOpen();
    void ShowPrivacyPolicy();
};
