#pragma once
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/MaxSdk.h"
#include "platform/ListenerThread.h"
#include "platform/TestAdScreen.h"

namespace platform {

// AppLovin's MAX SDK on the desktop: test ads only. It starts a few frames after
// `InitializeSdk`; banners, interstitials and rewarded ads load on its own thread some frames
// after they are asked for, or fail with "no fill", as the stand-in settings' ads section decides,
// or because the network is unreachable when the answer comes.
// A shown full-screen ad stays until the player closes it (`CloseShown`); a rewarded one rewards
// only when watched to the end. What the game told it (privacy flags, key, test devices) and every
// load asked for are kept for whoever wants to know. What is on screen is drawn by the test-ad
// overlay.
class DesktopMaxSdk : public MaxSdk, public TestAdScreen {
public:
    static constexpr int kInitFrames = 20;
    static constexpr int kLoadFrames = 30;
    static constexpr double kRevenue = 0.0015;

    struct Settings {
        std::vector<std::string> testDeviceIds;
        bool verbose = false;
        bool ageRestricted = false;
        bool hasUserConsent = false;
        std::string sdkKey;
    };
    // A load asked for, with the consent the game had told the SDK of at that moment.
    struct LoadRecord {
        Kind kind;
        std::string adUnit;
        bool hasUserConsent = false;
        long frame = 0;
    };
    struct Banner {
        BannerPosition position = BannerPosition::BottomCenter;
        std::optional<int> width;
        bool loaded = false;
        bool shown = false;
    };

    void SetTestDeviceAdvertisingIds(const std::vector<std::string>& ids) override;
    void SetVerboseLogging(bool verbose) override;
    void SetIsAgeRestrictedUser(bool restricted) override;
    void SetHasUserConsent(bool consent) override;
    void SetSdkKey(const std::string& key) override;
    void InitializeSdk(Listener* listener) override;
    void CreateBanner(const std::string& adUnit, BannerPosition position) override;
    void SetBannerWidth(const std::string& adUnit, int width) override;
    void StartBannerAutoRefresh(const std::string& adUnit) override;
    void ShowBanner(const std::string& adUnit) override;
    void DestroyBanner(const std::string& adUnit) override;
    void Load(Kind kind, const std::string& adUnit) override;
    bool IsReady(Kind kind, const std::string& adUnit) override;
    void Show(Kind kind, const std::string& adUnit) override;

    void CloseShown(bool watchedToEnd) override;
    std::vector<Shown> OnScreen() const override;
    std::optional<Kind> ShownKind() const;
    Settings settings() const;
    std::optional<Banner> banner(const std::string& adUnit) const;
    // Every load asked for, in order (banners by their creation).
    std::vector<LoadRecord> Loads() const;

    void Reset();

private:
    // Answers a load with an ad or a failure some frames later; `onFill` runs first when it fills.
    void Answer(Kind kind, const std::string& adUnit, std::function<bool()> onFill);

    mutable std::mutex mutex_;
    Settings settings_;
    std::map<std::string, Banner> banners_;
    std::map<std::pair<Kind, std::string>, bool> ready_;
    std::vector<LoadRecord> loads_;
    std::optional<std::pair<Kind, std::string>> shown_;
    ListenerThread<Listener> events_{"AppLovin MAX"};
};

}  // namespace platform
