/*
 * Drives AppLovin MAX for the ads manager, addressing ads by unit id where the AdMob adapter keeps
 * ad handles. Initialize passes the privacy settings and key to the SDK; once the SDK reports that
 * it is up, the ids are copied from the manager and the first full-screen ads are loaded. Later
 * events are queued to the main thread, where they update the banner flags, call the manager's
 * banner callbacks, schedule retries or load the next ad. BannerCreated and BannerLoaded are
 * separate because a banner exists for a while before it has content.
 */
#include "game/ads/AdNetworkAppLovin.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/Screen.h"
#include "game/ads/AdConstants.h"
#include "game/ads/AdsManager.h"
#include "game/consent_analytics/AnalyticsManager.h"
#include "game/consent_analytics/ConsentManager.h"
#include "game/consent_analytics/ThreadDispatcher.h"

using Kind = platform::MaxSdk::Kind;

namespace {
platform::MaxSdk& Sdk() { return platform::MaxSdk::Current(); }
AdsManager* Manager() { return AdsManager::Instance(); }
}  // namespace

// Hands the SDK a null listener in place of this object, whose pointer Initialize gave it.
AdNetworkAppLovin::~AdNetworkAppLovin() { Sdk().InitializeSdk(nullptr); }

void AdNetworkAppLovin::Initialize() {
    AdsManager* manager = Manager();
    if (!manager) return;
    if (manager->TestAds)
        if (const auto id = AdsManager::GetAdvertisingID()) Sdk().SetTestDeviceAdvertisingIds({*id});
    if (AdConstants::IsDebugBuild()) Sdk().SetVerboseLogging(true);
    // The age and consent settings go in before InitializeSdk, so that the SDK starts with them in
    // force. Consent is read once here; a later change is not passed on by this class.
    Sdk().SetIsAgeRestrictedUser(manager->IsForFamily);
    Sdk().SetHasUserConsent(ConsentManager::isPersonalized.load());
    Sdk().SetSdkKey(manager->MaxSDKKey);
    Sdk().InitializeSdk(this);
}

void AdNetworkAppLovin::AssignIDs() {
    AdsManager* manager = Manager();
    if (!manager) return;
    BannerID = manager->MaxBanner;
    InterstitialID = manager->MaxInterstitial;
    RewardedID = manager->MaxRewarded;
}

void AdNetworkAppLovin::InitializeBannerAds() {
    // A second call is harmless: the existing banner keeps its position and width until
    // DestroyBanner clears the flag.
    if (BannerCreated) return;
    AdsManager* manager = Manager();
    Sdk().CreateBanner(BannerID, manager->MaxBannerPos());
    Sdk().StartBannerAutoRefresh(BannerID);
    BannerCreated = true;
    const bool landscape = engine::Screen::width() > engine::Screen::height();
    // A 1920 x 1080 screen with the half size gets a 320-wide banner; the same phone held at 1080
    // x 1920 keeps the SDK's default width.
    if (landscape && manager->BannerSize == BannerWidth::Half) Sdk().SetBannerWidth(BannerID, 320);
}

bool AdNetworkAppLovin::HasBanner() {
    if (BannerCreated) return BannerLoaded;
    // The first query creates the banner and still returns false; BannerLoaded turns true later,
    // in HandleLoaded.
    if (isInitialized) InitializeBannerAds();
    return false;
}

void AdNetworkAppLovin::ShowBanner() { Sdk().ShowBanner(BannerID); }

void AdNetworkAppLovin::DestroyBanner() {
    if (!isInitialized) return;
    BannerLoaded = false;
    if (!BannerCreated) return;
    // Cleared so that the next InitializeBannerAds creates the banner again, with the manager's
    // position and size of that moment.
    BannerCreated = false;
    Sdk().DestroyBanner(BannerID);
}

bool AdNetworkAppLovin::HasInterstitial(bool doRequest) {
    return HasReady(Kind::Interstitial, InterstitialID, interAttempt, doRequest);
}

bool AdNetworkAppLovin::HasRewarded(bool doRequest) {
    return HasReady(Kind::Rewarded, RewardedID, rewardAttempt, doRequest);
}

bool AdNetworkAppLovin::HasReady(Kind kind, const std::string& adUnit, int32_t& attempts, bool doRequest) {
    if (!isInitialized) return false;
    if (Sdk().IsReady(kind, adUnit)) {
        // The row of failures ends when a ready ad is seen by a query, not when it loads, so the
        // next failure after that waits 2 s again.
        attempts = 0;
        return true;
    }
    if (doRequest) Sdk().Load(kind, adUnit);
    return false;
}

