/*
 * Plays whole consent gatherings of ConsentManager against a fake service and checks what reaches
 * the callback, the personalization and region flags, the time scale and the plugin log. A test
 * starts a gathering, gives the service's answer to the step now pending (update, form load,
 * dismissal) and then plays a frame, at whose end the manager handles that answer on the main
 * thread. Skipping a frame would answer a step that has not been asked for yet. The flags belong
 * to ConsentManager and not to one gathering, so a later gathering in the same test starts from
 * what the earlier one decided; the failure tests build on this.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <string>

#include "engine/base/Preferences.h"
#include "engine/time/Time.h"
#include "game/consent_analytics/ConsentManager.h"
#include "game/consent_analytics/ThreadDispatcher.h"
#include "platform/DesktopAndroidBridge.h"
#include "tests/consent_analytics/FakeConsentSdk.h"
#include "tests/support/EngineTest.h"

namespace {

using Status = platform::ConsentSdk::ConsentStatus;
using Error = platform::ConsentSdk::FormError;

struct Outcome {
    Status status;
    std::string message;
};

class ConsentManagerTest : public testing_support::EngineTest {
public:
    // Public because the lambdas in the failure table stand outside the fixture and need a way to
    // play a frame between two answers.
    void Frame() { Frames(1); }

protected:
    void SetUp() override {
        EngineTest::SetUp();
        // Both must be in place before the first gathering: the fake to receive its requests, the
        // dispatcher to carry the answers over to the main thread.
        platform::ConsentSdk::Use(&sdk);
        ThreadDispatcher::Initialize();
    }

    // Starts a gathering whose outcome lands in `outcome`.
    void Gather(std::optional<Outcome>& outcome, bool debugConsent = false, bool underAge = false) {
        // The callback writes through a reference, so the caller's optional has to outlive the
        // gathering. It stays empty until onComplete runs, which is how the tests tell "not
        // finished" from any status.
        ConsentManager::GatherConsent(debugConsent, underAge, [&outcome](Status status, const std::string& message) {
            outcome = Outcome{status, message};
        });
    }
    // A whole gathering that ends in `status`: through the form for Required and Obtained.
    Outcome GatherTo(Status status) {
        std::optional<Outcome> outcome;
        Gather(outcome);
        // A form comes up only when the update answers Required, so Obtained is reached by way of
        // Required: GatherTo(Obtained) answers the update with Required, loads the form and
        // dismisses it with Obtained. The other statuses are the update's own answer and need one
        // frame.
        const bool throughTheForm = status == Status::Obtained || status == Status::Required;
        sdk.AnswerUpdate(throughTheForm ? Status::Required : status);
        Frames(1);
        if (throughTheForm) {
            sdk.AnswerFormLoad(true);
            // This frame lets the manager take the loaded form and show it, which gives the fake
            // its dismissal callback. Dismissing earlier would call an empty std::function on the
            // fake's thread, and the exception would end the process.
            Frames(1);
            sdk.DismissForm(status);
            Frames(1);
        }
        // EXPECT instead of ASSERT, since ASSERT can only be used in functions returning void. The
        // placeholder outcome then keeps a failed gathering from reading an empty optional.
        EXPECT_TRUE(outcome.has_value());
        return outcome.value_or(Outcome{Status::Unknown, "<no outcome>"});
    }
    static void StoreTcf(std::optional<std::string> purposes, std::optional<int> gdprApplies) {
        // An absent value leaves its key untouched, which is a different case from storing an
        // empty string or 0. It also does not clear a value stored earlier in the test.
        if (purposes) engine::Preferences::SetString("IABTCF_PurposeConsents", *purposes);
        if (gdprApplies) engine::Preferences::SetInt("IABTCF_gdprApplies", *gdprApplies);
    }
    static std::string PluginLog() {
        // If no log file can be opened, the stream yields no characters and the result is an empty
        // string.
        std::ifstream in(platform::DesktopAndroidBridge::PluginLogFile());
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    // GoogleTest builds a new fixture for each test, so the counters start at zero and no callback
    // is pending from an earlier test.
    testing_support::FakeConsentSdk sdk;
};

// One row: the status the gathering ends in and the two stored values, where std::nullopt means
// the key is not written, followed by the two flags expected afterwards.
struct TcfCase {
    Status status;
    std::optional<std::string> purposes;
    std::optional<int> gdprApplies;
    bool personalized;
    bool eurArea;
};

class TcfDecisionTest : public ConsentManagerTest, public ::testing::WithParamInterface<TcfCase> {};

TEST_P(TcfDecisionTest, StoredValuesDecidePersonalizationAndTheGdprRegion) {
    const auto& c = GetParam();
    // The values have to be stored before the gathering, because by the time GatherTo returns the
    // decision has been made.
    StoreTcf(c.purposes, c.gdprApplies);
    GatherTo(c.status);
    EXPECT_EQ(ConsentManager::isPersonalized.load(), c.personalized);
    EXPECT_EQ(ConsentManager::isEurArea.load(), c.eurArea);
    EXPECT_FALSE(ConsentManager::IsFetching.load());
}

// Places count from 1. "11110010110" has '0' at 5, 6, 8 and 11 but '1' at 1, 2, 3, 4, 7, 9 and 10,
// so it passes; "111122212221" fails at 7, 9 and 10. A leading space or a two-byte character
// shifts or replaces the first places and so refuses. The literal after \xa9 is split because a
// hex escape would otherwise swallow the digits that follow. The last row shows that the two flags
// are decided independently.
INSTANTIATE_TEST_SUITE_P(
    StoredValues, TcfDecisionTest,
    ::testing::Values(
        // Outside the region, or not known yet: personalized, whatever is stored.
        TcfCase{Status::NotRequired, "00000000000", 1, true, false},
        TcfCase{Status::NotRequired, std::nullopt, std::nullopt, true, false},
        TcfCase{Status::Unknown, "00000000000", 1, true, false},
        // All eleven purposes consented to.
        TcfCase{Status::Obtained, "11111111111", 1, true, true},
        TcfCase{Status::Required, "11111111111", 1, true, true},
        // Purposes 5, 6, 8 and 11 do not count.
        TcfCase{Status::Obtained, "11110111111", 1, true, true},
        TcfCase{Status::Obtained, "11111011111", 1, true, true},
        TcfCase{Status::Obtained, "11111110111", 1, true, true},
        TcfCase{Status::Obtained, "11111111110", 1, true, true},
        TcfCase{Status::Obtained, "11110010110", 1, true, true},
        // Each of purposes 1, 2, 3, 4, 7, 9 and 10 refused.
        TcfCase{Status::Obtained, "01111111111", 1, false, true},
        TcfCase{Status::Obtained, "10111111111", 1, false, true},
        TcfCase{Status::Obtained, "11011111111", 1, false, true},
        TcfCase{Status::Obtained, "11101111111", 1, false, true},
        TcfCase{Status::Obtained, "11111101111", 1, false, true},
        TcfCase{Status::Obtained, "11111111011", 1, false, true},
        TcfCase{Status::Obtained, "11111111101", 1, false, true},
        TcfCase{Status::Obtained, "00000000000", 1, false, true},
        // Ten characters are enough, nine are too short, nothing stored is no consent.
        TcfCase{Status::Obtained, "1111111111", 1, true, true},
        TcfCase{Status::Obtained, "111111111", 1, false, true},
        TcfCase{Status::Obtained, "", 1, false, true},
        TcfCase{Status::Obtained, std::nullopt, 1, false, true},
        // Other characters: only a '1' at the seven places counts.
        TcfCase{Status::Obtained, "1111xx1x111", 1, true, true},
        TcfCase{Status::Obtained, "111111111112222", 1, true, true},
        TcfCase{Status::Obtained, "x1111111111", 1, false, true},
        TcfCase{Status::Obtained, " 1111111111", 1, false, true},
        TcfCase{Status::Obtained, "111122212221", 1, false, true},
        TcfCase{Status::Obtained, "\xc3\xa9" "11111111111", 1, false, true},
        // The region is whether gdprApplies is exactly 1.
        TcfCase{Status::Obtained, "11111111111", 0, true, false},
        TcfCase{Status::Obtained, "11111111111", std::nullopt, true, false},
        TcfCase{Status::Obtained, "11111111111", 2, true, false},
        TcfCase{Status::Obtained, "111111111", std::nullopt, false, false}));

TEST_F(ConsentManagerTest, OutsideTheRegionNoFormAndTheAlreadyGatheredMessage) {
    const Outcome outcome = GatherTo(Status::NotRequired);
    EXPECT_EQ(outcome.status, Status::NotRequired);
    EXPECT_EQ(outcome.message, "Consent has already been gathered or not required.");
    EXPECT_FALSE(sdk.formShown);
    // Nothing pending here means the manager did not even ask for a form, which is more than not
    // showing one.
    EXPECT_FALSE(sdk.formLoadPending());
}

TEST_F(ConsentManagerTest, TheFormStopsTheGameUntilItIsAnsweredAndEveryStepIsLogged) {
    StoreTcf("11111111111", 1);
    std::optional<Outcome> outcome;
    Gather(outcome);
    sdk.AnswerUpdate(Status::Required);
    Frames(1);
    sdk.AnswerFormLoad(true);
    Frames(1);
    EXPECT_TRUE(sdk.formShown);
    EXPECT_EQ(engine::Time::timeScale(), 0);
    // An open form is still part of the gathering: fetching goes on and the callback has not run,
    // however long the answer takes.
    EXPECT_TRUE(ConsentManager::IsFetching.load());
    EXPECT_FALSE(outcome.has_value());

    // The dismissal is handled in a frame played at time scale 0. Handling must therefore not
    // depend on scaled time, or the game would stay stopped.
    sdk.DismissForm(Status::Obtained);
    Frames(1);
    EXPECT_EQ(engine::Time::timeScale(), 1);
    ASSERT_TRUE(outcome.has_value());
    EXPECT_EQ(outcome->status, Status::Obtained);
    EXPECT_EQ(outcome->message, "Consent showed successfully");
    // The whole log is compared, so an added, missing or reordered line fails the test, as does a
    // change in how the flags are spelled.
    EXPECT_EQ(PluginLog(),
              "I Fetching Consent\n"
              "I Fetching PurposeConsents\n"
              "I PurposeConsents = 11111111111, gdprApplies = 1\n"
              "I isPersonalized = True, isEurArea = True\n");
}

TEST_F(ConsentManagerTest, AGatheringStartedWhileOneIsUnderWayIsIgnored) {
    std::optional<Outcome> first, second;
    Gather(first);
    Gather(second);
    EXPECT_EQ(sdk.updates, 1);
    sdk.AnswerUpdate(Status::NotRequired);
    // One frame would be enough for the first gathering; the second frame would bring to light a
    // late call to the ignored callback.
    Frames(2);
    EXPECT_TRUE(first.has_value());
    EXPECT_FALSE(second.has_value());
    EXPECT_FALSE(ConsentManager::IsFetching.load());
    // Once it has ended, a new one starts.
    Gather(second);
    EXPECT_EQ(sdk.updates, 2);
    sdk.AnswerUpdate(Status::NotRequired);
    Frames(1);
    EXPECT_TRUE(second.has_value());
}

TEST_F(ConsentManagerTest, OnCompleteRunsOnTheMainThreadAndFetchingEndsRightAfterIt) {
    // Optional, so that "callback not run yet" differs from "ran while fetching was false".
    // Comparing it with true below fails in both of those cases.
    std::optional<bool> fetchingDuringCallback;
    std::thread::id ranOn;
    ConsentManager::GatherConsent(false, false, [&](Status, const std::string&) {
        fetchingDuringCallback = ConsentManager::IsFetching.load();
        ranOn = std::this_thread::get_id();
    });
    sdk.AnswerUpdate(Status::NotRequired);
    // The fake joins its answering thread before AnswerUpdate returns, so the answer has already
    // been delivered here. An empty value shows that it is waiting for the frame, not that the
    // thread is slow.
    EXPECT_FALSE(fetchingDuringCallback.has_value()) << "handled on the main thread, at the end of the frame";
    Frames(1);
    EXPECT_EQ(fetchingDuringCallback, true);
    EXPECT_EQ(ranOn, std::this_thread::get_id());
    EXPECT_FALSE(ConsentManager::IsFetching.load());
}

// Failures reach onComplete as a message and leave the decision as it was.
struct FailureCase {
    const char* name;
    // Takes a gathering whose update is pending to its failure. It has to play the frame after the
    // last answer itself, because the test looks at the outcome straight afterwards.
    std::function<void(testing_support::FakeConsentSdk&, ConsentManagerTest&)> fail;
    const char* message;
};

class ConsentFailureTest : public ConsentManagerTest, public ::testing::WithParamInterface<FailureCase> {};

TEST_P(ConsentFailureTest, AFailureIsReportedAsAMessageAndKeepsTheFlags) {
    StoreTcf("00000000000", 1);
    GatherTo(Status::Obtained);
    ASSERT_FALSE(ConsentManager::isPersonalized.load());
    ASSERT_TRUE(ConsentManager::isEurArea.load());
    // These values are the opposite of the flags just set: read now, they would give personalized
    // true and region false. Flags that remain false and true therefore prove that the failed
    // gathering did not decide anew.
    StoreTcf("11111111111", 0);

    std::optional<Outcome> outcome;
    Gather(outcome);
    GetParam().fail(sdk, *this);
    ASSERT_TRUE(outcome.has_value());
    EXPECT_EQ(outcome->message, GetParam().message);
    EXPECT_FALSE(ConsentManager::isPersonalized.load());
    EXPECT_TRUE(ConsentManager::isEurArea.load());
    EXPECT_FALSE(ConsentManager::IsFetching.load());
    // Matters most for the failure after the form was shown, as the game was stopped by then and
    // has to run again.
    EXPECT_EQ(engine::Time::timeScale(), 1);
}

// A first run whose consent service cannot be reached has no answer to go by: for a children's
// game that is no consent to personalized ads, not a yes.
TEST_F(ConsentManagerTest, AFirstRunWhoseGatheringFailsGetsNoPersonalizedAds) {
    std::optional<Outcome> outcome;
    Gather(outcome);
    // The error makes the difference here, not the status: in the table above, Unknown without an
    // error ends up personalized.
    sdk.AnswerUpdate(Status::Unknown, Error{2, "network error"});
    Frames(1);
    ASSERT_TRUE(outcome.has_value());
    EXPECT_FALSE(ConsentManager::isPersonalized.load());
    EXPECT_FALSE(ConsentManager::isEurArea.load());
    EXPECT_EQ(GatherTo(Status::NotRequired).status, Status::NotRequired);
    EXPECT_TRUE(ConsentManager::isPersonalized.load()) << "an answer that comes through decides as before";
}

INSTANTIATE_TEST_SUITE_P(
    Failures, ConsentFailureTest,
    ::testing::Values(
        FailureCase{"update",
                    [](auto& sdk, auto& test) {
                        // The status says Obtained, yet an error comes with it, and the error
                        // wins: the gathering ends with its message and without a new decision.
                        sdk.AnswerUpdate(Status::Obtained, Error{2, "network error"});
                        test.Frame();
                    },
                    "network error"},
        FailureCase{"form load",
                    [](auto& sdk, auto& test) {
                        sdk.AnswerUpdate(Status::Required);
                        test.Frame();
                        sdk.AnswerFormLoad(false, Error{3, "form unavailable"});
                        test.Frame();
                    },
                    "form unavailable"},
        FailureCase{"form load without a reason",
                    [](auto& sdk, auto& test) {
                        sdk.AnswerUpdate(Status::Required);
                        test.Frame();
                        // Neither a form nor an error arrives, so there is no message to pass on
                        // and the manager supplies "unknown error".
                        sdk.AnswerFormLoad(false);
                        test.Frame();
                    },
                    "unknown error"},
        FailureCase{"form shown",
                    [](auto& sdk, auto& test) {
                        sdk.AnswerUpdate(Status::Required);
                        test.Frame();
                        sdk.AnswerFormLoad(true);
                        test.Frame();
                        // An error on dismissal gets a prefix in front of its text, while update
                        // and load errors arrive as they are.
                        sdk.DismissForm(Status::Required, Error{4, "activity gone"});
                        test.Frame();
                    },
                    "Failed to show consent form with error: activity gone"}));

TEST_F(ConsentManagerTest, TheRequestCarriesTheAgeTagAndInTestModeTheDebugSettings) {
    for (bool debugConsent : {false, true}) {
        std::optional<Outcome> outcome;
        // The two switches are given opposite values in both rounds, so passing them on in the
        // wrong order would be noticed.
        Gather(outcome, debugConsent, /*underAge=*/!debugConsent);
        ASSERT_TRUE(sdk.lastRequest.has_value());
        EXPECT_EQ(sdk.lastRequest->TagForUnderAgeOfConsent, !debugConsent);
        EXPECT_EQ(sdk.lastRequest->DebugSettings.has_value(), debugConsent);
        if (debugConsent) {
            EXPECT_EQ(sdk.lastRequest->DebugSettings->Geography, platform::ConsentSdk::DebugGeography::Disabled);
            // Has to be an ASSERT, because the next lines index both entries.
            ASSERT_EQ(sdk.lastRequest->DebugSettings->TestDeviceHashedIds.size(), 2u);
            EXPECT_EQ(sdk.lastRequest->DebugSettings->TestDeviceHashedIds[0], "SIMULATOR");
            const std::string device = sdk.lastRequest->DebugSettings->TestDeviceHashedIds[1];
            EXPECT_EQ(device.size(), 32u);
            // npos means that no character falls outside the set, so all 32 are digits or capital
            // A to F.
            EXPECT_EQ(device.find_first_not_of("0123456789ABCDEF"), std::string::npos);
        }
        // Ends this round's gathering. Otherwise the next round's would be ignored as already
        // under way, and the callback would keep a reference to an outcome that goes out of scope.
        sdk.AnswerUpdate(Status::NotRequired);
        Frames(1);
    }
}

TEST_F(ConsentManagerTest, ConsentIsStillRequiredWhileTheStatusIsUnknown) {
    // Holds before any gathering, as the fake starts out with the status Unknown.
    EXPECT_TRUE(ConsentManager::ConsentStillRequired());
    GatherTo(Status::NotRequired);
    EXPECT_FALSE(ConsentManager::ConsentStillRequired());
}

}  // namespace
