/*
 * Checks how the live ad settings are layered: values built into the class, then the JSON resource
 * from the content directory, then the document stored in the preferences under "AdsSettings_Key".
 * The first call of Initialize or Instance does the loading, so what a test puts in the
 * preferences or the content directory must be there before that call. Results are read from the
 * live object, from preferences reloaded from disk and from the log. The last tests change
 * settings that are already loaded, through Save or through the fetcher's ParseData.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/base/Log.h"
#include "engine/base/Preferences.h"
#include "game/ads/AdsRemoteSettings.h"
#include "game/ads/FetchAdsRemoteSettings.h"
#include "tests/support/EngineTest.h"

namespace {

// The test resource differs from the built-in values in every field.
constexpr const char* kResourceDocument = R"({"ShowInternetPopup":false,"ShowMediationOn2GB":true,"NextInterstitialDelay":15})";

// Brace lists fill this in field order: {false, true, 30} means popup off, mediation on 2GB on and
// a delay of 30.
struct Settings {
    bool showInternetPopup;
    bool showMediationOn2GB;
    int nextInterstitialDelay;
};

void ExpectSettings(const AdsRemoteSettings& live, const Settings& expected) {
    EXPECT_EQ(live.ShowInternetPopup, expected.showInternetPopup);
    EXPECT_EQ(live.ShowMediationOn2GB, expected.showMediationOn2GB);
    EXPECT_EQ(live.NextInterstitialDelay, expected.nextInterstitialDelay);
}

class AdsRemoteSettingsTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // Without this the resource would not be found and the built-in true, false, 10 would
        // appear where the tests expect false, true, 15.
        engine().SetContentDirectory(TEST_DATA_DIR);
    }
    // What another launch of the game would find on the disk.
    static std::string StoredOnDisk(const std::string& key) {
        // Reloading makes the answer come from the disk and not from values still held in memory.
        // The "<absent>" default keeps a missing key apart from a stored empty string, which one
        // of the cases uses.
        engine::Preferences::Reload();
        return engine::Preferences::GetString(key, "<absent>");
    }
};

TEST_F(AdsRemoteSettingsTest, FirstLaunchStoresTheResourceDocumentAndUsesItsValues) {
    // With a document already stored this would not be a first launch, and the resource would not
    // be what gets written.
    ASSERT_FALSE(engine::Preferences::HasKey(AdsRemoteSettings::prefsKey));
    AdsRemoteSettings::Initialize();

    ExpectSettings(AdsRemoteSettings::Instance(), {false, true, 15});
    EXPECT_EQ(StoredOnDisk("AdsSettings_Key"), kResourceDocument);
    EXPECT_TRUE(engine::Log::Contains(std::string("Loaded RemoteSettings: \n\n") + kResourceDocument));
}

TEST_F(AdsRemoteSettingsTest, OneLiveObjectWhoseDocumentMatchesItsFields) {
    AdsRemoteSettings& first = AdsRemoteSettings::Instance();
    EXPECT_EQ(&AdsRemoteSettings::Instance(), &first);
    // Changing a field directly shows that ToJson is built from the current fields: 42 replaces
    // the resource's 15, the other two stay.
    first.NextInterstitialDelay = 42;
    EXPECT_EQ(first.ToJson(), R"({"ShowInternetPopup":false,"ShowMediationOn2GB":true,"NextInterstitialDelay":42})");
}

TEST_F(AdsRemoteSettingsTest, WithoutItsResourceTheGameUsesTheBuiltInValues) {
    // Replaces the directory chosen in SetUp, which works only because nothing has asked for the
    // settings yet.
    engine().SetContentDirectory(std::string(TEST_DATA_DIR) + "/missing");
    ExpectSettings(AdsRemoteSettings::Instance(), {true, false, 10});
    EXPECT_TRUE(engine::Log::Contains("RemoteSettings.json cannot be read"));
    EXPECT_EQ(StoredOnDisk("AdsSettings_Key"),
              R"({"ShowInternetPopup":true,"ShowMediationOn2GB":false,"NextInterstitialDelay":10})");
}

struct StoredDocumentCase {
    const char* stored;
    Settings expected;
    // A broken document is replaced by the resource's and kept aside.
    bool broken;
};

class StoredDocumentTest : public AdsRemoteSettingsTest, public ::testing::WithParamInterface<StoredDocumentCase> {};

TEST_P(StoredDocumentTest, StoredDocumentOverwritesOnlyWhatItNamesOrIsSetAsideWhenBroken) {
    const auto& c = GetParam();
    engine::Preferences::SetString("AdsSettings_Key", c.stored);
    // Puts the document on the disk as an earlier launch would have left it; the checks below
    // reload from there.
    engine::Preferences::Save();
    // This first Instance call does the loading. A stored delay of 30 over the resource's false,
    // true, 15 gives false, true, 30.
    ExpectSettings(AdsRemoteSettings::Instance(), c.expected);
    if (c.broken) {
        EXPECT_EQ(StoredOnDisk("AdsSettings_Key"), kResourceDocument);
        EXPECT_EQ(StoredOnDisk("AdsSettings_Key.broken"), c.stored);
        EXPECT_TRUE(engine::Log::Contains("the document stored under \"AdsSettings_Key\" is broken"));
    } else {
        // A valid partial document stays as it was written and is not filled up to all three
        // fields.
        EXPECT_EQ(StoredOnDisk("AdsSettings_Key"), c.stored);
        EXPECT_EQ(StoredOnDisk("AdsSettings_Key.broken"), "<absent>");
    }
    EXPECT_TRUE(engine::Log::Contains("Loaded RemoteSettings: \n\n" + StoredOnDisk("AdsSettings_Key")));
}

// Unknown keys are ignored, and 0 and -5 are taken as they are, with no range applied. 3000000000
// counts as wrongly typed because it exceeds 2147483647, the largest 32-bit int.
INSTANTIATE_TEST_SUITE_P(
    Documents, StoredDocumentTest,
    ::testing::Values(
        // Partial documents: only the named fields change.
        StoredDocumentCase{R"({"NextInterstitialDelay":30})", {false, true, 30}, false},
        StoredDocumentCase{R"({"ShowInternetPopup":true})", {true, true, 15}, false},
        StoredDocumentCase{R"({})", {false, true, 15}, false},
        StoredDocumentCase{R"({"ShowInternetPopup":true,"ShowMediationOn2GB":false,"NextInterstitialDelay":0})",
                           {true, false, 0}, false},
        StoredDocumentCase{R"({"SomethingNew":1,"NextInterstitialDelay":-5})", {false, true, -5}, false},
        // Not JSON, or not the settings' shape.
        StoredDocumentCase{"not json", {false, true, 15}, true},
        StoredDocumentCase{"", {false, true, 15}, true},
        StoredDocumentCase{R"({"NextInterstitialDelay":30)", {false, true, 15}, true},
        StoredDocumentCase{"[1,2]", {false, true, 15}, true},
        StoredDocumentCase{"30", {false, true, 15}, true},
        // Wrongly typed: nothing of the document is taken, not even its good fields.
        StoredDocumentCase{R"({"ShowInternetPopup":true,"NextInterstitialDelay":"30"})", {false, true, 15}, true},
        StoredDocumentCase{R"({"ShowInternetPopup":1})", {false, true, 15}, true},
        StoredDocumentCase{R"({"ShowMediationOn2GB":"true"})", {false, true, 15}, true},
        StoredDocumentCase{R"({"NextInterstitialDelay":30.5})", {false, true, 15}, true},
        StoredDocumentCase{R"({"NextInterstitialDelay":3000000000})", {false, true, 15}, true},
        StoredDocumentCase{R"({"NextInterstitialDelay":null})", {false, true, 15}, true}));

TEST_F(AdsRemoteSettingsTest, SavedDocumentTakesEffectAtOnceAndOnLaterLaunches) {
    AdsRemoteSettings& live = AdsRemoteSettings::Instance();
    // The fields the document leaves out keep their values, so false, true, 15 becomes false,
    // false, 15, while the disk gets the text exactly as passed.
    live.Save(R"({"ShowMediationOn2GB":false})");
    ExpectSettings(live, {false, false, 15});
    EXPECT_TRUE(engine::Log::Contains("Saved RemoteSettings: \n\n{\"ShowMediationOn2GB\":false}"));
    EXPECT_EQ(StoredOnDisk("AdsSettings_Key"), R"({"ShowMediationOn2GB":false})");
}

TEST_F(AdsRemoteSettingsTest, FetcherIgnoresDocumentsOfTwoCharactersOrFewer) {
    auto& fetcher = Make("RemoteSettings").AddComponent<FetchAdsRemoteSettings>();
    fetcher.Initialize();
    EXPECT_TRUE(fetcher.hasInitialized);
    AdsRemoteSettings& live = AdsRemoteSettings::Instance();
    fetcher.ParseData("");
    fetcher.ParseData("{}");
    // "{}" has exactly two characters, the longest text still ignored. The log has to be checked
    // because an empty document would leave the fields unchanged even if it were saved.
    EXPECT_FALSE(engine::Log::Contains("Saved RemoteSettings"));
    fetcher.ParseData(R"({"NextInterstitialDelay":45})");
    ExpectSettings(live, {false, true, 45});
}

}  // namespace
