/*
 * Checks the audit that reads trace lines and keeps the first ad request that broke the consent
 * rules. Hand-made lines try each rule alone. Then the real program runs a scripted first launch
 * as a child process, and the trace it wrote is read back, examined and, for the normal run, given
 * to the same audit. Request must therefore use the same field names as the program's trace, or
 * the hand-made cases would say nothing about real runs.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "apps/AdRequestAudit.h"
#include "tests/support/EngineTest.h"

namespace {

using nlohmann::json;

// Here personalized is what the request asked for and allowed is what the consent permits. The
// format and frame 40 come back in the expected messages. The status stays "Obtained" even when
// gathered is false, so the gathered flag alone makes the early request a problem.
json Request(bool gathered, bool personalized, bool allowed, const char* network = "AdMob") {
    return {{"event", "ad"},
            {"ad", "request"},
            {"network", network},
            {"format", "Banner"},
            {"adUnit", "unit"},
            {"frame", 40},
            {"personalized", personalized},
            {"consent", {{"status", "Obtained"}, {"gathered", gathered}, {"personalizedAllowed", allowed}}}};
}

struct AuditCase {
    const char* name;
    std::vector<json> trace;
    const char* problem;  // empty: none
};

class AdRequestAuditCases : public testing::TestWithParam<AuditCase> {};

TEST_P(AdRequestAuditCases, TheTraceAloneDecides) {
    AdRequestAudit audit;
    for (const json& line : GetParam().trace) audit.Read(line);
    const std::string expected = GetParam().problem;
    if (expected.empty()) {
        // The streamed message is evaluated only if the check fails, so an empty result is never
        // dereferenced.
        EXPECT_FALSE(audit.Problem()) << *audit.Problem();
    } else {
        // Has to be an ASSERT: it leaves the test before the next line dereferences a missing
        // problem.
        ASSERT_TRUE(audit.Problem());
        EXPECT_NE(audit.Problem()->find(expected), std::string::npos) << *audit.Problem();
    }
}

// Personalized ads are not allowed in this line, so the missing key becomes a problem only if the
// audit takes it as a yes.
json WithoutPersonalizedKey() {
    json line = Request(true, false, false);
    line.erase("personalized");
    return line;
}

// Asks for personalized ads where they are not allowed, and with gathered false breaks the other
// rule too. Only its being a "show" keeps it from being reported.
json Shown(bool gathered) {
    json line = Request(gathered, true, false);
    line["ad"] = "show";
    return line;
}

// The function at the end turns each case's name into the test's name, so names must be unique and
// made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Lines, AdRequestAuditCases,
    testing::Values(
        AuditCase{"NonPersonalizedAfterConsent", {Request(true, false, false)}, ""},
        AuditCase{"PersonalizedWhereAllowed", {Request(true, true, true, "AppLovin MAX")}, ""},
        AuditCase{"BeforeConsentWasGathered", {Request(false, false, false)},
                  "an AdMob request for the Banner unit at frame 40, before consent was gathered"},
        AuditCase{"PersonalizedWhereNotAllowed", {Request(true, false, false), Request(true, true, false, "AppLovin MAX")},
                  "an AppLovin MAX request for the Banner unit at frame 40 asked for personalized ads"},
        AuditCase{"ARequestThatDoesNotSayCountsAsPersonalized", {WithoutPersonalizedKey()}, "asked for personalized"},
        AuditCase{"OnlyRequestsAreJudged", {Shown(false), {{"event", "scene"}, {"scene", "Splash"}}}, ""},
        AuditCase{"TheFirstProblemIsKept", {Request(false, false, false), Request(true, true, false)},
                  "before consent was gathered"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(AdRequestAuditSummary, CountsTheRequestsOfEachNetwork) {
    AdRequestAudit audit;
    EXPECT_EQ(audit.Summary(), "no ad requests");
    audit.Read(Request(true, false, false));
    audit.Read(Request(true, false, false));
    audit.Read(Request(true, false, false, "AppLovin MAX"));
    // Three requests were read, two and one by network, and none asked for personalized ads, which
    // gives the closing words.
    EXPECT_EQ(audit.Summary(), "2 AdMob requests and 1 AppLovin MAX requests, non-personalized ads only");
}

// The program's own trace of a first run: the policy, the consent form accepted, then the ads.
class AdTraceOfAFirstRun : public testing_support::EngineTest {
protected:
    // Until the banner has been asked for and a little while after.
    static constexpr const char* kFirstRun = R"({"scene": "Splash", "region": "eea", "steps": [
        {"do": "wait", "until": {"object": "AdsManager/PolicyPanel", "value": "activeSelf", "equals": true}, "limit": 5},
        {"do": "tap", "at": "AdsManager/PolicyPanel/Box/Accept"},
        {"do": "wait", "until": {"object": "Consent Form", "value": "activeSelf", "equals": true}, "limit": 120},
        {"do": "tap", "at": "Consent Form/Panel/Choices/Accept all"},
        {"do": "wait", "until": {"events": "ads", "match": {"event": "request", "format": "Banner"}}, "limit": 1800},
        {"do": "wait", "seconds": 3}]})";

    // Runs the program on the first-run scenario and returns its trace, one parsed JSON value per
    // line. The paths are quoted for the shell, but the options are appended as they are.
    std::vector<json> Trace(const std::vector<std::string>& options) {
        const auto file = dataDir() / "trace.jsonl", scenario = dataDir() / "first-run.json";
        // The temporary stream closes at the end of this statement, so the scenario is fully
        // written before the program starts.
        std::ofstream(scenario) << kFirstRun;
        std::string command = std::string(DENTIST_PROGRAM) + " scenario '" + scenario.string() + "' --seed 1 --data-dir '" +
                              (dataDir() / "data").string() + "' --trace '" + file.string() + "'";
        for (const std::string& option : options) command += " " + option;
        const int status = std::system((command + " > /dev/null 2>&1").c_str());
        // The status from system is a wait status, not the exit code, so a normal exit is checked
        // first. ASSERT cannot be used here because the function returns a value.
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << command;
        std::vector<json> lines;
        std::ifstream in(file);
        for (std::string text; std::getline(in, text);) lines.push_back(json::parse(text));
        return lines;
    }
    // The event is compared first because only "ad" lines are sure to have the "ad" key, and
    // reading a missing key of a const json is undefined.
    static std::vector<json> Ads(const std::vector<json>& trace, const std::string& kind) {
        std::vector<json> ads;
        for (const json& line : trace)
            if (line["event"] == "ad" && line["ad"] == kind) ads.push_back(line);
        return ads;
    }
};

TEST_F(AdTraceOfAFirstRun, EveryAdEventIsTracedWithTheConsentStateThen) {
    const std::vector<json> trace = Trace({});
    const auto requests = Ads(trace, "request"), paid = Ads(trace, "paid");
    ASSERT_FALSE(requests.empty());
    ASSERT_FALSE(paid.empty()) << "the banner pays for its impression";
    EXPECT_GT(paid.front()["value"].get<double>(), 0);
    EXPECT_EQ(paid.front()["currency"], "USD");
    for (const json& request : requests) {
        EXPECT_EQ(request["consent"]["status"], "Obtained") << request;
        EXPECT_TRUE(request["consent"]["gathered"]) << request;
        EXPECT_TRUE(request["consent"]["personalizedAllowed"]) << "every purpose was accepted: " << request;
    }
    // The gathering of consent is in the trace too, before the first request.
    size_t gathered = trace.size(), firstRequest = trace.size();
    // Both positions start at the trace's size, meaning not found, and keep the first match. With
    // consent at 5 and the first ad event at 9 the check holds; without a consent line, gathered
    // stays at the size and the check fails.
    for (size_t i = 0; i < trace.size(); ++i) {
        if (trace[i]["event"] == "consent" && trace[i]["consent"]["gathered"] && gathered == trace.size()) gathered = i;
        if (trace[i]["event"] == "ad" && firstRequest == trace.size()) firstRequest = i;
    }
    EXPECT_LT(gathered, firstRequest);
    AdRequestAudit audit;
    for (const json& line : trace) audit.Read(line);
    EXPECT_FALSE(audit.Problem()) << *audit.Problem();
}

TEST_F(AdTraceOfAFirstRun, WithEveryLoadFailingNothingIsShownNorPaid) {
    // The scenario waits for a banner request and not for a loaded ad, so the program can still
    // finish normally here.
    const std::vector<json> trace = Trace({"--ad-fails"});
    EXPECT_FALSE(Ads(trace, "request").empty()) << "the ads are still asked for";
    EXPECT_TRUE(Ads(trace, "show").empty());
    EXPECT_TRUE(Ads(trace, "paid").empty());
}

}  // namespace
