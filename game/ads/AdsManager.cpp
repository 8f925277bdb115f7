/*
 * Decides which ad is shown, when, and by which network, preferring MAX and falling back to AdMob.
 * Initialize_AdNetworks gathers consent and then runs a paced start-up routine that brings up the
 * networks and the first banner. Two timers limit interstitials and app-open ads, and one pending
 * reward callback links a rewarded request to the network event that pays it. BannerStatus and
 * MrecStatus hold what the game wants on screen, which can differ from what a network has loaded.
 * Events from SDK threads are queued to the main thread before they touch this state.
 */
#include "game/ads/AdsManager.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Log.h"
#include "engine/base/Preferences.h"
#include "engine/base/ProcessReset.h"
#include "engine/core/GameObject.h"
#include "engine/core/Singleton.h"
#include "engine/time/Time.h"
#include "engine/ui/Input.h"
#include "game/ads/AdConstants.h"
#include "game/ads/AdNetworkAdmob.h"
#include "game/ads/AdNetworkAppLovin.h"
#include "game/ads/AdsRemoteSettings.h"
#include "game/ads/EnumName.h"
#include "game/ads/FetchAdsRemoteSettings.h"
#include "game/ads/MobileToast.h"
#include "game/consent_analytics/AnalyticsManager.h"
#include "game/consent_analytics/ConsentManager.h"
#include "game/consent_analytics/FirebaseManager.h"
#include "game/consent_analytics/MonetizationLogger.h"
#include "game/consent_analytics/ThreadDispatcher.h"
#include "platform/Adjust.h"
#include "platform/AndroidBridge.h"
#include "platform/Browser.h"
#include "platform/ConsentSdk.h"
#include "platform/DeviceMemory.h"
#include "platform/GameAnalytics.h"

namespace {
// Both callbacks are static and outlive a manager, so they are cleared when the process state is
// reset.
const engine::ProcessReset reset([] {
    AdsManager::OnAdmobInitSuccess = nullptr;
    AdsManager::OnApplovinInitSuccess = nullptr;
});

float Now() { return engine::Time::time(); }

std::string ConsentLogLine(const char* prefix, ConsentManager::ConsentStatus status, const std::string& message) {
    return std::string(prefix) + "UMP Response | Status : " + platform::ConsentSdk::StatusName(status) +
           ", Message : " + message;
}
}  // namespace

void AdsManager::Awake() {
    // A manager that does not win the singleton claim stops here, so it is not kept across scene
    // changes.
    if (!engine::ClaimSingleton(instance_, *this)) return;
    engine::GameObject::DontDestroyOnLoad(&gameObject());
    engine::Log::SetEnabled(AdConstants::IsDebugBuild());
}

void AdsManager::Start() {
    // The dispatcher comes first, since consent and ad events are queued through it.
    ThreadDispatcher::Initialize();
    AdsRemoteSettings::Initialize();
    platform::GameAnalytics::Initialize();
}

void AdsManager::OnEnable() {
    // The first-time test comes first, so the key is made on the very first activation.
    const bool firstTime = FirstTimeHack();
    if ((firstTime && engine::Input::multiTouchEnabled()) || AdConstants::IsDebugBuild())
        StartCoroutine("DebugGestureWatch", DebugGestureWatch());
}

bool AdsManager::FirstTimeHack() {
    if (engine::Preferences::HasKey(kFirstTimeHackKey)) return false;
    engine::Preferences::SetInt(kFirstTimeHackKey, 1);
    // Saved at once, so the first-time answer is not given again if the app dies soon afterwards.
    engine::Preferences::Save();
    return true;
}

engine::Routine AdsManager::DebugGestureWatch() {
    float spent = 0, held = 0;
    while (spent < kGestureWindowSeconds) {
        co_await engine::WaitForNextFrame{};
        spent += engine::Time::deltaTime();
        // Held time adds up over the whole window and is not reset when fingers lift, so several
        // shorter holds count together.
        if (engine::Input::touchCount() >= kGestureFingers) held += engine::Time::deltaTime();
        if (held > kGestureHoldSeconds) {
            AdConstants::SwitchToDebugMode();
            co_return;
        }
    }
}

bool AdsManager::HasInterstitial() const {
    // Asked with false, so polling this does not start loads.
    const bool ready = (Applovin && Applovin->HasInterstitial(false)) || (Admob && Admob->HasInterstitial(false));
    return ready && ReadyForNextInterstitial();
}

// The time must be past the timer, not equal to it: an ad shown at 100 s with a 30 s delay blocks
// the next one up to and including 130 s.
bool AdsManager::ReadyForNextInterstitial() const { return Now() > InterstitialTimer; }

