#pragma once
#include <cstdint>
#include <map>
#include <string>

#include "engine/base/Service.h"
#include "platform/AdValue.h"

namespace platform {

// Google's ad SDK for AdMob as the game calls it: start it, create and load banner views, load and
// show full-screen ads (interstitial, rewarded, app-open), and hear of the app going to the
// background and coming back. Every event arrives on a thread of the SDK's own through the
// listener given to `Initialize`. Ads are named by the handle their creation or load returned.
// On the desktop a stand-in answers (DesktopAdmobSdk); tests may plug in their own.
class AdmobSdk : public engine::Service<AdmobSdk> {
public:
    using AdId = int64_t;
    enum class Kind { Banner, Mrec, Interstitial, Rewarded, AppOpen };
    enum class AppState { Foreground, Background };

    struct Request {
        // Network extras, such as "npa" ("1": non-personalized ads only).
        std::map<std::string, std::string> extras;
    };
    struct Error {
        int code = 0;
        std::string message;
    };
    // The width the SDK takes for "as wide as the screen".
    static constexpr int kFullWidth = -1;

    class Listener {
    public:
        virtual ~Listener() = default;
        virtual void OnInitialized() = 0;
        virtual void OnLoaded(Kind kind, AdId ad) = 0;
        virtual void OnLoadFailed(Kind kind, AdId ad, const Error& error) = 0;
        virtual void OnPaid(Kind kind, AdId ad, const AdValue& value) = 0;
        virtual void OnImpression(Kind kind, AdId ad) = 0;
        virtual void OnOpened(Kind kind, AdId ad) = 0;
        virtual void OnClosed(Kind kind, AdId ad) = 0;
        virtual void OnFailedToShow(Kind kind, AdId ad, const Error& error) = 0;
        virtual void OnUserEarnedReward(AdId ad) = 0;
        virtual void OnAppStateChanged(AppState state) = 0;
    };

    virtual ~AdmobSdk();
    // Starts the SDK; `listener` hears every later event (the caller keeps it alive).
    virtual void Initialize(Listener* listener) = 0;
    // No more events for `listener` (one going away).
    virtual void RemoveListener(Listener* listener) = 0;
    // A banner or medium-rectangle view, not loaded yet. `position` is the SDK's anchor code.
    virtual AdId CreateView(Kind kind, const std::string& adUnit, int width, int height, int position) = 0;
    virtual void LoadView(AdId view, const Request& request) = 0;
    virtual void ShowView(AdId view) = 0;
    // Loads a full-screen ad; OnLoaded or OnLoadFailed tells of the handle returned here.
    virtual AdId LoadFullScreen(Kind kind, const std::string& adUnit, const Request& request) = 0;
    virtual bool CanShow(AdId ad) = 0;
    virtual void Show(AdId ad) = 0;
    // Views and full-screen ads alike.
    virtual void Destroy(AdId ad) = 0;

    // What answers while nothing is plugged in (see engine::Service).
    static AdmobSdk& StandIn();
};

}  // namespace platform
