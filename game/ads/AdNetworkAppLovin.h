#pragma once
#include <cstdint>
#include <functional>
#include <string>

#include "engine/core/FieldTable.h"
#include "game/ads/AdNetworkAdmob.h"
#include "game/ads/AdNetworkBase.h"
#include "platform/MaxSdk.h"

// AppLovin MAX: banners, interstitials and rewarded ads, asked first by the ads manager. Failed
// interstitial and rewarded loads are tried again after a delay that doubles with each failure in
// a row, up to 64 s. The SDK's events arrive on its threads and are handled on the main thread
// through the dispatcher.
class AdNetworkAppLovin : public AdNetworkBase, private platform::MaxSdk::Listener {
public:
    static constexpr int kMaxBackoffExponent = 6;

    std::string BannerID, InterstitialID, RewardedID;
    bool BannerCreated = false;
    bool BannerLoaded = false;
    int32_t interAttempt = 0;
    int32_t rewardAttempt = 0;
    engine::Ref<AdNetworkAdmob> Admob;

    template <class T>
    static void Reflect(engine::FieldTable<T>& t) {
        t.optional("Admob", &AdNetworkAppLovin::Admob)
            .operation("RequestInterstitial", &AdNetworkAppLovin::RequestInterstitial)
            .operation("RequestRewardedAd", &AdNetworkAppLovin::RequestRewardedAd);
    }

    ~AdNetworkAppLovin() override;

    void Initialize() override;
    bool HasInterstitial(bool doRequest) override;
    bool HasRewarded(bool doRequest) override;

    void InitializeBannerAds();
    bool HasBanner();
    void ShowBanner();
    void HideBanner() { DestroyBanner(); }
    void DestroyBanner();
    void ShowInterstitial();
    void ShowRewardedAd();
    // Seconds before the next load after `failures` failed loads in a row: 2, 4, ... 64.
    static float RetryDelay(int32_t failures);

    // Scheduled by name after a failed load.
    void RequestInterstitial();
    void RequestRewardedAd();

private:
    void AssignIDs();
    void HandleSdkInitialized();
    void HandleLoaded(platform::MaxSdk::Kind kind);
    void HandleLoadFailed(platform::MaxSdk::Kind kind);
    void HandleHidden(platform::MaxSdk::Kind kind);
    bool HasReady(platform::MaxSdk::Kind kind, const std::string& adUnit, int32_t& attempts, bool doRequest);
    void OnMainThread(std::function<void(AdNetworkAppLovin&)> action);

    void OnSdkInitialized() override;
    void OnLoaded(platform::MaxSdk::Kind kind, const std::string& adUnit) override;
    void OnLoadFailed(platform::MaxSdk::Kind kind, const std::string& adUnit) override;
    void OnRevenuePaid(platform::MaxSdk::Kind kind, const std::string& adUnit, const platform::MaxAdInfo& info) override;
    void OnHidden(platform::MaxSdk::Kind kind, const std::string& adUnit) override;
    void OnRewardReceived(const std::string& adUnit) override;
};
