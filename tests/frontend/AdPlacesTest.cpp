/*
 * Loads the game's scenes at several screen shapes, shows the ads where the splash scene anchors
 * them, and lists the buttons an ad lies over. ShowAds() runs the desktop ad SDK through its start
 * and its loading, so that the ads stand on screen as objects. CoveredButtons() then compares
 * world rectangles of buttons and ads, and the tests expect its list to be empty. The order
 * matters: load the scene, bring up its buttons, show the ads, then look.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/base/Rect.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "game/frontend/SelectionController.h"
#include "platform/DesktopAdmobSdk.h"
#include "platform/TestAdOverlay.h"
#include "tests/frontend/FrontEndScene.h"

namespace {

using Kind = platform::AdmobSdk::Kind;

// Initialize() is given a listener, but the tests look at the ad objects on screen, so the
// callbacks are ignored.
class Unheard : public platform::AdmobSdk::Listener {
public:
    void OnInitialized() override {}
    void OnLoaded(Kind, platform::AdmobSdk::AdId) override {}
    void OnLoadFailed(Kind, platform::AdmobSdk::AdId, const platform::AdmobSdk::Error&) override {}
    void OnPaid(Kind, platform::AdmobSdk::AdId, const platform::AdValue&) override {}
    void OnImpression(Kind, platform::AdmobSdk::AdId) override {}
    void OnOpened(Kind, platform::AdmobSdk::AdId) override {}
    void OnClosed(Kind, platform::AdmobSdk::AdId) override {}
    void OnFailedToShow(Kind, platform::AdmobSdk::AdId, const platform::AdmobSdk::Error&) override {}
    void OnUserEarnedReward(platform::AdmobSdk::AdId) override {}
    void OnAppStateChanged(platform::AdmobSdk::AppState) override {}
};

struct Screen {
    const char* name;
    int width, height;
};

// The ads manager of the splash puts the banner and the medium rectangle on every later screen, over
// the game. Wherever it anchors them, the child must still see every button: the home button, the
// corner buttons, the seated patients, the grown-ups' question when it is open.
class AdPlacesTest : public testing_support::FrontEndScene, public ::testing::WithParamInterface<Screen> {
protected:
    void SetUp() override {
        FrontEndScene::SetUp();
        engine::Screen::SetSize(GetParam().width, GetParam().height);
    }

    // The anchor the splash's ads manager gives `field` ("BannerPos" or "MrecPos").
    int AnchorOf(const std::string& field) {
        // Read from the splash scene itself, so a changed anchor is tested without touching this
        // code. Only its top-level objects are searched.
        std::ifstream in(engine().ScenePath("Splash")->string());
        const auto splash = nlohmann::json::parse(in);
        for (const auto& object : splash["objects"])
            for (const auto& c : object.value("components", nlohmann::json::array()))
                if (c["type"] == "AdsManager") return c.at(field).get<int>();
        throw std::runtime_error("no ads manager on the splash");
    }
    // The banner, and the rectangle when `rectangle`, shown as the ads manager asks for them.
    void ShowAds(bool rectangle) {
        auto& sdk = static_cast<platform::DesktopAdmobSdk&>(platform::AdmobSdk::Current());
        sdk.Reset();  // the ads of the screen before
        sdk.Initialize(&unheard_);
        // Waits out the SDK's start before a view is created; the frames at the end do the same
        // for the loading.
        Frames(platform::DesktopAdmobSdk::kInitFrames + 2);
        sdk.LoadView(sdk.CreateView(Kind::Banner, "banner", platform::AdmobSdk::kFullWidth, 0, AnchorOf("BannerPos")),
                     {});
        if (rectangle) sdk.LoadView(sdk.CreateView(Kind::Mrec, "mrec", 300, 250, AnchorOf("MrecPos")), {});
        Frames(platform::DesktopAdmobSdk::kLoadFrames + 5);
    }
    static engine::Rect WorldRect(const engine::GameObject& object) {
        const auto corners = object.GetComponent<engine::RectTransform>()->GetWorldCorners();
        engine::Vec2 low = corners[0].xy(), high = corners[0].xy();
        // Takes the extremes of the corners, so a turned or mirrored rectangle yields its upright
        // bounding box: corners from (1, -1) to (3, 0) give x 1, y -1, width 2, height 1.
        for (const auto& corner : corners) {
            low = {std::min(low.x, corner.x), std::min(low.y, corner.y)};
            high = {std::max(high.x, corner.x), std::max(high.y, corner.y)};
        }
        return {low.x, low.y, high.x - low.x, high.y - low.y};
    }
    static bool Overlap(const engine::Rect& a, const engine::Rect& b) {
        // The comparisons are strict: a button starting at x = 2 is not covered by an ad that ends
        // at 2.
        return a.x < b.max().x && b.x < a.max().x && a.y < b.max().y && b.y < a.max().y;
    }
    // Every button on screen that an ad covers, as "button under ad".
    std::vector<std::string> CoveredButtons() {
        std::vector<const engine::GameObject*> ads;
        for (const char* part : {"Banner", "Medium Rectangle"})
            if (auto* ad = engine::GameObject::Find(platform::TestAdOverlay::kObjectName)->FindChild(part))
                if (ad->activeInHierarchy()) ads.push_back(ad);
        // Without this, a run with no ad on screen would find no covered button and pass.
        EXPECT_FALSE(ads.empty()) << "the ads are on screen";
        std::vector<std::string> covered;
        for (const engine::GameObject* object : engine().ActiveObjects()) {
            if (!object->activeInHierarchy() || !object->GetComponent<engine::Button>()) continue;
            for (const engine::GameObject* ad : ads)
                if (Overlap(WorldRect(*object), WorldRect(*ad))) covered.push_back(object->name() + " under " + ad->name());
        }
        return covered;
    }

    // Handed to the SDK by address, so it is a member and lives through the frames that follow.
    Unheard unheard_;
};

TEST_P(AdPlacesTest, TheWaitingRoomsRectangleAndBannerCoverNoButton) {
    Load("Selection");
    Frames(60);
    auto& selection = Component<SelectionController>("SelectionController");
    // Champion 0 goes to Chair1 and so on up to champion 4 on Chair5.
    for (int k = 0; k < 5; ++k) selection.SitChampion(k, At("Canvas/WaitingRoom/Chair" + std::to_string(k + 1)));
    ShowAds(true);
    EXPECT_EQ(CoveredButtons(), std::vector<std::string>{}) << "every patient seated";
    At("Canvas/ParentalGate/Panel").SetActive(true);
    EXPECT_EQ(CoveredButtons(), std::vector<std::string>{}) << "the grown-ups' question open";
}

TEST_P(AdPlacesTest, TheBannerCoversNoButtonOfTheMenuThePuzzleOrTheClinic) {
    for (const char* scene : {"MainScene", "ToolAssambly", "ClinicScene"}) {
        Load(scene);
        Frames(90);
        // Compared as a string, because two char pointers would be compared by address.
        if (scene == std::string("MainScene")) At("Canvas/ParentalGate/Panel").SetActive(true);
        ShowAds(false);
        EXPECT_EQ(CoveredButtons(), std::vector<std::string>{}) << scene;
    }
}

// Three shapes, 9:16, a landscape 16:9 and a narrower 9:20; both tests run on each.
INSTANTIATE_TEST_SUITE_P(Screens, AdPlacesTest,
                         ::testing::Values(Screen{"Phone", 540, 960}, Screen{"Wide", 1600, 900},
                                           Screen{"Tall", 720, 1600}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
