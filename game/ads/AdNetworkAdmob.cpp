/*
 * Drives AdMob's banners and full-screen ads for the ads manager. A request picks a unit id,
 * records it with its format for the revenue report, and starts a load; the SDK answers through
 * the On... methods, which queue the matching Handle... method on the main thread. Handlers store
 * the loaded ad's id, drop ads no longer wanted and load the next one after a close. The optional
 * ids and the status flags are the shared state, so they are changed on the main thread.
 */
#include "game/ads/AdNetworkAdmob.h"

#include "game/ads/AdConstants.h"
#include "game/ads/AdsManager.h"
#include "game/consent_analytics/AnalyticsManager.h"
#include "game/consent_analytics/ConsentManager.h"
#include "game/consent_analytics/ThreadDispatcher.h"

using Kind = platform::AdmobSdk::Kind;

namespace {
platform::AdmobSdk& Sdk() { return platform::AdmobSdk::Current(); }
AdsManager* Manager() { return AdsManager::Instance(); }
}  // namespace

AdNetworkAdmob::~AdNetworkAdmob() {
    // The listener is removed first, so that the SDK stops calling an object that is being torn
    // down.
    Sdk().RemoveListener(this);
    // The order of this list must match the numeric values of Kind, since OnPaid uses the kind as
    // an index into the vector. A new kind needs its place here too.
    for (const Kind kind : {Kind::Banner, Kind::Mrec, Kind::Interstitial, Kind::Rewarded, Kind::AppOpen})
        impressionsLeftBehind_->push_back(ImpressionOf(kind));
}

void AdNetworkAdmob::Initialize() { Sdk().Initialize(this); }

std::string AdNetworkAdmob::UnitFor(AdFormat format) {
    AdsManager* manager = Manager();
    if (!manager) return "";
    // RewardedInt has no unit of its own in either mode: the test lookup gives nothing and the
    // switch below falls to its default, so both end in an empty id.
    if (manager->TestAds) return AdConstants::GetAdmobTestID(format == AdFormat::MREC ? AdFormat::Banner : format).value_or("");
    switch (format) {
        case AdFormat::Banner: return manager->BannerID;
        case AdFormat::MREC: return manager->MrecID;
        case AdFormat::Interstitial: return manager->InterstitialID;
        case AdFormat::Rewarded: return manager->RewardedID;
        case AdFormat::AppOpen: return manager->AppOpenID;
        default: return "";
    }
}

platform::AdmobSdk::Request AdNetworkAdmob::CreateAdRequest() const {
    static const std::string personalized = "0", nonPersonalized = "1";
    platform::AdmobSdk::Request request;
    // AdMob reads "npa" as a request for non-personalized ads, so the value is the reverse of the
    // consent flag: consent given sends "0", consent refused sends "1". The flag is read for each
    // request, so a changed choice applies from the next load.
    request.extras.emplace("npa", ConsentManager::isPersonalized.load() ? personalized : nonPersonalized);
    return request;
}

void AdNetworkAdmob::ShowBanner() {
    if (!isInitialized) return;
    // Set before the request, because HandleLoaded destroys a banner that arrives while this is
    // false.
    BannerStatus = true;
    if (bannerView)
        Sdk().ShowView(*bannerView);
    else
        RequestBanner();
}

void AdNetworkAdmob::HideBanner() {
    DestroyBanner();
    BannerStatus = false;
}

void AdNetworkAdmob::DestroyBanner() {
    if (bannerView) Sdk().Destroy(*bannerView);
    bannerView.reset();
    BannerStatus = false;
}

void AdNetworkAdmob::RequestBanner() {
    const std::string id = UnitFor(AdFormat::Banner);
    if (id.empty()) return;
    // No null check is needed here: UnitFor returns an empty id when there is no manager, and that
    // case has already returned.
    AdsManager* manager = Manager();
    const int width = manager->BannerSize == BannerWidth::Half ? 320 : platform::AdmobSdk::kFullWidth;
    // Destroyed directly and not through DestroyBanner, which would also clear BannerStatus and so
    // make HandleLoaded throw the new banner away.
    if (bannerView) Sdk().Destroy(*bannerView);
    bannerImp = AdImpressionData(id, AdFormat::Banner);
    // The anchored adaptive height is the SDK's to choose for the width.
    bannerView = Sdk().CreateView(Kind::Banner, id, width, 0, manager->BannerPos);
    Sdk().LoadView(*bannerView, CreateAdRequest());
}

