/*
 * Plays an ad SDK on the desktop by turning loads, shows, payments and closes into listener
 * events, posted with a delay in frames. A full-screen ad passes through LoadFullScreen, Show and
 * CloseShown, and shown_ holds its id from Show until the close. A view is created, then loaded,
 * and counts as visible from then on. The ads, the request records and shown_ are shared between
 * the callers and the event thread, so they are touched under mutex_, which is released before a
 * listener is called.
 */
#include "platform/DesktopAdmobSdk.h"

#include "engine/base/ProcessReset.h"
#include "engine/time/Time.h"
#include "platform/AdEventLog.h"
#include "platform/Network.h"
#include "platform/StandInSettings.h"
#include "platform/TestAdOverlay.h"

namespace platform {
namespace {
// StandIn and the reset hook share this instance, so a reset clears the very object the game has
// been using.
DesktopAdmobSdk& Desktop() {
    static DesktopAdmobSdk desktop;
    return desktop;
}

const engine::ProcessReset reset([] { Desktop().Reset(); });

bool IsView(AdmobSdk::Kind kind) { return kind == AdmobSdk::Kind::Banner || kind == AdmobSdk::Kind::Mrec; }

TestAdScreen::Format FormatOf(AdmobSdk::Kind kind) {
    using Format = TestAdScreen::Format;
    switch (kind) {
        case AdmobSdk::Kind::Banner: return Format::Banner;
        case AdmobSdk::Kind::Mrec: return Format::Mrec;
        case AdmobSdk::Kind::Interstitial: return Format::Interstitial;
        case AdmobSdk::Kind::Rewarded: return Format::Rewarded;
        case AdmobSdk::Kind::AppOpen: return Format::AppOpen;
    }
    // A kind not named above is treated as an interstitial.
    return Format::Interstitial;
}

AdEventLog::Event Happened(const char* event, AdmobSdk::Kind kind, const std::string& adUnit) {
    return AdEventLog::Of(event, "AdMob", TestAdScreen::Name(FormatOf(kind)), adUnit);
}

// The personalized flag stays empty except for requests, the one event whose caller passes it.
void Note(const char* event, AdmobSdk::Kind kind, const std::string& adUnit, std::optional<bool> personalized = {}) {
    AdEventLog::Event happened = Happened(event, kind, adUnit);
    happened.personalized = personalized;
    AdEventLog::Record(std::move(happened));
}

// Every shown ad pays the same small test value.
void Pay(AdmobSdk::Listener& listener, AdmobSdk::Kind kind, AdmobSdk::AdId ad, const std::string& adUnit) {
    // The listener gets the value in micros, the log in whole currency units: 1500 micros are
    // logged as 0.0015 USD.
    const AdValue paid{DesktopAdmobSdk::kPaidMicros, AdValue::PrecisionType::Precise, "USD"};
    AdEventLog::Event happened = Happened("paid", kind, adUnit);
    happened.value = static_cast<double>(paid.Value) / 1e6;
    happened.currency = paid.CurrencyCode;
    AdEventLog::Record(std::move(happened));
    listener.OnPaid(kind, ad, paid);
}
}  // namespace

AdmobSdk::~AdmobSdk() = default;

AdmobSdk& AdmobSdk::StandIn() { return Desktop(); }

void DesktopAdmobSdk::Initialize(Listener* listener) {
    events_.SetListener(listener);
    TestAdOverlay::Watch(*this);
    events_.Post(kInitFrames, [](Listener& l) { l.OnInitialized(); });
}

void DesktopAdmobSdk::RemoveListener(Listener* listener) { events_.RemoveListener(listener); }

// Only registers the view; no event is sent until LoadView. The position and width are kept for
// OnScreen, the height is not used.
AdmobSdk::AdId DesktopAdmobSdk::CreateView(Kind kind, const std::string& adUnit, int width, int, int position) {
    std::lock_guard lock(mutex_);
    const AdId id = nextId_++;
    ads_[id] = {kind, adUnit, false, position, width};
    return id;
}

void DesktopAdmobSdk::LoadView(AdId view, const Request& request) { Answer(view, request); }

// Nothing to do: OnScreen already lists a view once it has loaded.
void DesktopAdmobSdk::ShowView(AdId) {}

AdmobSdk::AdId DesktopAdmobSdk::LoadFullScreen(Kind kind, const std::string& adUnit, const Request& request) {
    AdId id;
    {
        // This scope ends before Answer is called, because Answer locks the same mutex, and
        // std::mutex must not be locked twice by one thread.
        std::lock_guard lock(mutex_);
        id = nextId_++;
        ads_[id] = {kind, adUnit};
    }
    Answer(id, request);
    return id;
}

void DesktopAdmobSdk::Answer(AdId ad, const Request& request) {
    Kind kind;
    std::string adUnit;
    {
        std::lock_guard lock(mutex_);
        const auto found = ads_.find(ad);
        // An ad that is unknown or already destroyed leaves no request record and gets no answer.
        if (found == ads_.end()) return;
        kind = found->second.kind;
        adUnit = found->second.adUnit;
        requests_.push_back({kind, adUnit, request, engine::Time::frameCount()});
    }
    const auto npa = request.extras.find("npa");
    // The request counts as personalized unless "npa" is exactly "1": a missing key or "0" gives
    // true.
    Note("request", kind, adUnit, npa == request.extras.end() || npa->second != "1");
    // Whether the load fills is settled now, at the request, while the network is looked at only
    // when the answer is due. If both go against the load, the network error is the one reported.
    PostFor(ad, kLoadFrames, [this, kind, ad, adUnit, fills = StandInSettings::AdLoadFills()](Listener& l) {
        // A load answered while the phone is offline fails, as the SDK's own do.
        if (!Network::IsReachable()) return l.OnLoadFailed(kind, ad, {2, "Network error."});
        if (!fills) return l.OnLoadFailed(kind, ad, {3, "No fill."});
        {
            // Locked afresh because PostFor has released its own lock by now, and the ad may have
            // been destroyed in between. The lock ends before OnLoaded, so a listener can call
            // CanShow or Show from there.
            std::lock_guard lock(mutex_);
            if (auto found = ads_.find(ad); found != ads_.end()) found->second.loaded = true;
        }
        l.OnLoaded(kind, ad);
        // A view is on screen as soon as it has loaded, and pays for that impression.
        if (IsView(kind)) Pay(l, kind, ad, adUnit);
    });
}

bool DesktopAdmobSdk::CanShow(AdId ad) {
    std::lock_guard lock(mutex_);
    const auto found = ads_.find(ad);
    return found != ads_.end() && found->second.loaded && !shown_;
}

void DesktopAdmobSdk::Show(AdId ad) {
    Kind kind;
    std::string adUnit;
    {
        std::lock_guard lock(mutex_);
        const auto found = ads_.find(ad);
        if (found == ads_.end()) return;
        kind = found->second.kind;
        // Fails when the ad has not loaded, was shown before, or another full-screen ad is up.
        // PostFor can be called with the mutex held, since it only queues; the lock it needs is
        // taken when the event runs.
        if (!found->second.loaded || shown_) {
            PostFor(ad, 0, [kind, ad](Listener& l) { l.OnFailedToShow(kind, ad, {1, "The ad is not ready."}); });
            return;
        }
        // An ad is shown once.
        found->second.loaded = false;
        // Set at once, ahead of OnOpened, so a second Show in the meantime is already refused.
        shown_ = ad;
        adUnit = found->second.adUnit;
    }
    Note("show", kind, adUnit);
    PostFor(ad, 0, [kind, ad, adUnit](Listener& l) {
        l.OnOpened(kind, ad);
        l.OnImpression(kind, ad);
        Pay(l, kind, ad, adUnit);
    });
}

void DesktopAdmobSdk::Destroy(AdId ad) {
    std::lock_guard lock(mutex_);
    ads_.erase(ad);
}

void DesktopAdmobSdk::CloseShown(bool watchedToEnd) {
    AdId ad;
    Kind kind;
    std::string adUnit;
    {
        std::lock_guard lock(mutex_);
        if (!shown_) return;
        ad = *shown_;
        // Cleared before the lookup, so the next ad can be shown even if this one has been
        // destroyed; in that case no close event is sent.
        shown_.reset();
        const auto found = ads_.find(ad);
        if (found == ads_.end()) return;
        kind = found->second.kind;
        adUnit = found->second.adUnit;
    }
    if (kind == Kind::Rewarded && watchedToEnd) Note("reward", kind, adUnit);
    Note("close", kind, adUnit);
    // The reward is posted ahead of the close. Both go to events_ directly and not through
    // PostFor, so they still arrive if the ad is destroyed right after closing.
    if (kind == Kind::Rewarded && watchedToEnd) events_.Post(0, [ad](Listener& l) { l.OnUserEarnedReward(ad); });
    events_.Post(0, [kind, ad](Listener& l) { l.OnClosed(kind, ad); });
}

std::optional<AdmobSdk::Kind> DesktopAdmobSdk::ShownKind() const {
    std::lock_guard lock(mutex_);
    if (!shown_) return std::nullopt;
    const auto found = ads_.find(*shown_);
    if (found == ads_.end()) return std::nullopt;
    return found->second.kind;
}

std::vector<AdmobSdk::Kind> DesktopAdmobSdk::VisibleViews() const {
    std::lock_guard lock(mutex_);
    std::vector<Kind> views;
    for (const auto& [id, ad] : ads_)
        if (IsView(ad.kind) && ad.loaded) views.push_back(ad.kind);
    return views;
}

std::vector<TestAdScreen::Shown> DesktopAdmobSdk::OnScreen() const {
    // The SDK's anchors: top, bottom, top-left, top-right, bottom-left, bottom-right, centre.
    static constexpr int kColumn[] = {0, 0, -1, 1, -1, 1, 0}, kRow[] = {1, -1, 1, 1, -1, -1, 0};
    std::lock_guard lock(mutex_);
    std::vector<Shown> shown;
    for (const auto& [id, ad] : ads_) {
        if (!IsView(ad.kind) || !ad.loaded) continue;
        // A position outside 0 to 6 falls back to 1, the bottom. Position 3 gives column 1 and row
        // 1, the top right; position 9 gives column 0 and row -1.
        const size_t anchor = ad.position >= 0 && ad.position <= 6 ? static_cast<size_t>(ad.position) : 1;
        shown.push_back({FormatOf(ad.kind), "AdMob", kColumn[anchor], kRow[anchor], ad.width == 320});
    }
    // The full-screen ad comes after the views in the list.
    if (shown_)
        if (const auto found = ads_.find(*shown_); found != ads_.end()) shown.push_back({FormatOf(found->second.kind), "AdMob"});
    return shown;
}

std::vector<DesktopAdmobSdk::RequestRecord> DesktopAdmobSdk::Requests() const {
    std::lock_guard lock(mutex_);
    // Hands out a copy made under the lock, so the caller can read it while new requests come in.
    return requests_;
}

void DesktopAdmobSdk::NotifyAppState(AppState state) {
    // Belongs to no ad, so it skips the check that PostFor makes.
    events_.Post(0, [state](Listener& l) { l.OnAppStateChanged(state); });
}

void DesktopAdmobSdk::Reset() {
    std::lock_guard lock(mutex_);
    // nextId_ is not set back: ids stay unique across resets, and a late event for an old ad finds
    // no entry instead of hitting a new ad.
    ads_.clear();
    requests_.clear();
    shown_.reset();
    events_.SetListener(nullptr);
}

// The ad is looked up when the event is due, not when it is posted, so destroying an ad silences
// its pending events. The lock is released before the event runs, as the load answer locks the
// mutex itself.
void DesktopAdmobSdk::PostFor(AdId ad, int frames, std::function<void(Listener&)> event) {
    events_.Post(frames, [this, ad, event = std::move(event)](Listener& l) {
        {
            std::lock_guard lock(mutex_);
            if (!ads_.contains(ad)) return;
        }
        event(l);
    });
}

}  // namespace platform
