/*
 * Checks that a consent answer outlives the engine that collected it and can be changed later.
 * Launch builds a new engine on the same data folder, so only what was written there links two
 * launches; each test then steps frames until an awaited state shows up or a limit is reached. The
 * form is answered through its own buttons, and the results are read from the consent flags, the
 * scene's objects and the report files of the analytics services.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "engine/Engine.h"
#include "engine/base/Application.h"
#include "engine/base/Log.h"
#include "engine/base/Preferences.h"
#include "engine/core/GameObject.h"
#include "game/consent_analytics/ConsentManager.h"
#include "game/consent_analytics/ConsentPreferences.h"
#include "game/consent_analytics/SplashPopup.h"
#include "platform/Adjust.h"
#include "platform/ConsentFormOverlay.h"
#include "platform/GameAnalytics.h"
#include "platform/OverlayButton.h"
#include "platform/StandInSettings.h"
#include "tests/support/AnalyticsLines.h"
#include "tests/support/EngineTest.h"

namespace {

using testing_support::JsonLines;

// Two launches of the game on one data folder, with the desktop consent service, in the EEA.
class ConsentRestartTest : public ::testing::Test {
protected:
    void SetUp() override {
        dataDir_ = testing_support::ScratchFolder("ConsentRestartTest");
        // Clears what an interrupted run may have left, since a stored answer would keep the first
        // launch from being a first launch.
        std::filesystem::remove_all(dataDir_);
        std::filesystem::create_directories(dataDir_);
    }
    void TearDown() override {
        engine_.reset();
        std::filesystem::remove_all(dataDir_);
    }

    void Launch() {
        // Destroys the old engine before the new one is built. With the assignment below alone,
        // the new engine would be constructed while the old one still existed.
        engine_.reset();
        engine_ = std::make_unique<engine::Engine>();
        engine::Application::SetPersistentDataPath(dataDir_);
        // Comes after the path is set, so that the preferences are those of this test's folder,
        // including what the previous launch stored.
        engine::Preferences::Reload();
        engine::Log::SetEcho(false);
        platform::StandInSettings::Overrides inTheEea;
        inTheEea.region = platform::StandInSettings::Region::Eea;
        // The region has to be set before the scene loads, because the scene starts the consent
        // flow.
        platform::StandInSettings::Load(inTheEea);
        engine_->LoadSceneNow(std::string(DENTIST_SOURCE_DIR) + "/tests/scenarios/scenes/ConsentSplash.json");
    }
    // Frames until `holds`, at most `limit`; whether it came.
    bool FramesUntil(const std::function<bool()>& holds, int limit) {
        // The condition is tested before each step, so nothing is stepped if it already holds, and
        // once more after the last one. With a limit of 5, at most five frames are played.
        for (int i = 0; i < limit && !holds(); ++i) engine_->Step();
        return holds();
    }
    static engine::GameObject* Form() { return engine::GameObject::Find(platform::ConsentFormOverlay::kObjectName); }
    static void Press(const std::string& button) {
        engine::GameObject* form = Form();
        // A failed ASSERT only leaves Press, not the calling test, which then fails at its next
        // wait.
        ASSERT_NE(form, nullptr);
        engine::GameObject* found = form->FindChild("Panel/Choices/" + button);
        ASSERT_NE(found, nullptr) << button;
        found->GetComponent<platform::OverlayButton>()->onClick();
    }
    // Counts the customDimension02 reports in the file. The count runs across launches, so the
    // second launch waits for 2; waiting for 1 would succeed at once on the first launch's report.
    static bool LayerStarted(size_t launches) {
        size_t reports = 0;
        for (const auto& line : JsonLines(platform::GameAnalytics::ReportFile()))
            reports += line["report"] == "customDimension02";
        return reports >= launches;
    }
    static engine::GameObject& Named(const std::string& path) {
        engine::GameObject* found = engine::GameObject::Find("Canvas")->FindChild(path);
        EXPECT_NE(found, nullptr) << path;
        return *found;
    }

    std::unique_ptr<engine::Engine> engine_;
    std::filesystem::path dataDir_;
};

TEST_F(ConsentRestartTest, TheAnswerSurvivesARestartAndTheSettingsButtonAsksAgain) {
    Launch();
    ASSERT_TRUE(FramesUntil([] { return engine::GameObject::Find("Canvas")->FindChild("PolicyPanel")->activeSelf(); }, 5));
    EXPECT_FALSE(Named("PrivacySettings").activeSelf());
    Named("Splash").GetComponent<SplashPopup>()->Accept();
    ASSERT_TRUE(FramesUntil([] { return Form() != nullptr; }, 60));
    Press("Reject all");
    ASSERT_TRUE(FramesUntil([] { return LayerStarted(1); }, 600));
    EXPECT_FALSE(ConsentManager::isPersonalized.load());
    EXPECT_TRUE(ConsentManager::isEurArea.load());

    // The next launch: no policy panel, no form; the stored answer decides at once.
    Launch();
    // Checked before any frame is stepped, so it shows the flag's value at the moment of launch.
    EXPECT_FALSE(ConsentManager::isPersonalized.load()) << "nothing is personalized before the service answers";
    ASSERT_TRUE(FramesUntil([] { return LayerStarted(2); }, 600));
    EXPECT_FALSE(Named("PolicyPanel").activeSelf());
    EXPECT_EQ(Form(), nullptr);
    EXPECT_FALSE(ConsentManager::isPersonalized.load());
    EXPECT_TRUE(ConsentManager::isEurArea.load());
    EXPECT_TRUE(Named("PrivacySettings").activeSelf()) << "consent was obtained, so it can be changed";

    // A grown-up changes the answer through the settings button.
    Named("Splash").GetComponent<ConsentPreferences>()->OpenSettings();
    EXPECT_TRUE(Named("Loading").activeSelf());
    // Without this, the old refusal would still be stored while the form is open again.
    EXPECT_FALSE(engine::Preferences::HasKey("IABTCF_PurposeConsents")) << "the stored consent is forgotten first";
    ASSERT_TRUE(FramesUntil([] { return Form() != nullptr; }, 60));
    Press("Accept all");
    // The loading cover is the sign to wait for: it came up with OpenSettings and goes away once
    // the new answer has been dealt with.
    ASSERT_TRUE(FramesUntil([] { return !Named("Loading").activeSelf(); }, 60));
    EXPECT_TRUE(ConsentManager::isPersonalized.load());
    EXPECT_TRUE(Named("PrivacySettings").activeSelf());
    const auto adjust = JsonLines(platform::Adjust::ReportFile());
    // back() on an empty list is undefined, hence the ASSERT. The last line is the one that
    // reflects the changed answer.
    ASSERT_FALSE(adjust.empty());
    EXPECT_EQ(adjust.back()["granularOptions"]["google_dma"]["ad_personalization"], "1");
}

}  // namespace