void AdNetworkAdmob::ShowMREC() {
    if (!isInitialized) return;
    if (mrecView)
        Sdk().ShowView(*mrecView);
    else
        RequestMREC();
}

void AdNetworkAdmob::RequestMREC() {
    const std::string id = UnitFor(AdFormat::MREC);
    if (id.empty()) return;
    if (mrecView) Sdk().Destroy(*mrecView);
    mrecImp = AdImpressionData(id, AdFormat::MREC);
    mrecView = Sdk().CreateView(Kind::Mrec, id, 300, 250, Manager()->MrecPos);
    Sdk().LoadView(*mrecView, CreateAdRequest());
}

void AdNetworkAdmob::DestroyMREC() {
    if (mrecView) Sdk().Destroy(*mrecView);
    mrecView.reset();
}

void AdNetworkAdmob::ShowInterstitial() {
    if (interstitialAd) Sdk().Show(*interstitialAd);
}

void AdNetworkAdmob::ShowRewardedAd() {
    if (rewardedAd) Sdk().Show(*rewardedAd);
}

bool AdNetworkAdmob::HasInterstitial(bool doRequest) {
    return HasReady(interstitialAd, doRequest, &AdNetworkAdmob::RequestInterstitial);
}

bool AdNetworkAdmob::HasRewarded(bool doRequest) {
    return HasReady(rewardedAd, doRequest, &AdNetworkAdmob::RequestRewardedAd);
}

// Either full-screen kind: with no ad ready and asked to, another load starts (there is no
// "loading" flag, so each such query starts one).
bool AdNetworkAdmob::HasReady(const std::optional<AdId>& ad, bool doRequest, void (AdNetworkAdmob::*request)()) {
    if (!isInitialized) return false;
    if (ad) {
        // Holding an id is not enough, since the SDK may no longer be able to show that ad. In
        // that case a caller passing doRequest falls through to a new load, and the answer is
        // still false because the load finishes later.
        const bool ready = Sdk().CanShow(*ad);
        if (ready || !doRequest) return ready;
    } else if (!doRequest) {
        return false;
    }
    (this->*request)();
    return false;
}

void AdNetworkAdmob::RequestInterstitial() {
    interAdUnitId = UnitFor(AdFormat::Interstitial);
    if (interAdUnitId.empty()) return;
    if (interstitialAd) Sdk().Destroy(*interstitialAd);
    // Recorded before the load starts, so a paid event for this ad finds the unit it was requested
    // with.
    interImp = AdImpressionData(interAdUnitId, AdFormat::Interstitial);
    Sdk().LoadFullScreen(Kind::Interstitial, interAdUnitId, CreateAdRequest());
}

void AdNetworkAdmob::RequestRewardedAd() {
    rewardAdUnitId = UnitFor(AdFormat::Rewarded);
    if (rewardAdUnitId.empty()) return;
    if (rewardedAd) Sdk().Destroy(*rewardedAd);
    rewardedImp = AdImpressionData(rewardAdUnitId, AdFormat::Rewarded);
    Sdk().LoadFullScreen(Kind::Rewarded, rewardAdUnitId, CreateAdRequest());
}

void AdNetworkAdmob::RequestAppOpenAd() {
    const std::string id = UnitFor(AdFormat::AppOpen);
    if (id.empty()) return;
    // Set only after the empty-id return. With no load under way nothing would clear it, and
    // ShowAppOpen would then never request an ad.
    LoadingAppOpen = true;
    appOpenImp = AdImpressionData(id, AdFormat::AppOpen);
    DestroyAppOpen();
    Sdk().LoadFullScreen(Kind::AppOpen, id, CreateAdRequest());
}

