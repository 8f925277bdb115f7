#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "engine/base/Object.h"
#include "engine/core/Component.h"
#include "engine/core/FieldTable.h"
#include "engine/time/Routine.h"
#include "game/ads/AdFormat.h"
#include "game/ads/AdNetworkAdmob.h"
#include "game/ads/AdNetworkAppLovin.h"
#include "game/ads/BannerWidth.h"
#include "game/ads/FetchAdsRemoteSettings.h"
#include "platform/AdmobSdk.h"
#include "platform/MaxSdk.h"

// The one way to ads for the game and the rest of the monetization layer. It starts the layer
// (dispatcher, ad settings, analytics, consent, the two networks), holds the ad units and places,
// decides for each request whether an ad may show and on which network (AppLovin MAX first, AdMob
// second), paces interstitial and app-open ads with two game-time timers, and hands rewards back.
// Lives on an object that survives scene loads; a second one destroys itself.
class AdsManager : public engine::Component {
public:
    using Action = std::function<void()>;
    using OnAdnetworkInit = void (*)();

    static constexpr const char* Version = "2.5.1";
    static constexpr const char* Release_Date = "February 28, 2024";

    // The AdMob SDK's banner anchors.
    static constexpr int32_t kTop = 0, kBottom = 1, kTopLeft = 2, kTopRight = 3, kBottomLeft = 4, kBottomRight = 5,
                             kCenter = 6;
    // The hidden gesture that turns debug mode on: this many fingers held this long, within the
    // window after the manager becomes active (seconds of game time).
    static constexpr int kGestureFingers = 4;
    static constexpr float kGestureHoldSeconds = 3.0f;
    static constexpr float kGestureWindowSeconds = 10.0f;
    static constexpr const char* kFirstTimeHackKey = "FirstTimeHack";

    static AdsManager* Instance() { return instance_.get(); }

    bool IsForFamily = false;
    bool TestAds = false;
    engine::Ref<AdNetworkAdmob> Admob;
    engine::Ref<AdNetworkAppLovin> Applovin;
    engine::Ref<FetchAdsRemoteSettings> RemoteSettings;
    std::string AppID;
    std::string BannerID, MrecID, InterstitialID, RewardedID, AppOpenID;
    std::string MaxSDKKey;
    std::string MaxBanner, MaxInterstitial, MaxRewarded;
    BannerWidth BannerSize = BannerWidth::Full;
    int32_t BannerPos = kBottom;
    int32_t MrecPos = kBottomLeft;
    std::string PrivacyPolicy;
    std::string MoreGames;
    bool BannerStatus = false;
    bool MrecStatus = false;
    bool BannerWasActive = false;
    bool MrecWasActive = false;
    Action OnMaxBannerLoaded;
    Action OnMaxBannerFailed;
    Action OnRewardComplete;
    static inline OnAdnetworkInit OnAdmobInitSuccess = nullptr;
    static inline OnAdnetworkInit OnApplovinInitSuccess = nullptr;
    float InterstitialTimer = 0;
    float AppOpenTimer = 0;
    int32_t NextAppOpenDelay = 5;
    float RamSize = -1;

    template <class T>
    static void Reflect(engine::FieldTable<T>& t) {
        t.field("IsForFamily", &AdsManager::IsForFamily)
            .field("TestAds", &AdsManager::TestAds)
            .optional("Admob", &AdsManager::Admob)
            .optional("Applovin", &AdsManager::Applovin)
            .optional("RemoteSettings", &AdsManager::RemoteSettings)
            .field("AppID", &AdsManager::AppID)
            .field("BannerID", &AdsManager::BannerID)
            .field("MrecID", &AdsManager::MrecID)
            .field("InterstitialID", &AdsManager::InterstitialID)
            .field("RewardedID", &AdsManager::RewardedID)
            .field("AppOpenID", &AdsManager::AppOpenID)
            .secret("MaxSDKKey", &AdsManager::MaxSDKKey)
            .field("MaxBanner", &AdsManager::MaxBanner)
            .field("MaxInterstitial", &AdsManager::MaxInterstitial)
            .field("MaxRewarded", &AdsManager::MaxRewarded)
            .field("BannerSize", &AdsManager::BannerSize)
            .field("BannerPos", &AdsManager::BannerPos)
            .field("MrecPos", &AdsManager::MrecPos)
            .field("PrivacyPolicy", &AdsManager::PrivacyPolicy)
            .field("MoreGames", &AdsManager::MoreGames)
            .operation("Initialize_AdNetworks", &AdsManager::Initialize_AdNetworks)
            .operation("ShowBanner", &AdsManager::ShowBanner)
            .operation("HideBanner", &AdsManager::HideBanner)
            .operation("ShowMREC", &AdsManager::ShowMREC)
            .operation("HideMREC", &AdsManager::HideMREC)
            .operation("ShowAppOpen", &AdsManager::ShowAppOpen)
            .operation("VisitPrivacyPolicy", &AdsManager::VisitPrivacyPolicy);
    }

    void Awake() override;
    void Start() override;
    void OnEnable() override;

    bool HasInterstitial() const;
    bool ReadyForNextInterstitial() const;
    bool HasRewarded() const;
    bool HasAnyRewarded() const;
    AdFormat InterstitialType() const;
    platform::MaxSdk::BannerPosition MaxBannerPos() const;

    void Initialize_AdNetworks();

    void ShowBanner();
    void HideBanner();
    void DestroyBanner() { HideBanner(); }
    void RepositionBanner(int32_t pos, BannerWidth width);
    void ShowMREC();
    void HideMREC();
    void DestroyMREC() { HideMREC(); }
    void RepositionMREC(int32_t newPos);
    void HideAllBanners();
    void ResumeAllBanners();

    void ShowInterstitial(const std::string& placementName);
    void ShowInterstitial(Action onReward, const std::string& placementName);
    void ShowInterstitial_Static(const std::string& placementName);
    void ShowInterstitial_Static(Action onReward, const std::string& placementName);
    void ShowRewarded(Action UserReward, const std::string& placementName);
    void InvokeReward();
    void ExtendInterstitialTime();
    void ResetInterstitialTime() { InterstitialTimer = 0; }

    // From any thread: coming back to the foreground brings an app-open ad (on the main thread).
    static void OnAppStateChanged(platform::AdmobSdk::AppState state);
    void ShowAppOpen();
    void SetAppOpenAutoShow(bool value);
    void ExtendAppOpenTime();

    static void PassAdjustConsentParameters();
    void VisitPrivacyPolicy();
    float Ram();
    void ReportDeviceInfo();
    static std::optional<std::string> GetAdvertisingID();

private:
    engine::Routine Initialize_Routine();
    engine::Routine Retry_Consent();
    engine::Routine DebugGestureWatch();
    void ShowInterstitial();
    void ExtendBothTimers();
    void ShowAdmobInterstitial();
    bool FirstTimeHack();
    void SetMaxBannerActions();

    static inline engine::Ref<AdsManager> instance_;
};
