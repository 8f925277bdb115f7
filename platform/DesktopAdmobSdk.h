#pragma once
#include <map>
#include <mutex>
#include <optional>
#include <vector>

#include "platform/AdmobSdk.h"
#include "platform/ListenerThread.h"
#include "platform/TestAdScreen.h"

namespace platform {

// Google's ad SDK on the desktop: test ads only. It starts a few frames after `Initialize`, and a
// load answers on its own thread some frames later, with an ad or with "no fill" as the stand-in
// settings' ads section decides, or with a network error when the network is unreachable as the
// answer comes. A shown full-screen ad stays on screen until the player closes it
// (`CloseShown`); a rewarded one grants its reward only when watched to the end. Every shown ad
// pays a small test value in US dollars. Each request is kept, with its extras, for whoever wants
// to know what the game asked for. What is on screen is drawn by the test-ad overlay.
class DesktopAdmobSdk : public AdmobSdk, public TestAdScreen {
public:
    static constexpr int kInitFrames = 20;
    static constexpr int kLoadFrames = 30;
    // Micro-dollars paid per shown ad.
    static constexpr int64_t kPaidMicros = 1500;

    struct RequestRecord {
        Kind kind;
        std::string adUnit;
        Request request;
        long frame = 0;
    };

    void Initialize(Listener* listener) override;
    void RemoveListener(Listener* listener) override;
    AdId CreateView(Kind kind, const std::string& adUnit, int width, int height, int position) override;
    void LoadView(AdId view, const Request& request) override;
    void ShowView(AdId view) override;
    AdId LoadFullScreen(Kind kind, const std::string& adUnit, const Request& request) override;
    bool CanShow(AdId ad) override;
    void Show(AdId ad) override;
    void Destroy(AdId ad) override;

    // The player closes the full-screen ad on screen; a rewarded one watched to the end rewards first.
    void CloseShown(bool watchedToEnd) override;
    std::vector<Shown> OnScreen() const override;
    // The full-screen ad on screen and its kind.
    std::optional<Kind> ShownKind() const;
    // The views (banner and rectangle) now on screen: loaded and not destroyed.
    std::vector<Kind> VisibleViews() const;
    std::vector<RequestRecord> Requests() const;
    // The phone tells of the app leaving the screen or coming back.
    void NotifyAppState(AppState state);

    // Forgets every ad, request and listener, as a fresh process has it.
    void Reset();

private:
    struct Ad {
        Kind kind;
        std::string adUnit;
        bool loaded = false;
        // A view's anchor code and width (kFullWidth or units).
        int position = 1;
        int width = kFullWidth;
    };

    void Answer(AdId ad, const Request& request);
    // Runs `event` on the SDK's thread later, if the ad still exists then.
    void PostFor(AdId ad, int frames, std::function<void(Listener&)> event);

    mutable std::mutex mutex_;
    std::map<AdId, Ad> ads_;
    std::vector<RequestRecord> requests_;
    std::optional<AdId> shown_;
    AdId nextId_ = 1;
    ListenerThread<Listener> events_{"AdMob"};
};

}  // namespace platform
