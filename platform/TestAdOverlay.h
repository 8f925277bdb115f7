#pragma once
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "platform/TestAdScreen.h"

namespace engine {
class Graphic;
}

namespace platform {

// The ads of the desktop stand-ins as a player sees them, each clearly marked as a test ad: a
// banner strip, a medium rectangle, and full-screen ads over everything. An interstitial offers
// its close button once a countdown has run; a rewarded video counts down to its reward and can be
// closed early without one; an app-open ad can be left at once. While a full-screen ad is up the
// game hears no input at all, as on a phone, where the ad is a screen of its own; the overlay then
// reads the pointer itself for its buttons. Banners and rectangles let presses through to the game.
//
// Objects, for whoever plays by looking: "Test Ads/Banner", "Test Ads/Medium Rectangle",
// "Test Ads/Full Screen" with its buttons "Close" (shown when it may be pressed), "Skip" (a rewarded
// video closed early) and "Continue" (an app-open ad).
class TestAdOverlay : public engine::Component {
public:
    static constexpr const char* kObjectName = "Test Ads";
    static constexpr float kInterstitialSeconds = 5;
    static constexpr float kRewardedSeconds = 10;
    // Canvas units of one density-independent pixel of the phone's ad sizes.
    static constexpr float kDp = 2.5f;

    // From the main thread, when an ad stand-in starts: what `screen` shows is drawn from now on.
    static void Watch(TestAdScreen& screen);

    void Update() override;
    void OnDestroy() override;

private:
    using Item = std::pair<TestAdScreen*, TestAdScreen::Shown>;

    static std::vector<Item> Collect();
    void Rebuild(const std::vector<Item>& items);
    void AddView(const TestAdScreen::Shown& shown);
    void AddFullScreen(const TestAdScreen::Shown& shown);
    void UpdateFullScreen();
    void HandlePointer();
    void Close(bool watchedToEnd);
    void SetGameInput(bool on);
    // The named button of the full-screen ad under the pointer, if it is shown.
    engine::Graphic* ButtonUnderPointer() const;

    std::vector<Item> drawn_;
    TestAdScreen* fullScreenOf_ = nullptr;
    TestAdScreen::Format fullScreenFormat_ = TestAdScreen::Format::Interstitial;
    float shownAt_ = 0;
    bool gameInputTakenAway_ = false;
    engine::Graphic* pressed_ = nullptr;
};

}  // namespace platform
