/*
 * Drives a GameTrace through an engine frame by frame and reads back the lines it gives its
 * reader. The test records ad requests and flips the static consent flag between frames, then
 * looks at the consent state attached to each request. Since the outcome depends on which frame a
 * request falls in, the order of the calls is the substance of the test.
 */
#include <gtest/gtest.h>

#include <vector>

#include <nlohmann/json.hpp>

#include "apps/GameTrace.h"
#include "game/consent_analytics/ConsentManager.h"
#include "platform/AdEventLog.h"
#include "tests/support/EngineTest.h"

namespace {

using nlohmann::json;

// The trace of a run without a file, its lines kept; ad events recorded as the stand-ins do.
class GameTraceOfAds : public testing_support::EngineTest {
protected:
    // The base SetUp runs first, as the trace is added to the engine of the fixture.
    void SetUp() override {
        EngineTest::SetUp();
        engine().AddSystem<GameTrace>().SetReader([this](const json& line) { lines.push_back(line); });
    }
    static void Request(const char* adUnit) {
        auto request = platform::AdEventLog::Of("request", "AdMob", "Banner", adUnit);
        request.personalized = false;
        platform::AdEventLog::Record(request);
    }
    // The consent state the trace gave the request for `adUnit`.
    json ConsentOf(const std::string& adUnit) const {
        // The first match wins, so a test needs a different unit name for each request. The event
        // is compared first so that adUnit is read from ad lines alone.
        for (const json& line : lines)
            if (line["event"] == "ad" && line["adUnit"] == adUnit) return line["consent"];
        ADD_FAILURE() << "no ad line for " << adUnit;
        return {};
    }

    std::vector<json> lines;
};

TEST_F(GameTraceOfAds, ARequestCountsAsAfterConsentOnlyFromTheFrameAfterTheGatheringEnded) {
    Request("before");
    Frames(1);
    ConsentManager::IsFetching = true;
    Frames(1);
    Request("while");
    Frames(1);
    // The flag is cleared before the request is recorded, yet both fall between the same two
    // frames, so the request still counts as made before the end.
    ConsentManager::IsFetching = false;
    Request("the same frame");
    Frames(1);
    Request("after");
    Frames(1);
    EXPECT_FALSE(ConsentOf("before")["gathered"]);
    EXPECT_FALSE(ConsentOf("while")["gathered"]);
    EXPECT_FALSE(ConsentOf("the same frame")["gathered"]) << "a request in the frame the gathering ended counts as before";
    EXPECT_TRUE(ConsentOf("after")["gathered"]);
    EXPECT_EQ(ConsentOf("after")["status"], "Unknown");
    EXPECT_FALSE(ConsentOf("after")["personalizedAllowed"]) << "a consent service that never answered gave no consent";
    size_t consentLines = 0;
    // Each comparison adds 0 or 1.
    for (const json& line : lines) consentLines += line["event"] == "consent";
    EXPECT_EQ(consentLines, 2u) << "the gathering began and ended";
}

}  // namespace
