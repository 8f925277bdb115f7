/*
 * Simulates the ad SDK with state kept under mutex_ and events sent through events_. CreateBanner
 * and Load both go through Answer, which logs the request and later reports a fill or a failure. A
 * filled full-screen ad becomes ready, Show uses it up and puts it in shown_, and CloseShown
 * clears that and posts the reward and the hidden event. Listener calls are made without mutex_
 * held, so a listener may call back into the SDK.
 */
#include "platform/DesktopMaxSdk.h"

#include "engine/base/ProcessReset.h"
#include "engine/time/Time.h"
#include "platform/AdEventLog.h"
#include "platform/Network.h"
#include "platform/StandInSettings.h"
#include "platform/TestAdOverlay.h"

namespace platform {
namespace {
// Built on first use, so the order in which static objects of different source files are
// initialised does not matter.
DesktopMaxSdk& Desktop() {
    static DesktopMaxSdk desktop;
    return desktop;
}

const engine::ProcessReset reset([] { Desktop().Reset(); });

MaxAdInfo TestAdInfo(const std::string& adUnit) {
    MaxAdInfo info;
    info.AdUnitIdentifier = adUnit;
    info.NetworkName = "AppLovin";
    info.Revenue = DesktopMaxSdk::kRevenue;
    info.WaterfallInfo = {"Default Waterfall", "Test"};
    return info;
}

TestAdScreen::Format FormatOf(MaxSdk::Kind kind) {
    using Format = TestAdScreen::Format;
    switch (kind) {
        case MaxSdk::Kind::Banner: return Format::Banner;
        case MaxSdk::Kind::Interstitial: return Format::Interstitial;
        case MaxSdk::Kind::Rewarded: return Format::Rewarded;
    }
    // Reached only by a value outside the enum, as the switch covers each named kind.
    return Format::Interstitial;
}

AdEventLog::Event Happened(const char* event, MaxSdk::Kind kind, const std::string& adUnit) {
    return AdEventLog::Of(event, "AppLovin MAX", TestAdScreen::Name(FormatOf(kind)), adUnit);
}

// Only a load request passes `personalized`; for the other events it stays empty, which is
// different from false.
void Note(const char* event, MaxSdk::Kind kind, const std::string& adUnit, std::optional<bool> personalized = {}) {
    AdEventLog::Event happened = Happened(event, kind, adUnit);
    happened.personalized = personalized;
    AdEventLog::Record(std::move(happened));
}

// Every shown ad pays the same small test revenue, in US dollars as MAX reports it.
void Pay(MaxSdk::Listener& listener, MaxSdk::Kind kind, const std::string& adUnit) {
    const MaxAdInfo paid = TestAdInfo(adUnit);
    AdEventLog::Event happened = Happened("paid", kind, adUnit);
    happened.value = paid.Revenue;
    happened.currency = "USD";
    AdEventLog::Record(std::move(happened));
    listener.OnRevenuePaid(kind, adUnit, paid);
}
}  // namespace

MaxSdk::~MaxSdk() = default;

MaxSdk& MaxSdk::StandIn() { return Desktop(); }

// Of the settings stored by these setters, only hasUserConsent is read again here, by Answer; the
// rest are just kept for settings().
void DesktopMaxSdk::SetTestDeviceAdvertisingIds(const std::vector<std::string>& ids) {
    std::lock_guard lock(mutex_);
    settings_.testDeviceIds = ids;
}
void DesktopMaxSdk::SetVerboseLogging(bool verbose) {
    std::lock_guard lock(mutex_);
    settings_.verbose = verbose;
}
void DesktopMaxSdk::SetIsAgeRestrictedUser(bool restricted) {
    std::lock_guard lock(mutex_);
    settings_.ageRestricted = restricted;
}
void DesktopMaxSdk::SetHasUserConsent(bool consent) {
    std::lock_guard lock(mutex_);
    settings_.hasUserConsent = consent;
}
void DesktopMaxSdk::SetSdkKey(const std::string& key) {
    std::lock_guard lock(mutex_);
    settings_.sdkKey = key;
}

void DesktopMaxSdk::InitializeSdk(Listener* listener) {
    // Set before the start event is posted, because the listener is looked up when an event falls
    // due. A null listener ends here: it stops delivery and no start is announced.
    events_.SetListener(listener);
    if (!listener) return;
    TestAdOverlay::Watch(*this);
    events_.Post(kInitFrames, [](Listener& l) { l.OnSdkInitialized(); });
}

void DesktopMaxSdk::CreateBanner(const std::string& adUnit, BannerPosition position) {
    {
        std::lock_guard lock(mutex_);
        // The entry must exist before Answer is called, since the fill looks it up. Creating a
        // unit again replaces its entry, which clears the width and both flags.
        banners_[adUnit] = Banner{position, std::nullopt, false, false};
    }
    Answer(Kind::Banner, adUnit, [this, adUnit] {
        std::lock_guard lock(mutex_);
        const auto found = banners_.find(adUnit);
        // A banner destroyed while its load was pending gives false, and the listener then hears
        // neither a load nor a failure.
        if (found == banners_.end()) return false;
        found->second.loaded = true;
        return true;
    });
}

void DesktopMaxSdk::SetBannerWidth(const std::string& adUnit, int width) {
    std::lock_guard lock(mutex_);
    if (auto found = banners_.find(adUnit); found != banners_.end()) found->second.width = width;
}

void DesktopMaxSdk::StartBannerAutoRefresh(const std::string&) {}
// May come before the load is answered: `shown` and `loaded` are independent, and OnScreen lists a
// banner only when both are set.
void DesktopMaxSdk::ShowBanner(const std::string& adUnit) {
    std::lock_guard lock(mutex_);
    if (auto found = banners_.find(adUnit); found != banners_.end()) found->second.shown = true;
}

void DesktopMaxSdk::DestroyBanner(const std::string& adUnit) {
    std::lock_guard lock(mutex_);
    banners_.erase(adUnit);
}

void DesktopMaxSdk::Load(Kind kind, const std::string& adUnit) {
    Answer(kind, adUnit, [this, kind, adUnit] {
        std::lock_guard lock(mutex_);
        // Keyed by kind and unit together, so one unit id used for two kinds has two separate
        // entries.
        ready_[{kind, adUnit}] = true;
        return true;
    });
}

bool DesktopMaxSdk::IsReady(Kind kind, const std::string& adUnit) {
    std::lock_guard lock(mutex_);
    const auto found = ready_.find({kind, adUnit});
    // While a full-screen ad is up, nothing counts as ready, even an ad that has loaded.
    return found != ready_.end() && found->second && !shown_;
}

void DesktopMaxSdk::Show(Kind kind, const std::string& adUnit) {
    {
        std::lock_guard lock(mutex_);
        auto found = ready_.find({kind, adUnit});
        // Does nothing, and sends no event, if the ad is not loaded or another full-screen ad is
        // up.
        if (found == ready_.end() || !found->second || shown_) return;
        // A load is good for one showing; the next needs another Load.
        found->second = false;
        shown_ = std::pair{kind, adUnit};
    }
    Note("show", kind, adUnit);
    events_.Post(0, [kind, adUnit](Listener& l) { Pay(l, kind, adUnit); });
}

void DesktopMaxSdk::CloseShown(bool watchedToEnd) {
    std::pair<Kind, std::string> shown;
    {
        std::lock_guard lock(mutex_);
        // A second close finds nothing shown and returns, so a reward or hidden event is not sent
        // twice for one showing.
        if (!shown_) return;
        shown = *shown_;
        shown_.reset();
    }
    // Named copies rather than a structured binding, which clang 14 cannot capture.
    const Kind kind = shown.first;
    const std::string adUnit = shown.second;
    if (kind == Kind::Rewarded && watchedToEnd) Note("reward", kind, adUnit);
    Note("close", kind, adUnit);
    // The reward is posted ahead of the hidden event, and only for a rewarded ad watched to the
    // end.
    if (kind == Kind::Rewarded && watchedToEnd) events_.Post(0, [adUnit](Listener& l) { l.OnRewardReceived(adUnit); });
    events_.Post(0, [kind, adUnit](Listener& l) { l.OnHidden(kind, adUnit); });
}

std::optional<MaxSdk::Kind> DesktopMaxSdk::ShownKind() const {
    std::lock_guard lock(mutex_);
    if (!shown_) return std::nullopt;
    return shown_->first;
}

std::vector<TestAdScreen::Shown> DesktopMaxSdk::OnScreen() const {
    // The SDK's anchors, in the order of BannerPosition.
    static constexpr int kColumn[] = {-1, 0, 1, 0, -1, 1, -1, 0, 1}, kRow[] = {1, 1, 1, 0, 0, 0, -1, -1, -1};
    std::lock_guard lock(mutex_);
    std::vector<Shown> shown;
    for (const auto& [adUnit, banner] : banners_) {
        if (!banner.loaded || !banner.shown) continue;
        const auto anchor = static_cast<size_t>(banner.position);
        // A width that was never set compares unequal to 320, so the last field is true only after
        // SetBannerWidth gave exactly 320.
        shown.push_back({Format::Banner, "AppLovin MAX", kColumn[anchor], kRow[anchor], banner.width == 320});
    }
    if (shown_) shown.push_back({FormatOf(shown_->first), "AppLovin MAX"});
    return shown;
}

DesktopMaxSdk::Settings DesktopMaxSdk::settings() const {
    std::lock_guard lock(mutex_);
    return settings_;
}

std::optional<DesktopMaxSdk::Banner> DesktopMaxSdk::banner(const std::string& adUnit) const {
    std::lock_guard lock(mutex_);
    const auto found = banners_.find(adUnit);
    if (found == banners_.end()) return std::nullopt;
    return found->second;
}

std::vector<DesktopMaxSdk::LoadRecord> DesktopMaxSdk::Loads() const {
    std::lock_guard lock(mutex_);
    return loads_;
}

void DesktopMaxSdk::Reset() {
    std::lock_guard lock(mutex_);
    settings_ = {};
    banners_.clear();
    ready_.clear();
    loads_.clear();
    shown_.reset();
    // Loads still pending are dropped if no listener is set when they fall due. Their onFill is
    // skipped too, so they mark nothing as ready.
    events_.SetListener(nullptr);
}

void DesktopMaxSdk::Answer(Kind kind, const std::string& adUnit, std::function<bool()> onFill) {
    bool consented;
    {
        std::lock_guard lock(mutex_);
        // Consent is taken at the request: if it is false now and turns true before the answer,
        // the load record still says false.
        consented = settings_.hasUserConsent;
        loads_.push_back({kind, adUnit, consented, engine::Time::frameCount()});
    }
    Note("request", kind, adUnit, consented);
    // Whether ads fill is also fixed at the request, while the network is checked only when the
    // answer falls due.
    events_.Post(kLoadFrames, [kind, adUnit, onFill = std::move(onFill), fills = StandInSettings::AdLoadFills()](Listener& l) {
        // A load answered while the phone is offline fails, as the SDK's own do.
        if (!fills || !Network::IsReachable()) return l.OnLoadFailed(kind, adUnit);
        // Runs before OnLoaded so that a listener calling IsReady from there already sees the ad.
        if (!onFill()) return;
        l.OnLoaded(kind, adUnit);
        // Banners pay as soon as they load, whether or not they are shown; full-screen ads pay in
        // Show.
        if (kind == Kind::Banner) Pay(l, kind, adUnit);
    });
}

}  // namespace platform