bool AdsManager::HasRewarded() const {
    return (Applovin && Applovin->HasRewarded(false)) || (Admob && Admob->HasRewarded(false));
}

bool AdsManager::HasAnyRewarded() const {
    // Interstitials count because ShowRewarded falls back to them. The interstitial delay is left
    // out on purpose, as that fallback resets the timer to 0.
    return HasRewarded() || (Applovin && Applovin->HasInterstitial(false)) || (Admob && Admob->HasInterstitial(false));
}

AdFormat AdsManager::InterstitialType() const {
    return OnRewardComplete ? AdFormat::RewardedInt : AdFormat::Interstitial;
}

platform::MaxSdk::BannerPosition AdsManager::MaxBannerPos() const {
    using P = platform::MaxSdk::BannerPosition;
    switch (BannerPos) {
        case kTop: return P::TopCenter;
        case kTopLeft: return P::TopLeft;
        case kTopRight: return P::TopRight;
        case kBottomLeft: return P::BottomLeft;
        case kBottomRight: return P::BottomRight;
        case kCenter: return P::Centered;
        default: return P::BottomCenter;
    }
}

void AdsManager::Initialize_AdNetworks() {
    ConsentManager::GatherConsent(TestAds, IsForFamily,
                                  [](ConsentManager::ConsentStatus status, const std::string& message) {
                                      // The response is handled on the main thread, and the
                                      // manager is looked up again there because it may have been
                                      // destroyed since the request.
                                      ThreadDispatcher::Enqueue([status, message] {
                                          MonetizationLogger::Log(ConsentLogLine("", status, message));
                                          if (AdsManager* manager = Instance())
                                              manager->StartCoroutine("Initialize_Routine", manager->Initialize_Routine());
                                      });
                                  });
}

engine::Routine AdsManager::Initialize_Routine() {
    while (!AdConstants::InternetAvailable()) co_await engine::WaitForSecondsRealtime{5};
    // Consent is settled before the networks start, because their requests read the
    // personalization flag. There is one retry, and the start-up goes on whatever its answer is.
    if (ConsentManager::ConsentStillRequired()) co_await Retry_Consent();
    PassAdjustConsentParameters();
    co_await engine::WaitForSeconds{1};
    if (RemoteSettings) RemoteSettings->Initialize();
    co_await engine::WaitForSeconds{1};
    if (Admob) Admob->Initialize();
    co_await engine::WaitForSeconds{1};
    FirebaseManager::Initialize();
    co_await engine::WaitForSeconds{1};
    // A phone with exactly 2 GB reads 2.0, which is not above the limit, so it gets MAX only when
    // the remote setting allows it.
    if (Ram() > 2.0f || AdsRemoteSettings::Instance().ShowMediationOn2GB) {
        if (Applovin) Applovin->Initialize();
    }
    co_await engine::WaitForSeconds{1};
    // The MAX banner may load before the next step: it must find the hand-over from AdMob's ready.
    SetMaxBannerActions();
    ShowBanner();
    co_await engine::WaitForSeconds{1};
    if (Admob) Admob->RequestMREC();
    ReportDeviceInfo();
}

void AdsManager::SetMaxBannerActions() {
    // AdMob's banner is destroyed whether or not a banner is wanted. That also clears the AdMob
    // adapter's own BannerStatus, so a banner it is still loading is dropped on arrival and does
    // not cover the MAX one.
    OnMaxBannerLoaded = [this] {
        if (Admob) Admob->DestroyBanner();
        if (!Applovin) return;
        if (BannerStatus)
            Applovin->ShowBanner();
        else
            Applovin->DestroyBanner();
    };
    OnMaxBannerFailed = [this] {
        // Destroying the failed banner clears BannerCreated, so a later ShowBanner tries MAX
        // again.
        if (Applovin) Applovin->DestroyBanner();
        if (!Admob) return;
        if (BannerStatus)
            Admob->ShowBanner();
        else
            Admob->DestroyBanner();
    };
}

engine::Routine AdsManager::Retry_Consent() {
    // The wait below relies on IsFetching being true by the time this call returns; otherwise the
    // start-up would go on without the answer.
    ConsentManager::GatherConsent(TestAds, IsForFamily,
                                  [](ConsentManager::ConsentStatus status, const std::string& message) {
                                      ThreadDispatcher::Enqueue([status, message] {
                                          MonetizationLogger::Log(ConsentLogLine("Retry ", status, message));
                                      });
                                  });
    while (ConsentManager::IsFetching.load()) co_await engine::WaitForNextFrame{};
}

