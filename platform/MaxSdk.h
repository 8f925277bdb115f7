#pragma once
#include <string>
#include <vector>

#include "engine/base/Service.h"
#include "platform/MaxAdInfo.h"

namespace platform {

// AppLovin's ad SDK for AppLovin MAX as the game calls it: privacy flags, the SDK key and start,
// a banner per ad unit, and interstitial and rewarded ads loaded and shown by ad unit. Every event
// arrives on a thread of the SDK's own through the listener given to `Initialize`. On the desktop
// a stand-in answers (DesktopMaxSdk); tests may plug in their own.
class MaxSdk : public engine::Service<MaxSdk> {
public:
    enum class Kind { Banner, Interstitial, Rewarded };
    // The SDK's banner anchors.
    enum class BannerPosition { TopLeft, TopCenter, TopRight, Centered, CenterLeft, CenterRight, BottomLeft, BottomCenter, BottomRight };

    class Listener {
    public:
        virtual ~Listener() = default;
        virtual void OnSdkInitialized() = 0;
        virtual void OnLoaded(Kind kind, const std::string& adUnit) = 0;
        virtual void OnLoadFailed(Kind kind, const std::string& adUnit) = 0;
        virtual void OnRevenuePaid(Kind kind, const std::string& adUnit, const MaxAdInfo& info) = 0;
        virtual void OnHidden(Kind kind, const std::string& adUnit) = 0;
        virtual void OnRewardReceived(const std::string& adUnit) = 0;
    };

    virtual ~MaxSdk();
    virtual void SetTestDeviceAdvertisingIds(const std::vector<std::string>& ids) = 0;
    virtual void SetVerboseLogging(bool verbose) = 0;
    virtual void SetIsAgeRestrictedUser(bool restricted) = 0;
    virtual void SetHasUserConsent(bool consent) = 0;
    virtual void SetSdkKey(const std::string& key) = 0;
    // Starts the SDK; `listener` hears every later event (the caller keeps it alive). `nullptr`
    // stops the events.
    virtual void InitializeSdk(Listener* listener) = 0;

    virtual void CreateBanner(const std::string& adUnit, BannerPosition position) = 0;
    virtual void SetBannerWidth(const std::string& adUnit, int width) = 0;
    virtual void StartBannerAutoRefresh(const std::string& adUnit) = 0;
    virtual void ShowBanner(const std::string& adUnit) = 0;
    virtual void DestroyBanner(const std::string& adUnit) = 0;

    virtual void Load(Kind kind, const std::string& adUnit) = 0;
    virtual bool IsReady(Kind kind, const std::string& adUnit) = 0;
    virtual void Show(Kind kind, const std::string& adUnit) = 0;

    // What answers while nothing is plugged in (see engine::Service).
    static MaxSdk& StandIn();
};

}  // namespace platform
