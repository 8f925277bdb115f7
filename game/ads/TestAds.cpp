/*
 * Forwards each button of the ad test panel to the live AdsManager through WithManager, which
 * drops the call when there is none. Most operations end there; the consent form and the rewarded
 * ad also hand over callbacks that may run after the press has returned.
 */
#include "game/ads/TestAds.h"

#include <string>

#include "game/ads/AdsManager.h"
#include "game/consent_analytics/ConsentManager.h"
#include "game/consent_analytics/MonetizationLogger.h"
#include "game/consent_analytics/ThreadDispatcher.h"

namespace {
// Every button reaches the live manager; without one it does nothing.
template <class Call>
void WithManager(Call call) {
    if (AdsManager* manager = AdsManager::Instance()) call(*manager);
}
}  // namespace

void TestAds::ShowConsentForm() {
    WithManager([](AdsManager& m) {
        ConsentManager::GatherConsent(m.TestAds, false, [](ConsentManager::ConsentStatus, const std::string& message) {
            // The message is copied into the queued call, since the reference is only good during
            // the callback; the log line is then written from the dispatcher's queue.
            ThreadDispatcher::Enqueue([message] { MonetizationLogger::Log(message); });
        });
    });
}

void TestAds::ShowInterstitial() {
    WithManager([](AdsManager& m) { m.ShowInterstitial("TestAds"); });
}

void TestAds::ShowRewarded() {
    WithManager([this](AdsManager& m) {
        m.ShowRewarded(
            [self = engine::Ref<TestAds>(this)] {
                // The panel may have been destroyed while the ad was showing, so the count is
                // touched only through a live Ref.
                if (!self) return;
                ++self->rewardCount;
                if (self->RewardCounter) self->RewardCounter->text = "Reward Count : " + std::to_string(self->rewardCount);
            },
            "TestAds_Count");
    });
}

void TestAds::BannerShow() {
    WithManager([](AdsManager& m) { m.ShowBanner(); });
}
void TestAds::BannerHide() {
    WithManager([](AdsManager& m) { m.HideBanner(); });
}
void TestAds::BannerDestroy() {
    WithManager([](AdsManager& m) { m.DestroyBanner(); });
}
void TestAds::MrecShow() {
    WithManager([](AdsManager& m) { m.ShowMREC(); });
}
void TestAds::MrecHide() {
    WithManager([](AdsManager& m) { m.HideMREC(); });
}
void TestAds::MrecDestroy() {
    WithManager([](AdsManager& m) { m.DestroyMREC(); });
}
void TestAds::ShowAppOpen() {
    WithManager([](AdsManager& m) { m.ShowAppOpen(); });
}
void TestAds::ShowPrivacyPolicy() {
    WithManager([](AdsManager& m) { m.VisitPrivacyPolicy(); });
}