void AdsManager::ShowBanner() {
    // Recorded before a network is asked, because the MAX callbacks read it when the banner loads
    // or fails.
    BannerStatus = true;
    if (Applovin && Applovin->BannerCreated && Applovin->BannerLoaded) {
        Applovin->ShowBanner();
        return;
    }
    if (Applovin && !Applovin->BannerCreated && Applovin->isInitialized) Applovin->InitializeBannerAds();
    // AdMob's banner holds the place until the MAX banner has loaded.
    if (Admob) Admob->ShowBanner();
}

void AdsManager::HideBanner() {
    BannerStatus = false;
    if (Applovin) Applovin->DestroyBanner();
    if (Admob) Admob->DestroyBanner();
}

void AdsManager::RepositionBanner(int32_t pos, BannerWidth width) {
    if (pos == BannerPos && width == BannerSize) return;
    BannerPos = pos;
    BannerSize = width;
    const bool wanted = BannerStatus;
    // Existing banners are destroyed, not moved; the next ShowBanner creates one with the new
    // position and width. HideBanner clears BannerStatus, so the wish is saved above and put back
    // below.
    HideBanner();
    BannerStatus = wanted;
}

void AdsManager::ShowMREC() {
    MrecStatus = true;
    if (Admob) Admob->ShowMREC();
}

void AdsManager::HideMREC() {
    MrecStatus = false;
    if (Admob) Admob->DestroyMREC();
}

void AdsManager::RepositionMREC(int32_t newPos) {
    if (newPos == MrecPos) return;
    MrecPos = newPos;
    DestroyMREC();
}

void AdsManager::HideAllBanners() {
    // Saved before the hide calls clear both flags. A second call without a resume or show between
    // would save false for both, and ResumeAllBanners would then bring nothing back.
    BannerWasActive = BannerStatus;
    MrecWasActive = MrecStatus;
    HideBanner();
    HideMREC();
}

void AdsManager::ResumeAllBanners() {
    if (BannerWasActive) ShowBanner();
    if (MrecWasActive) ShowMREC();
}

void AdsManager::ShowInterstitial(const std::string& placementName) {
    AnalyticsManager::PlacementName = placementName;
    // Drops a reward left over from an earlier request, which closing this plain interstitial
    // would otherwise pay out.
    OnRewardComplete = nullptr;
    ShowInterstitial();
}

void AdsManager::ShowInterstitial(Action onReward, const std::string& placementName) {
    AnalyticsManager::PlacementName = placementName;
    OnRewardComplete = std::move(onReward);
    // An ad the player asked for skips the delay between interstitials.
    InterstitialTimer = 0;
    ShowInterstitial();
}

void AdsManager::ShowInterstitial() {
    if (!HasInterstitial()) return;
    // The app-open timer is extended as well, so a return to the foreground around this ad does
    // not bring up a second one.
    ExtendBothTimers();
    // Asking with true makes MAX start a load when it has nothing ready, even if AdMob then fills
    // in this time.
    if (Applovin && Applovin->HasInterstitial(true))
        Applovin->ShowInterstitial();
    else if (Admob && Admob->HasInterstitial(true))
        Admob->ShowInterstitial();
}

void AdsManager::ShowInterstitial_Static(const std::string& placementName) {
    AnalyticsManager::PlacementName = placementName;
    // The static variants use AdMob alone. This one respects the interstitial delay; the one
    // taking a reward does not check it.
    if (Now() > InterstitialTimer) ShowAdmobInterstitial();
}

void AdsManager::ShowInterstitial_Static(Action onReward, const std::string& placementName) {
    AnalyticsManager::PlacementName = placementName;
    OnRewardComplete = std::move(onReward);
    ShowAdmobInterstitial();
}

void AdsManager::ShowAdmobInterstitial() {
    if (!Admob || !Admob->HasInterstitial(true)) return;
    ExtendBothTimers();
    Admob->ShowInterstitial();
}

void AdsManager::ShowRewarded(Action UserReward, const std::string& placementName) {
    if (!AdConstants::InternetAvailable()) {
        MobileToast::Show("Sorry, No Internet Connection!", true);
        return;
    }
    // Copied and not moved, because the interstitial fallback below still needs UserReward. The
    // offline case has returned by now, leaving an earlier callback and placement name untouched.
    OnRewardComplete = UserReward;
    AnalyticsManager::PlacementName = placementName;
    if (Applovin && Applovin->HasRewarded(true)) {
        ExtendBothTimers();
        Applovin->ShowRewardedAd();
    } else if (Admob && Admob->HasRewarded(true)) {
        ExtendBothTimers();
        Admob->ShowRewardedAd();
    } else {
        // With no rewarded ad ready, an interstitial stands in and pays the same reward when it
        // closes.
        ShowInterstitial(std::move(UserReward), placementName);
    }
}