void AdNetworkAppLovin::RequestInterstitial() { Sdk().Load(Kind::Interstitial, InterstitialID); }
void AdNetworkAppLovin::RequestRewardedAd() { Sdk().Load(Kind::Rewarded, RewardedID); }
void AdNetworkAppLovin::ShowInterstitial() { Sdk().Show(Kind::Interstitial, InterstitialID); }
void AdNetworkAppLovin::ShowRewardedAd() { Sdk().Show(Kind::Rewarded, RewardedID); }

float AdNetworkAppLovin::RetryDelay(int32_t failures) {
    // Three failures give 2^3 = 8 s. Nine are clamped to six and give 64 s, and zero or less gives
    // 1 s.
    return std::pow(2.0f, static_cast<float>(std::clamp(failures, 0, kMaxBackoffExponent)));
}

void AdNetworkAppLovin::HandleSdkInitialized() {
    isInitialized = true;
    // The ids must be in place before the two requests below, which load by id.
    AssignIDs();
    RequestRewardedAd();
    RequestInterstitial();
    if (AdsManager::OnApplovinInitSuccess) AdsManager::OnApplovinInitSuccess();
}

void AdNetworkAppLovin::HandleLoaded(Kind kind) {
    if (kind != Kind::Banner) return;
    BannerLoaded = true;
    if (AdsManager* manager = Manager(); manager && manager->OnMaxBannerLoaded) manager->OnMaxBannerLoaded();
}

void AdNetworkAppLovin::HandleLoadFailed(Kind kind) {
    switch (kind) {
        case Kind::Banner:
            BannerLoaded = false;
            if (AdsManager* manager = Manager(); manager && manager->OnMaxBannerFailed) manager->OnMaxBannerFailed();
            break;
        // Counted before the delay is worked out, so a first failure waits 2 s and not 1 s. The
        // name must match an operation listed in Reflect.
        case Kind::Interstitial: Invoke("RequestInterstitial", RetryDelay(++interAttempt)); break;
        case Kind::Rewarded: Invoke("RequestRewardedAd", RetryDelay(++rewardAttempt)); break;
    }
}

void AdNetworkAppLovin::HandleHidden(Kind kind) {
    AdsManager* manager = Manager();
    if (kind == Kind::Interstitial) {
        // Reported before InvokeReward, which clears the callback that InterstitialType looks at;
        // the other way round, a rewarded interstitial would be counted as a plain one.
        AnalyticsManager::ReportPlacementEvent(AdNetwork::Applovin,
                                               manager ? manager->InterstitialType() : AdFormat::Interstitial);
        if (manager) manager->InvokeReward();
        RequestInterstitial();
    } else if (kind == Kind::Rewarded) {
        AnalyticsManager::ReportPlacementEvent(AdNetwork::Applovin, AdFormat::Rewarded);
        RequestRewardedAd();
    }
    // Reached for rewarded ads and interstitials alike, bringing the banner back after the
    // full-screen ad.
    if (manager) manager->ShowBanner();
}

void AdNetworkAppLovin::OnMainThread(std::function<void(AdNetworkAppLovin&)> action) {
    // The SDK's threads run while the main thread waits at the start of a frame, so the adapter
    // cannot go while this reference is taken.
    ThreadDispatcher::Enqueue([self = engine::Ref<AdNetworkAppLovin>(this), action = std::move(action)] {
        if (AdNetworkAppLovin* adapter = self.get()) action(*adapter);
    });
}

void AdNetworkAppLovin::OnSdkInitialized() {
    OnMainThread([](AdNetworkAppLovin& a) { a.HandleSdkInitialized(); });
}
void AdNetworkAppLovin::OnLoaded(Kind kind, const std::string&) {
    OnMainThread([kind](AdNetworkAppLovin& a) { a.HandleLoaded(kind); });
}
void AdNetworkAppLovin::OnLoadFailed(Kind kind, const std::string&) {
    OnMainThread([kind](AdNetworkAppLovin& a) { a.HandleLoadFailed(kind); });
}
void AdNetworkAppLovin::OnRevenuePaid(Kind kind, const std::string&, const platform::MaxAdInfo& info) {
    const AdFormat format = kind == Kind::Banner         ? AdFormat::Banner
                            : kind == Kind::Interstitial ? AdFormat::Interstitial
                                                         : AdFormat::Rewarded;
    // The info is copied into the task, and the adapter is not involved, so revenue is reported
    // even after it is gone.
    ThreadDispatcher::Enqueue([info, format] { AnalyticsManager::ReportRevenue_Applovin(&info, format); });
}
void AdNetworkAppLovin::OnHidden(Kind kind, const std::string&) {
    OnMainThread([kind](AdNetworkAppLovin& a) { a.HandleHidden(kind); });
}
void AdNetworkAppLovin::OnRewardReceived(const std::string&) {
    // The reward is granted here and not in HandleHidden, so a rewarded ad closed without earning
    // it pays nothing.
    ThreadDispatcher::Enqueue([] {
        if (AdsManager* manager = AdsManager::Instance()) manager->InvokeReward();
    });
}
