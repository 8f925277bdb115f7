/*
 * Sends ad revenue, placement events and custom events through AnalyticsManager and reads back
 * what reached Firebase, Adjust and AppMetrica from their report files. Firebase takes part only
 * once its dependency check has run over some frames, which StartFirebase waits for. Custom events
 * also need a frame, because they leave through the ThreadDispatcher that SetUp initializes. Most
 * tests are tables of cases that compare the written records with the expected JSON.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "game/consent_analytics/AnalyticsManager.h"
#include "game/consent_analytics/FirebaseManager.h"
#include "game/consent_analytics/ThreadDispatcher.h"
#include "platform/Adjust.h"
#include "platform/AppMetrica.h"
#include "platform/DesktopAppMetrica.h"
#include "platform/FirebaseAnalytics.h"
#include "platform/StandInSettings.h"
#include "tests/support/AnalyticsLines.h"
#include "tests/support/EngineTest.h"

namespace {

using nlohmann::json;
using testing_support::JsonLines;

// The services as a revenue report leaves them: the Firebase event's parameters, Adjust's and
// AppMetrica's revenue records.
struct Reported {
    std::vector<json> firebaseEvents;
    std::vector<json> adjust;
    std::vector<json> appMetrica;
};

// Firebase's file is filtered down to its \"event\" records, while the other two are taken whole,
// so a size check on those counts all that was written to them.
Reported Read() {
    Reported r;
    for (auto& line : JsonLines(platform::FirebaseAnalytics::ReportFile()))
        if (line["report"] == "event") r.firebaseEvents.push_back(line);
    r.adjust = JsonLines(platform::Adjust::ReportFile());
    r.appMetrica = JsonLines(platform::DesktopAppMetrica::ReportFile());
    return r;
}

// Builds an array and not an object, so a comparison also checks the order of the parameters. The
// values keep their JSON type: a number does not equal the same number as text.
json Parameters(std::initializer_list<std::pair<const char*, json>> list) {
    json parameters = json::array();
    for (const auto& [name, value] : list) parameters.push_back({{"name", name}, {"value", value}});
    return parameters;
}

// Single precision, as the AdMob value passes through it.
double AdmobValue(long micros) { return static_cast<double>(static_cast<float>(micros) / 1000000.0f); }

class AnalyticsManagerTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // Has to come before a custom event is reported, since those are sent from the dispatcher.
        ThreadDispatcher::Initialize();
    }
    void StartFirebase() {
        FirebaseManager::Initialize();
        // One frame more than the check takes, so that its result has been handled when the flag
        // is read.
        Frames(platform::FirebaseAnalytics::kDependencyCheckFrames + 1);
        // A failed ASSERT in a helper returns from the helper only; the calling test would go on
        // without Firebase.
        ASSERT_TRUE(FirebaseManager::hasInitialized.load());
    }
};

struct AdmobCase {
    AdFormat format;
    // Millionths of a currency unit: 1500 stands for 0.0015.
    long micros;
    const char* currency;
    // Given in the game's spelling; the expected values further down are in lower case.
    const char* placement;
    // What Firebase gets as its last parameter, and AppMetrica as ad type and placement.
    const char* firebasePlacementName;
    const char* firebasePlacementValue;
    int appMetricaAdType;
    const char* appMetricaPlacement;  // nullptr: none
};

class AdmobRevenueTest : public AnalyticsManagerTest, public ::testing::WithParamInterface<AdmobCase> {};

TEST_P(AdmobRevenueTest, PaidEventGoesToTheThreeServicesWithTheValueInSinglePrecision) {
    const auto& c = GetParam();
    StartFirebase();
    // Static state that the report reads, so it has to be set before the call.
    AnalyticsManager::PlacementName = c.placement;
    const platform::AdValue paid{c.micros, platform::AdValue::PrecisionType::Precise, c.currency};
    // The enum value serves as the index into the name table. For a banner this gives \"Banner\",
    // and from it the unit \"Banner_ca-app-pub-1/2\" and the format \"Admob_Banner\".
    const std::string format = engine::EnumNames<AdFormat>::names[static_cast<size_t>(c.format)];
    AnalyticsManager::ReportRevenue_Admob(&paid, AdImpressionData("ca-app-pub-1/2", c.format));

    const double value = AdmobValue(c.micros);
    const Reported r = Read();
    // Stops the test before an empty list is indexed; the same goes for the size checks further
    // down.
    ASSERT_EQ(r.firebaseEvents.size(), 1u);
    EXPECT_EQ(r.firebaseEvents[0]["name"], "ad_impression");
    EXPECT_EQ(r.firebaseEvents[0]["parameters"],
              Parameters({{"ad_platform", "Admob"},
                          {"ad_source", "Simple Admob"},
                          {"ad_unit_name", format + "_ca-app-pub-1/2"},
                          {"ad_format", "Admob_" + format},
                          {"value", value},
                          {"currency", c.currency},
                          {c.firebasePlacementName, c.firebasePlacementValue}}));
    ASSERT_EQ(r.adjust.size(), 1u);
    EXPECT_EQ(r.adjust[0], (json{{"report", "adRevenue"}, {"source", "admob_sdk"}, {"revenue", value}, {"currency", "USD"}}));
    ASSERT_EQ(r.appMetrica.size(), 1u);
    json expected{{"report", "adRevenue"}, {"adRevenue", value},          {"currency", "USD"},
                  {"adType", c.appMetricaAdType}, {"adNetwork", "Admob_Native"}, {"adUnitId", "ca-app-pub-1/2"}};
    // The key is added only where a placement is due. As whole records are compared, a placement
    // sent for a banner would fail the test as well.
    if (c.appMetricaPlacement) expected["adPlacementName"] = c.appMetricaPlacement;
    EXPECT_EQ(r.appMetrica[0], expected);
}

// Rewarded and interstitial ads carry their placement to Firebase and AppMetrica,
// \"Clinic_Reward\" becoming \"clinic_reward\". Banner, MREC, app open and native ads report none,
// even with \"Menu\" set as the placement.
INSTANTIATE_TEST_SUITE_P(
    Formats, AdmobRevenueTest,
    ::testing::Values(
        AdmobCase{AdFormat::Banner, 1500, "EUR", "none", "no_placement", "nothing", 1, nullptr},
        AdmobCase{AdFormat::Rewarded, 1234567, "USD", "Clinic_Reward", "ad_placement", "clinic_reward", 2, "clinic_reward"},
        AdmobCase{AdFormat::Interstitial, 20000, "GBP", "Level End", "ad_placement", "level end", 3, "level end"},
        // An interstitial in place of a rewarded ad carries its placement to AppMetrica only.
        AdmobCase{AdFormat::RewardedInt, 20000, "USD", "Locked Braces", "no_placement", "nothing", 3, "locked braces"},
        AdmobCase{AdFormat::MREC, 700, "USD", "Menu", "no_placement", "nothing", 4, nullptr},
        AdmobCase{AdFormat::AppOpen, 900, "JPY", "Menu", "no_placement", "nothing", 6, nullptr},
        AdmobCase{AdFormat::NativeAd, 1, "USD", "Menu", "no_placement", "nothing", 0, nullptr}));

// Explains why expected values go through AdmobValue. A float holds 1234567 exactly, but the
// quotient is rounded to the float nearest to 1.234567, and widening that to double does not bring
// back the lost digits.
TEST_F(AnalyticsManagerTest, TheSinglePrecisionValueIsNotTheExactDecimal) {
    EXPECT_NE(AdmobValue(1234567), 1.234567);
    EXPECT_EQ(AdmobValue(1234567), static_cast<double>(1.234567f));
}

TEST_F(AnalyticsManagerTest, BeforeFirebaseIsUpOnlyAdjustAndAppMetricaGetTheRevenue) {
    // No frame runs after this call, so the dependency check is still open when both revenues are
    // reported.
    FirebaseManager::Initialize();
    const platform::AdValue paid{1500, platform::AdValue::PrecisionType::Precise, "EUR"};
    AnalyticsManager::ReportRevenue_Admob(&paid, AdImpressionData("unit", AdFormat::Banner));
    const platform::MaxAdInfo shown{"max-unit", "AppLovin", "", 0.01, {"waterfall", "T"}};
    AnalyticsManager::ReportRevenue_Applovin(&shown, AdFormat::Banner);
    const Reported r = Read();
    EXPECT_TRUE(r.firebaseEvents.empty());
    // One record from the AdMob report and one from the AppLovin report.
    EXPECT_EQ(r.adjust.size(), 2u);
    EXPECT_EQ(r.appMetrica.size(), 2u);
}

TEST_F(AnalyticsManagerTest, MissingValuesOrRecordsReportNothing) {
    // With Firebase up, an empty event list can only come from the null argument and not from
    // Firebase being off.
    StartFirebase();
    AnalyticsManager::ReportRevenue_Admob(nullptr, AdImpressionData("unit", AdFormat::Banner));
    AnalyticsManager::ReportRevenue_Applovin(nullptr, AdFormat::Interstitial);
    const Reported r = Read();
    EXPECT_TRUE(r.firebaseEvents.empty());
    EXPECT_TRUE(r.adjust.empty());
    EXPECT_TRUE(r.appMetrica.empty());
}

TEST_F(AnalyticsManagerTest, FailedDependencyCheckLeavesFirebaseOffSilently) {
    // The stream is a temporary, so the file is written and closed at the end of this statement,
    // before Load reads it. Both have to happen before Initialize starts the check.
    std::ofstream(platform::StandInSettings::FilePath()) << R"({"firebase": {"dependenciesAvailable": false}})";
    platform::StandInSettings::Load();
    FirebaseManager::Initialize();
    // Waits longer than StartFirebase does, so a late success would still be noticed.
    Frames(platform::FirebaseAnalytics::kDependencyCheckFrames + 5);
    EXPECT_FALSE(FirebaseManager::hasInitialized.load());
    EXPECT_FALSE(engine::Log::Contains("Enabling firebase Analytics"));
    // Looks at the unfiltered file: not even a record other than an event may be there.
    EXPECT_TRUE(JsonLines(platform::FirebaseAnalytics::ReportFile()).empty());
}

struct MaxCase {
    const char* network;
    AdFormat format;
    // Format, network group, waterfall name and unit id joined by underscores, as in
    // \"Banner_Bidding_T_U\".
    const char* unitName;
    const char* firebasePlacementName;
    int appMetricaAdType;
};

class ApplovinRevenueTest : public AnalyticsManagerTest, public ::testing::WithParamInterface<MaxCase> {};

TEST_P(ApplovinRevenueTest, RevenueNamesTheNetworkGroupTheWaterfallAndTheUnit) {
    const auto& c = GetParam();
    StartFirebase();
    AnalyticsManager::PlacementName = "Selection";
    // \"U\" and \"T\" are short marks for the unit id and the waterfall name, easy to spot in the
    // joined unit name.
    const platform::MaxAdInfo shown{"U", c.network, "", 0.0042, {"waterfall", "T"}};
    AnalyticsManager::ReportRevenue_Applovin(&shown, c.format);
    const std::string format = engine::EnumNames<AdFormat>::names[static_cast<size_t>(c.format)];

    const Reported r = Read();
    ASSERT_EQ(r.firebaseEvents.size(), 1u);
    // The parameters are checked one by one because for the last, the placement, only the name is
    // compared. Their positions are part of the expectation.
    const json& p = r.firebaseEvents[0]["parameters"];
    EXPECT_EQ(p[0], (json{{"name", "ad_platform"}, {"value", "AppLovin"}}));
    EXPECT_EQ(p[1], (json{{"name", "ad_source"}, {"value", c.network}}));
    EXPECT_EQ(p[2], (json{{"name", "ad_unit_name"}, {"value", c.unitName}}));
    EXPECT_EQ(p[3], (json{{"name", "ad_format"}, {"value", "Applovin_" + format}}));
    // AppLovin's revenue stays a double all the way, so it equals the literal; the rounding
    // through float concerns AdMob alone.
    EXPECT_EQ(p[4], (json{{"name", "value"}, {"value", 0.0042}}));
    EXPECT_EQ(p[5], (json{{"name", "currency"}, {"value", "USD"}}));
    EXPECT_EQ(p[6]["name"], c.firebasePlacementName);
    ASSERT_EQ(r.adjust.size(), 1u);
    EXPECT_EQ(r.adjust[0], (json{{"report", "adRevenue"},
                                 {"source", "applovin_max_sdk"},
                                 {"revenue", 0.0042},
                                 {"currency", "USD"},
                                 {"adRevenueNetwork", c.network},
                                 {"adRevenueUnit", format + "_U"}}));
    ASSERT_EQ(r.appMetrica.size(), 1u);
    EXPECT_EQ(r.appMetrica[0]["adNetwork"], c.network);
    EXPECT_EQ(r.appMetrica[0]["adUnitId"], "U");
    EXPECT_EQ(r.appMetrica[0]["adType"], c.appMetricaAdType);
}

// The rows show how a network finds its group. Case does not matter, as \"GOOGLE ADMOB\" is
// bidding just like \"Google AdMob\". The whole name counts: \"Google AdMob Native\" is waterfall
// and plain \"Google\" has no group. The word \"Native\" does not decide it either, since \"Smaato
// Native\" is bidding.
INSTANTIATE_TEST_SUITE_P(
    Networks, ApplovinRevenueTest,
    ::testing::Values(MaxCase{"Google AdMob", AdFormat::Interstitial, "Interstitial_Bidding_T_U", "ad_placement", 3},
                      MaxCase{"GOOGLE ADMOB", AdFormat::Rewarded, "Rewarded_Bidding_T_U", "ad_placement", 2},
                      MaxCase{"APPLOVIN_EXCHANGE", AdFormat::Banner, "Banner_Bidding_T_U", "no_placement", 1},
                      MaxCase{"Smaato Native", AdFormat::Banner, "Banner_Bidding_T_U", "no_placement", 1},
                      MaxCase{"Google AdMob Native", AdFormat::Interstitial, "Interstitial_Waterfall_T_U", "ad_placement", 3},
                      MaxCase{"Unity Ads", AdFormat::Rewarded, "Rewarded_Waterfall_T_U", "ad_placement", 2},
                      MaxCase{"Google Ad Manager Native", AdFormat::Banner, "Banner_Waterfall_T_U", "no_placement", 1},
                      // Not in the tables: passed on in lower case.
                      MaxCase{"Chartboost", AdFormat::Interstitial, "Interstitial_chartboost_T_U", "ad_placement", 3},
                      MaxCase{"Google", AdFormat::Banner, "Banner_google_T_U", "no_placement", 1}));

TEST_F(AnalyticsManagerTest, PlacementEventKeepsTheNameAsTheGameGaveIt) {
    // Capitals and quotes are there on purpose: the revenue reports put placements in lower case,
    // but this event must not, and the quotes must be escaped for the JSON to parse.
    AnalyticsManager::PlacementName = "Clinic \"Braces\" Reward";
    AnalyticsManager::ReportPlacementEvent(AdNetwork::Admob, AdFormat::Rewarded);
    const auto lines = JsonLines(platform::DesktopAppMetrica::ReportFile());
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0]["name"], "Placements");
    // The \"json\" field is a string that itself holds JSON, so it is parsed a second time and
    // compared by content.
    EXPECT_EQ(json::parse(lines[0]["json"].get<std::string>()), (json{{"Rewarded", "Clinic \"Braces\" Reward"}}));
}

struct CustomEventCase {
    AnalyticsType type;
    // The keys from the outside in, with the value last.
    std::vector<std::string> data;
    const char* name;
    const char* expectedJson;  // nullptr: nothing sent
};

class CustomEventTest : public AnalyticsManagerTest, public ::testing::WithParamInterface<CustomEventCase> {};

TEST_P(CustomEventTest, StringsNestAsKeysDownToTheLastWhichIsTheValue) {
    const auto& c = GetParam();
    // For {\"a\", \"b\", \"c\"} the last string is the value, \"b\" wraps it and \"a\" wraps that,
    // giving {\"a\":{\"b\":\"c\"}}. A single string has no key and goes out as a bare JSON string.
    AnalyticsManager::ReportCustomEvent(c.type, c.data);
    EXPECT_TRUE(JsonLines(platform::DesktopAppMetrica::ReportFile()).empty()) << "sent from the dispatcher, not at once";
    // Lets the dispatcher run the queued report, after which the file is read afresh.
    Frames(1);
    const auto lines = JsonLines(platform::DesktopAppMetrica::ReportFile());
    if (!c.expectedJson) {
        EXPECT_TRUE(lines.empty());
        return;
    }
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0]["name"], c.name);
    // Compared as text and not parsed, so spacing and escaping have to match as well.
    EXPECT_EQ(lines[0]["json"], c.expectedJson);
}

// An empty list sends no event at all, not one with an empty body.
INSTANTIATE_TEST_SUITE_P(
    Events, CustomEventTest,
    ::testing::Values(CustomEventCase{AnalyticsType::Extras, {"Consent", "Accepted"}, "Extras", R"({"Consent":"Accepted"})"},
                      CustomEventCase{AnalyticsType::GameData, {"a", "b", "c"}, "GameData", R"({"a":{"b":"c"}})"},
                      CustomEventCase{AnalyticsType::Extras, {"v"}, "Extras", R"("v")"},
                      CustomEventCase{AnalyticsType::Extras, {}, "Extras", nullptr},
                      // Quotes and backslashes in the strings stay inside their strings.
                      CustomEventCase{AnalyticsType::GameData, {"say \"hi\"", "C:\\x"}, "GameData",
                                      R"({"say \"hi\"":"C:\\x"})"}));

}  // namespace