void AdsManager::ExtendBothTimers() {
    ExtendAppOpenTime();
    ExtendInterstitialTime();
}

void AdsManager::InvokeReward() {
    // Cleared before the call, so a reward that asks for another ad cannot be granted twice.
    Action reward = std::move(OnRewardComplete);
    // Moving alone does not promise an empty callback, and InterstitialType tests whether one is
    // set.
    OnRewardComplete = nullptr;
    if (reward) reward();
}

void AdsManager::ExtendInterstitialTime() {
    // The delay is read at each extension, so a new remote value applies from the next ad on.
    InterstitialTimer = Now() + static_cast<float>(AdsRemoteSettings::Instance().NextInterstitialDelay);
}

void AdsManager::OnAppStateChanged(platform::AdmobSdk::AppState state) {
    if (state != platform::AdmobSdk::AppState::Foreground) return;
    // Called from an SDK thread, so the timer check and the ad itself wait for the main thread.
    ThreadDispatcher::Enqueue([] {
        if (AdsManager* manager = Instance()) manager->ShowAppOpen();
    });
}

void AdsManager::ShowAppOpen() {
    if (IsForFamily || Now() <= AppOpenTimer) return;
    // The delay restarts on the attempt, even when AdMob has no ad yet and only begins loading
    // one.
    ExtendAppOpenTime();
    if (Admob) Admob->ShowAppOpen();
}

void AdsManager::SetAppOpenAutoShow(bool value) {
    if (Admob) Admob->ShowAppOpenOnLoad = value;
}

void AdsManager::ExtendAppOpenTime() { AppOpenTimer = Now() + static_cast<float>(NextAppOpenDelay); }

void AdsManager::PassAdjustConsentParameters() {
    const auto flag = [](bool value) { return std::string(value ? "1" : "0"); };
    platform::Adjust::ThirdPartySharing sharing;
    // A user in the European area who declined sends eea "1" and both ad options "0"; one consent
    // flag drives both of those.
    sharing.granularOptions = {{"google_dma", "eea", flag(ConsentManager::isEurArea.load())},
                               {"google_dma", "ad_personalization", flag(ConsentManager::isPersonalized.load())},
                               {"google_dma", "ad_user_data", flag(ConsentManager::isPersonalized.load())}};
    platform::Adjust::TrackThirdPartySharing(sharing);
}

void AdsManager::VisitPrivacyPolicy() {
    // Extended before the browser opens, so coming back from the policy page does not bring up an
    // app-open ad at once.
    ExtendAppOpenTime();
    if (PrivacyPolicy.empty()) {
        MobileToast::Show("PrivacyPolicy is missing!", false);
        return;
    }
    // The system browser, as the menus' links use it: only web addresses, never through a shell.
    platform::Browser::Open(PrivacyPolicy);
}

float AdsManager::Ram() {
    // A negative RamSize means not read yet; the size is worked out once and kept. For 2048 MB,
    // (20480 + 1023) / 1024 gives 20 tenths, or 2.0; for 3700 MB it gives 37, or 3.7.
    if (RamSize < 0) {
        // Tenths of a GB rounded up, in whole numbers, so that exactly 2 GB reads 2.0 and not 2.1.
        const long long tenths = (static_cast<long long>(platform::DeviceMemory::SystemMemorySize()) * 10 + 1023) / 1024;
        RamSize = static_cast<float>(tenths) / 10.0f;
    }
    return RamSize;
}

void AdsManager::ReportDeviceInfo() {
    // Rounded up to whole gigabytes and capped: 3.7 becomes "4GB" and 11.2 becomes "8GB", so the
    // top class covers all larger phones.
    const int gigabytes = std::clamp(static_cast<int>(std::ceil(Ram())), 0, 8);
    const std::string memoryClass = std::to_string(gigabytes) + "GB";
    if (ConsentManager::isEurArea.load())
        AnalyticsManager::ReportCustomEvent(AnalyticsType::Extras,
                                            {"Consent", ConsentManager::isPersonalized.load() ? "Accepted" : "Denied"});
    platform::GameAnalytics::SetCustomDimension01(memoryClass);
    platform::GameAnalytics::SetCustomDimension02(
        platform::ConsentSdk::StatusName(platform::ConsentSdk::Current().CurrentStatus()));
}

std::optional<std::string> AdsManager::GetAdvertisingID() {
    // The result may be empty; the MAX adapter then registers no test device.
    return platform::AndroidBridge::Current().CallStaticString(MonetizationLogger::kPluginClass, "getAdvertisingId",
                                                               {"currentActivity"});
}