void AdNetworkAdmob::ShowAppOpen() {
    if (!isInitialized || m_IsShowingAppOpenAd) return;
    if (appOpenAd) {
        AdsManager* manager = Manager();
        // The manager's wishes are noted before the hide calls below clear them; HandleClosed
        // gives them back through ResumeAllBanners.
        manager->BannerWasActive = manager->BannerStatus;
        manager->MrecWasActive = manager->MrecStatus;
        manager->HideBanner();
        manager->HideMREC();
        Sdk().Show(*appOpenAd);
    } else if (!LoadingAppOpen) {
        RequestAppOpenAd();
    }
}

void AdNetworkAdmob::DestroyAppOpen() {
    m_IsShowingAppOpenAd = false;
    if (appOpenAd) Sdk().Destroy(*appOpenAd);
    appOpenAd.reset();
}

void AdNetworkAdmob::HandleInitCompleteAction() {
    // Must come before the callback below, since HasReady, ShowBanner and ShowMREC refuse to work
    // until it is set.
    isInitialized = true;
    RequestRewardedAd();
    RequestInterstitial();
    if (AdsManager* manager = Manager(); manager && !manager->IsForFamily) RequestAppOpenAd();
    if (AdsManager::OnAdmobInitSuccess) AdsManager::OnAdmobInitSuccess();
}

void AdNetworkAdmob::HandleLoaded(Kind kind, AdId ad) {
    AdsManager* manager = Manager();
    switch (kind) {
        case Kind::Banner:
            // The banner was hidden while it was loading, so the view is dropped instead of
            // appearing late.
            if (!BannerStatus) DestroyBanner();
            break;
        case Kind::Mrec:
            if (!manager || !manager->MrecStatus) DestroyMREC();
            break;
        case Kind::Interstitial: interstitialAd = ad; break;
        case Kind::Rewarded: rewardedAd = ad; break;
        case Kind::AppOpen:
            LoadingAppOpen = false;
            // The id is stored before ShowAppOpen runs, which would otherwise find no ad and start
            // another load. ShowAppOpenOnLoad is cleared first, so one request for automatic
            // showing shows one ad.
            appOpenAd = ad;
            if (ShowAppOpenOnLoad) {
                ShowAppOpenOnLoad = false;
                ShowAppOpen();
            }
            break;
    }
}

void AdNetworkAdmob::HandleLoadFailed(Kind kind, AdId) {
    switch (kind) {
        // This also clears BannerStatus and the view, so the next ShowBanner starts a fresh
        // request.
        case Kind::Banner: DestroyBanner(); break;
        case Kind::Mrec:
            if (AdsManager* manager = Manager())
                manager->DestroyMREC();
            else
                DestroyMREC();
            break;
        // The previous ad stays in place; the next "has" query loads again.
        case Kind::Interstitial:
        case Kind::Rewarded: break;
        case Kind::AppOpen:
            LoadingAppOpen = false;
            DestroyAppOpen();
            break;
    }
}

const AdImpressionData& AdNetworkAdmob::ImpressionOf(Kind kind) const {
    switch (kind) {
        case Kind::Banner: return bannerImp;
        case Kind::Mrec: return mrecImp;
        case Kind::Interstitial: return interImp;
        case Kind::Rewarded: return rewardedImp;
        case Kind::AppOpen: break;
    }
    return appOpenImp;
}

void AdNetworkAdmob::HandleImpression(Kind kind) {
    AdsManager* manager = Manager();
    // InterstitialType tells a plain interstitial from one shown for a reward by whether a reward
    // callback is waiting, so it has to be read before HandleClosed hands that reward out.
    if (kind == Kind::Interstitial)
        AnalyticsManager::ReportPlacementEvent(AdNetwork::Admob, manager ? manager->InterstitialType() : AdFormat::Interstitial);
    else if (kind == Kind::Rewarded)
        AnalyticsManager::ReportPlacementEvent(AdNetwork::Admob, AdFormat::Rewarded);
}

