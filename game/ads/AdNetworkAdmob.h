#pragma once
#include <memory>
#include <optional>
#include <vector>
#include <string>

#include "engine/core/FieldTable.h"
#include "game/ads/AdImpressionData.h"
#include "game/ads/AdNetworkBase.h"
#include "platform/AdmobSdk.h"

// Google AdMob: banner, medium rectangle, interstitial, rewarded and app-open ads. Every request
// carries the personalization choice of the consent flow; the SDK's events arrive on its threads
// and are handled on the main thread through the dispatcher.
class AdNetworkAdmob : public AdNetworkBase, private platform::AdmobSdk::Listener {
public:
    using AdId = platform::AdmobSdk::AdId;

    std::optional<AdId> bannerView;
    std::optional<AdId> mrecView;
    std::optional<AdId> interstitialAd;
    std::optional<AdId> rewardedAd;
    std::optional<AdId> appOpenAd;
    bool m_IsShowingAppOpenAd = false;
    bool BannerStatus = false;
    bool LoadingAppOpen = false;
    bool ShowAppOpenOnLoad = false;
    AdImpressionData bannerImp{"", AdFormat::Banner};
    AdImpressionData mrecImp{"", AdFormat::MREC};
    AdImpressionData interImp{"", AdFormat::Interstitial};
    AdImpressionData rewardedImp{"", AdFormat::Rewarded};
    AdImpressionData appOpenImp{"", AdFormat::AppOpen};
    std::string interAdUnitId;
    std::string rewardAdUnitId;

    template <class T>
    static void Reflect(engine::FieldTable<T>&) {}

    ~AdNetworkAdmob() override;

    void Initialize() override;
    bool HasInterstitial(bool doRequest) override;
    bool HasRewarded(bool doRequest) override;

    void ShowBanner();
    void HideBanner();
    void DestroyBanner();
    void ShowMREC();
    void RequestMREC();
    void HideMREC() { DestroyMREC(); }
    void DestroyMREC();
    void ShowInterstitial();
    void ShowRewardedAd();
    void RequestInterstitial();
    void RequestRewardedAd();
    void RequestAppOpenAd();
    void ShowAppOpen();
    void DestroyAppOpen();
    platform::AdmobSdk::Request CreateAdRequest() const;

private:
    void RequestBanner();
    bool HasReady(const std::optional<AdId>& ad, bool doRequest, void (AdNetworkAdmob::*request)());
    // The id for a format: Google's test unit in test mode, else the manager's; empty: none.
    static std::string UnitFor(AdFormat format);
    void HandleInitCompleteAction();
    void HandleLoaded(platform::AdmobSdk::Kind kind, AdId ad);
    void HandleLoadFailed(platform::AdmobSdk::Kind kind, AdId ad);
    const AdImpressionData& ImpressionOf(platform::AdmobSdk::Kind kind) const;
    void HandleImpression(platform::AdmobSdk::Kind kind);
    void HandleClosed(platform::AdmobSdk::Kind kind, AdId ad);
    void HandleFailedToShow(platform::AdmobSdk::Kind kind, AdId ad);
    // Runs `action` on the main thread while this adapter still lives.
    void OnMainThread(std::function<void(AdNetworkAdmob&)> action);

    // The SDK's events, on its threads.
    void OnInitialized() override;
    void OnLoaded(platform::AdmobSdk::Kind kind, AdId ad) override;
    void OnLoadFailed(platform::AdmobSdk::Kind kind, AdId ad, const platform::AdmobSdk::Error& error) override;
    void OnPaid(platform::AdmobSdk::Kind kind, AdId ad, const platform::AdValue& value) override;
    void OnImpression(platform::AdmobSdk::Kind kind, AdId ad) override;
    void OnOpened(platform::AdmobSdk::Kind kind, AdId ad) override;
    void OnClosed(platform::AdmobSdk::Kind kind, AdId ad) override;
    void OnFailedToShow(platform::AdmobSdk::Kind kind, AdId ad, const platform::AdmobSdk::Error& error) override;
    void OnUserEarnedReward(AdId ad) override;
    void OnAppStateChanged(platform::AdmobSdk::AppState state) override;

    // What this adapter's last requests were for, by kind, filled as it goes: a paid event queued
    // before then is still reported, with the ad unit it was paid for. Shared with those events.
    std::shared_ptr<std::vector<AdImpressionData>> impressionsLeftBehind_ =
        std::make_shared<std::vector<AdImpressionData>>();
};
