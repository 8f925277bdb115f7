#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/consent_analytics/ConsentManager.h"
#include "game/frontend/ParentalGate.h"
#include "game/frontend/WebLinks.h"
#include "platform/Browser.h"
#include "tests/frontend/FrontEndScene.h"

namespace {

constexpr const char* kGate = "Canvas/ParentalGate";

void Click(engine::GameObject& object) {
    for (const auto& binding : object.GetComponent<engine::Button>()->onClick) binding.Invoke(object.name());
}

// A link button of a scene, and the page it leads to once a grown-up has answered.
struct Link {
    const char* scene;
    const char* button;
    std::string (*page)();
};

class ParentalGateTest : public testing_support::FrontEndScene, public testing::WithParamInterface<Link> {
protected:
    ParentalGate& OpenAtLink() {
        Load(GetParam().scene);
        Frames(90);  // the selection's desk patient has walked in
        Click(At(GetParam().button));
        return Component<ParentalGate>(kGate);
    }
    // Presses the number pad's keys for `number`, as a grown-up would.
    void Type(int number) {
        for (char digit : std::to_string(number)) Click(At(std::string(kGate) + "/Panel/Popup/Keys/Key" + digit));
    }
    bool PanelShown() { return At(std::string(kGate) + "/Panel").activeSelf(); }
};

// The link asks first; the right answer typed on the pad opens the page, and only that page.
TEST_P(ParentalGateTest, TheRightAnswerOpensThePage) {
    ParentalGate& gate = OpenAtLink();
    EXPECT_TRUE(PanelShown());
    EXPECT_TRUE(platform::Browser::Opened().empty()) << "nothing opens before the answer";
    Type(gate.expectedAnswer);
    EXPECT_EQ(platform::Browser::Opened(), std::vector<std::string>{GetParam().page()});
    EXPECT_FALSE(PanelShown());
}

// A wrong answer or the close button shuts the gate, and nothing opens: also not with the right
// answer typed afterwards, since the gate no longer waits for one.
TEST_P(ParentalGateTest, AWrongAnswerOrClosingOpensNothing) {
    ParentalGate& gate = OpenAtLink();
    const int answer = gate.expectedAnswer;
    Type(answer + 1 < 100 ? answer + 1 : answer - 1);
    EXPECT_FALSE(PanelShown());
    Type(answer);

    Click(At(GetParam().button));
    Click(At(std::string(kGate) + "/Panel/Popup/Close"));
    EXPECT_FALSE(PanelShown());
    Type(gate.expectedAnswer);
    EXPECT_TRUE(platform::Browser::Opened().empty());
}

INSTANTIATE_TEST_SUITE_P(Links, ParentalGateTest,
                         testing::Values(Link{"MainScene", "Canvas/PrivacyButton", &WebLinks::PrivacyPolicy},
                                         Link{"Selection", "Canvas/Corner/PrivacyButton", &WebLinks::PrivacyPolicy},
                                         Link{"Selection", "Canvas/Corner/RateButton", &WebLinks::AppPage},
                                         Link{"Selection", "Canvas/Corner/MoreAppsButton", &WebLinks::DeveloperPage}),
                         [](const testing::TestParamInfo<Link>& info) {
                             return std::string(info.param.scene) + "_" + std::to_string(info.index);
                         });

using ParentalGateQuestionTest = testing_support::FrontEndScene;

// The question is a product of two factors from 3 to 9, shown with both factors, over many draws:
// never a sum a child could count on fingers, never the same few answers.
TEST_F(ParentalGateQuestionTest, AsksAProductOfTwoSmallFactors) {
    auto& gate = Make("Gate").AddComponent<ParentalGate>();
    auto& question = Make("Question").AddComponent<engine::Text>();
    gate.question = &question;
    std::vector<bool> seen(100, false);
    for (int i = 0; i < 200; ++i) {
        gate.Ask("https://brambleway.example");
        bool factored = false;
        for (int a = ParentalGate::kSmallestFactor; a <= ParentalGate::kLargestFactor; ++a)
            if (gate.expectedAnswer % a == 0) {
                const int b = gate.expectedAnswer / a;
                const std::string shown = std::to_string(a) + " \u00d7 " + std::to_string(b);
                factored = factored || (b >= ParentalGate::kSmallestFactor && b <= ParentalGate::kLargestFactor &&
                                        question.text.find(shown) != std::string::npos);
            }
        EXPECT_TRUE(factored) << question.text << " = " << gate.expectedAnswer;
        seen[static_cast<size_t>(gate.expectedAnswer)] = true;
    }
    EXPECT_GT(std::count(seen.begin(), seen.end(), true), 15);
}

// Without a gate in the scene, or with an address that is not a web page, nothing opens.
TEST_F(ParentalGateQuestionTest, NoGateOrNoWebAddressOpensNothing) {
    ParentalGate::AskBeforeOpening("https://brambleway.example");
    EXPECT_TRUE(platform::Browser::Opened().empty());

    auto& gate = Make("Gate").AddComponent<ParentalGate>();
    auto& typed = Make("Typed").AddComponent<engine::Text>();
    gate.typed = &typed;
    ParentalGate::AskBeforeOpening("file:///etc/passwd");
    for (char digit : std::to_string(gate.expectedAnswer)) gate.Digit(digit - '0');
    EXPECT_TRUE(platform::Browser::Opened().empty());
}

// The menu's privacy settings open the consent form again, and only for a grown-up: a wrong answer
// leaves the stored answer as it is.
TEST_F(ParentalGateQuestionTest, TheMenusPrivacySettingsAskTheGrownUpsFirst) {
    Load("MainScene");
    Frames(1);
    EXPECT_FALSE(At("Canvas/PrivacySettingsButton").activeSelf()) << "no consent was given yet to change";
    auto& gate = Component<ParentalGate>(kGate);
    auto type = [&](int number) {
        for (char digit : std::to_string(number)) gate.Digit(digit - '0');
    };
    Click(At("Canvas/PrivacySettingsButton"));
    EXPECT_TRUE(At(std::string(kGate) + "/Panel").activeSelf());
    type(gate.expectedAnswer + 1);
    EXPECT_FALSE(At("Canvas/ConsentLoading").activeSelf());
    EXPECT_FALSE(ConsentManager::IsFetching.load());

    Click(At("Canvas/PrivacySettingsButton"));
    type(gate.expectedAnswer);
    EXPECT_FALSE(At(std::string(kGate) + "/Panel").activeSelf());
    EXPECT_TRUE(At("Canvas/ConsentLoading").activeSelf());
    EXPECT_TRUE(ConsentManager::IsFetching.load()) << "the consent form is asked for again";
}

}  // namespace