void AdNetworkAdmob::HandleClosed(Kind kind, AdId) {
    AdsManager* manager = Manager();
    switch (kind) {
        case Kind::Interstitial:
            // An interstitial standing in for a rewarded ad pays on closing. For a plain one the
            // manager has already cleared the callback, and this does nothing.
            if (manager) manager->InvokeReward();
            RequestInterstitial();
            if (manager) manager->ShowBanner();
            break;
        case Kind::Rewarded:
            // No reward is given here; it comes through OnUserEarnedReward, so closing the ad
            // early pays nothing.
            RequestRewardedAd();
            if (manager) manager->ShowBanner();
            break;
        case Kind::AppOpen:
            DestroyAppOpen();
            RequestAppOpenAd();
            if (manager) manager->ResumeAllBanners();
            break;
        default: break;
    }
}

void AdNetworkAdmob::HandleFailedToShow(Kind kind, AdId) {
    if (kind == Kind::AppOpen) DestroyAppOpen();
}

void AdNetworkAdmob::OnMainThread(std::function<void(AdNetworkAdmob&)> action) {
    // The SDK's threads run while the main thread waits at the start of a frame, so the adapter
    // cannot go while this reference is taken.
    ThreadDispatcher::Enqueue([self = engine::Ref<AdNetworkAdmob>(this), action = std::move(action)] {
        // An event whose adapter has gone by the time the queue runs is dropped.
        if (AdNetworkAdmob* adapter = self.get()) action(*adapter);
    });
}

void AdNetworkAdmob::OnInitialized() {
    OnMainThread([](AdNetworkAdmob& a) { a.HandleInitCompleteAction(); });
}
void AdNetworkAdmob::OnLoaded(Kind kind, AdId ad) {
    OnMainThread([kind, ad](AdNetworkAdmob& a) { a.HandleLoaded(kind, ad); });
}
void AdNetworkAdmob::OnLoadFailed(Kind kind, AdId ad, const platform::AdmobSdk::Error&) {
    OnMainThread([kind, ad](AdNetworkAdmob& a) { a.HandleLoadFailed(kind, ad); });
}
// The revenue was earned whether or not the adapter is still there when the report is made.
void AdNetworkAdmob::OnPaid(Kind kind, AdId, const platform::AdValue& value) {
    // The value is copied, as the reference belongs to the SDK's call. The unit is looked up when
    // the task runs: from the live adapter, or else from the vector that the destructor filled and
    // this shared pointer keeps alive.
    ThreadDispatcher::Enqueue([self = engine::Ref<AdNetworkAdmob>(this), left = impressionsLeftBehind_, kind, value] {
        const AdNetworkAdmob* adapter = self.get();
        AnalyticsManager::ReportRevenue_Admob(&value, adapter ? adapter->ImpressionOf(kind) : (*left)[static_cast<size_t>(kind)]);
    });
}
void AdNetworkAdmob::OnImpression(Kind kind, AdId) {
    OnMainThread([kind](AdNetworkAdmob& a) { a.HandleImpression(kind); });
}
void AdNetworkAdmob::OnOpened(Kind kind, AdId) {
    // Only app-open ads are tracked as showing; the flag keeps ShowAppOpen from starting a second
    // one on top.
    if (kind == Kind::AppOpen) OnMainThread([](AdNetworkAdmob& a) { a.m_IsShowingAppOpenAd = true; });
}
void AdNetworkAdmob::OnClosed(Kind kind, AdId ad) {
    OnMainThread([kind, ad](AdNetworkAdmob& a) { a.HandleClosed(kind, ad); });
}
void AdNetworkAdmob::OnFailedToShow(Kind kind, AdId ad, const platform::AdmobSdk::Error&) {
    OnMainThread([kind, ad](AdNetworkAdmob& a) { a.HandleFailedToShow(kind, ad); });
}
void AdNetworkAdmob::OnUserEarnedReward(AdId) {
    // Goes to the manager and not through OnMainThread, so the player still gets the reward if the
    // adapter has been destroyed meanwhile.
    ThreadDispatcher::Enqueue([] {
        if (AdsManager* manager = AdsManager::Instance()) manager->InvokeReward();
    });
}
// Passed on without queuing, because the manager's method queues its own work.
void AdNetworkAdmob::OnAppStateChanged(platform::AdmobSdk::AppState state) { AdsManager::OnAppStateChanged(state); }
