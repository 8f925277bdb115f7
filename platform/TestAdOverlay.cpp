#include "platform/TestAdOverlay.h"

#include <algorithm>
#include <cmath>

#include "engine/Engine.h"
#include "engine/base/ProcessReset.h"
#include "engine/core/GameObject.h"
#include "engine/time/Time.h"
#include "engine/ui/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Input.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIEventSystem.h"
#include "platform/OverlayParts.h"

namespace platform {
namespace {
using Format = TestAdScreen::Format;

// Positions count from the centre, so the edges lie at 540 and 960 either way.
constexpr engine::Vec2 kCanvas{1080, 1920};
constexpr engine::Color kAdYellow{1.0f, 0.84f, 0.25f, 1};
constexpr engine::Color kAdBlue{0.2f, 0.45f, 0.85f, 1};
constexpr engine::Color kInk{0.1f, 0.1f, 0.1f, 1};
constexpr engine::Color kWhite{1, 1, 1, 1};
constexpr engine::Color kBadge{0.85f, 0.1f, 0.1f, 1};
constexpr engine::Color kBackdrop{0.12f, 0.14f, 0.2f, 1};
constexpr engine::Color kButton{0.18f, 0.62f, 0.35f, 1};

// Plain pointers, not owned: a screen must live as long as it is listed here.
std::vector<TestAdScreen*>& Watched() {
    static std::vector<TestAdScreen*> screens;
    return screens;
}
// The stand-ins start again with each engine, and watch again then.
const engine::ProcessReset reset([] { Watched().clear(); });

// The "TEST AD" mark every ad carries, at `at` of its parent.
void Badge(engine::GameObject& parent, engine::Vec2 at, float scale) {
    auto& badge = OverlayParts::Box(parent, "Badge", {220 * scale, 70 * scale}, at, "", kBadge, false);
    OverlayParts::Label(badge.gameObject(), "Text", "TEST AD", {210 * scale, 64 * scale}, {0, 0},
                        static_cast<int>(40 * scale), kWhite);
}

engine::UIEventSystem* GameEventSystem() {
    return engine::Engine::HasCurrent() ? engine::Engine::Current().GetSystem<engine::UIEventSystem>() : nullptr;
}
}  // namespace

void TestAdOverlay::Watch(TestAdScreen& screen) {
    auto& watched = Watched();
    if (std::find(watched.begin(), watched.end(), &screen) == watched.end()) watched.push_back(&screen);
    // The screen is listed even without an engine; the overlay object needs one, and the search by
    // name keeps it single.
    if (!engine::Engine::HasCurrent() || engine::GameObject::Find(kObjectName)) return;
    auto& root = engine::GameObject::Create(kObjectName);
    root.AddComponent<engine::Canvas>();
    root.AddComponent<TestAdOverlay>();
    // Kept across scene changes, since the watched screens belong to no scene.
    engine::GameObject::DontDestroyOnLoad(&root);
}

std::vector<TestAdOverlay::Item> TestAdOverlay::Collect() {
    std::vector<Item> items;
    for (TestAdScreen* screen : Watched())
        for (const auto& shown : screen->OnScreen()) items.emplace_back(screen, shown);
    // Full-screen ads last, over the banners.
    std::stable_partition(items.begin(), items.end(),
                          [](const Item& item) { return !TestAdScreen::IsFullScreen(item.second.format); });
    return items;
}

void TestAdOverlay::Update() {
    const std::vector<Item> items = Collect();
    if (items != drawn_) Rebuild(items);
    if (fullScreenOf_) {
        // Comes before the pointer, so that a button shown or hidden by the countdown this frame
        // is tested as it now stands.
        UpdateFullScreen();
        HandlePointer();
    }
}

// Otherwise the game's input would stay off with no overlay left to restore it.
void TestAdOverlay::OnDestroy() { SetGameInput(true); }

void TestAdOverlay::Rebuild(const std::vector<Item>& items) {
    for (size_t i = 0; i < gameObject().childCount(); ++i) {
        engine::GameObject* child = gameObject().GetChild(i);
        child->SetActive(false);
        engine::GameObject::Destroy(child);
    }
    const bool hadFullScreen = fullScreenOf_ != nullptr;
    fullScreenOf_ = nullptr;
    // It may point at a graphic of the views just destroyed.
    pressed_ = nullptr;
    for (const auto& [screen, shown] : items) {
        if (!TestAdScreen::IsFullScreen(shown.format)) {
            AddView(shown);
            continue;
        }
        AddFullScreen(shown);
        fullScreenOf_ = screen;
        // The countdown goes on when only other ads changed: a banner arriving 3 s into a rewarded
        // ad does not restart it. Close clears fullScreenOf_, so an ad drawn after it starts
        // afresh even in the same format.
        if (!hadFullScreen || fullScreenFormat_ != shown.format) shownAt_ = engine::Time::unscaledTime();
        fullScreenFormat_ = shown.format;
    }
    SetGameInput(fullScreenOf_ == nullptr);
    drawn_ = items;
}

void TestAdOverlay::AddView(const TestAdScreen::Shown& shown) {
    const bool banner = shown.format == Format::Banner;
    const engine::Vec2 size = banner ? engine::Vec2{shown.halfWidth ? 320 * kDp : kCanvas.x, 50 * kDp}
                                     : engine::Vec2{300 * kDp, 250 * kDp};
    // Column and row move the view from the centre towards an edge: with column 1, centre plus
    // half the width is exactly 540. A full-width banner has no room to move and stays at 0.
    const engine::Vec2 at{static_cast<float>(shown.column) * (kCanvas.x - size.x) / 2,
                          static_cast<float>(shown.row) * (kCanvas.y - size.y) / 2};
    // Presses go through to the game: a phone would open the advertiser's page instead.
    auto& view = OverlayParts::Box(gameObject(), banner ? "Banner" : "Medium Rectangle", size, at, "",
                                   banner ? kAdYellow : kAdBlue, false);
    const float scale = banner ? 0.8f : 1.0f;
    // The badge's half width is 110 times the scale, which leaves 20 times the scale to the left
    // edge.
    Badge(view.gameObject(), {-size.x / 2 + 130 * scale, size.y / 2 - 50 * scale}, scale);
    const std::string text = std::string(TestAdScreen::Name(shown.format)) + " - " + shown.network;
    OverlayParts::Label(view.gameObject(), "Label", text, {size.x - 40, banner ? size.y - 10 : 200},
                        {banner ? 100.0f : 0.0f, 0}, banner ? 36 : 50, banner ? kInk : kWhite);
}

void TestAdOverlay::AddFullScreen(const TestAdScreen::Shown& shown) {
    // Catches hits over the whole canvas. The child names below are how UpdateFullScreen and
    // ButtonUnderPointer find their parts.
    auto& screen = OverlayParts::Box(gameObject(), "Full Screen", kCanvas, {0, 0}, "", kBackdrop, true).gameObject();
    Badge(screen, {-380, 860}, 1.2f);
    OverlayParts::Label(screen, "Title", TestAdScreen::Name(shown.format), {900, 140}, {0, 420}, 80, kWhite);
    OverlayParts::Label(screen, "Network", "A test ad from " + shown.network, {900, 90}, {0, 300}, 44,
                        {0.8f, 0.85f, 0.95f, 1});
    auto& picture = OverlayParts::Box(screen, "Picture", {760, 560}, {0, -80}, "", kAdYellow, false).gameObject();
    OverlayParts::Label(picture, "Text", "Your ad here", {700, 200}, {0, 0}, 70, kInk);
    OverlayParts::Label(screen, "Countdown", "", {900, 100}, {0, -460}, 50, kWhite);
    const bool rewarded = shown.format == Format::Rewarded;
    if (rewarded) {
        OverlayParts::Box(screen, "Progress Track", {800, 40}, {0, -560}, "", {0.3f, 0.3f, 0.35f, 1}, false);
        // Starts empty at the track's left end, 400 left of centre; UpdateFullScreen widens it.
        OverlayParts::Box(screen, "Progress", {0, 40}, {-400, -560}, "", kAdYellow, false);
        auto& skip = OverlayParts::Box(screen, "Skip", {300, 110}, {-340, -800}, "", {0.35f, 0.35f, 0.4f, 1}, true);
        OverlayParts::Label(skip.gameObject(), "Text", "Skip: no reward", {290, 100}, {0, 0}, 34, kWhite);
    }
    // An app-open ad has no countdown: Continue closes it at any time, and it gets no Close
    // button.
    if (shown.format == Format::AppOpen) {
        auto& go = OverlayParts::Box(screen, "Continue", {700, 160}, {0, -700}, "", kButton, true);
        OverlayParts::Label(go.gameObject(), "Text", "Continue to the game", {680, 150}, {0, 0}, 52, kWhite);
        return;
    }
    auto& close = OverlayParts::Box(screen, "Close", {150, 150}, {430, 830}, "button_close", kWhite, true);
    // Hidden until UpdateFullScreen finds the countdown run out.
    close.gameObject().SetActive(false);
}

void TestAdOverlay::UpdateFullScreen() {
    if (fullScreenFormat_ == Format::AppOpen) return;
    engine::GameObject* screen = gameObject().FindChild("Full Screen");
    if (!screen) return;
    const bool rewarded = fullScreenFormat_ == Format::Rewarded;
    const float length = rewarded ? kRewardedSeconds : kInterstitialSeconds;
    const float left = std::max(0.0f, length - (engine::Time::unscaledTime() - shownAt_));
    // Rounded up, so 0.2 s left still reads 1 s and 0 never shows while time remains.
    const int seconds = static_cast<int>(std::ceil(left));
    if (auto* countdown = screen->FindChild("Countdown")) {
        std::string text;
        if (rewarded)
            text = left > 0 ? "Your reward in " + std::to_string(seconds) + " s" : "Reward earned!";
        else if (left > 0)
            text = "You can close this ad in " + std::to_string(seconds) + " s";
        countdown->GetComponent<engine::Text>()->text = text;
    }
    if (auto* progress = screen->FindChild("Progress")) {
        // The bar is placed by its centre: at half time it is 400 wide and centred at -200, so its
        // left end stays at -400.
        const float width = 800 * (1 - left / length);
        progress->GetComponent<engine::RectTransform>()->sizeDelta.x = width;
        progress->transform().SetLocalPosition({-400 + width / 2, -560, 0});
    }
    if (auto* skip = screen->FindChild("Skip")) skip->SetActive(left > 0);
    if (auto* close = screen->FindChild("Close")) close->SetActive(left <= 0);
}

// Closes the ad only when press and release land on the same button. A press on Skip that is let
// go after the countdown finds Skip hidden, so it closes nothing.
void TestAdOverlay::HandlePointer() {
    if (engine::Input::GetMouseButtonDown(0)) pressed_ = ButtonUnderPointer();
    if (!engine::Input::GetMouseButtonUp(0)) return;
    engine::Graphic* released = ButtonUnderPointer();
    // Cleared on every release, so an old press cannot pair with a later one.
    engine::Graphic* pressed = std::exchange(pressed_, nullptr);
    if (!released || released != pressed) return;
    const std::string& name = released->gameObject().name();
    // Closing a rewarded video once its countdown has run is watching it to the end.
    Close(name == "Close" && fullScreenFormat_ == Format::Rewarded);
}

engine::Graphic* TestAdOverlay::ButtonUnderPointer() const {
    const engine::Camera* camera = engine::Camera::main();
    engine::GameObject* screen = gameObject().FindChild("Full Screen");
    if (!camera || !screen) return nullptr;
    const engine::Vec2 world = camera->ScreenToWorldPoint(engine::Input::mousePosition()).xy();
    for (const char* name : {"Close", "Skip", "Continue"})
        if (engine::GameObject* button = screen->FindChild(name); button && button->activeInHierarchy())
            if (auto* image = button->GetComponent<engine::Image>(); image && image->CatchesHitAt(world)) return image;
    return nullptr;
}

void TestAdOverlay::Close(bool watchedToEnd) {
    // Cleared before the call, so a second Close does nothing.
    if (TestAdScreen* screen = std::exchange(fullScreenOf_, nullptr)) screen->CloseShown(watchedToEnd);
}

// Switches back on only what it switched off itself: an event system already disabled when the ad
// opens is left disabled afterwards.
void TestAdOverlay::SetGameInput(bool on) {
    engine::UIEventSystem* events = GameEventSystem();
    if (!events) return;
    if (!on && !gameInputTakenAway_ && events->enabled()) {
        events->SetEnabled(false);
        gameInputTakenAway_ = true;
    } else if (on && gameInputTakenAway_) {
        events->SetEnabled(true);
        gameInputTakenAway_ = false;
    }
}

}  // namespace platform
