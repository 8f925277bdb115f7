/*
 * Checks the addresses the game opens for its privacy policy and store pages, first with the
 * shipped settings and then with small settings files written for each case. A case's file is put
 * into a temporary content folder before any link is asked for. The three links are then compared
 * with the expected text, and the captured log is searched last, once reading them has had the
 * chance to log a complaint.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/base/Log.h"
#include "game/frontend/WebLinks.h"
#include "platform/Browser.h"
#include "tests/support/EngineTest.h"

namespace {

using WebLinksTest = testing_support::EngineTest;

// The links the game ships open as web addresses.
TEST_F(WebLinksTest, TheShippedLinksAreWebAddresses) {
    // The exact addresses are fixed here, so a change to the shipped settings must be made in this
    // test as well.
    EXPECT_EQ(WebLinks::PrivacyPolicy(), "https://brambleway.example/dentist/privacy");
    EXPECT_EQ(WebLinks::AppPage(), "https://play.google.com/store/apps/details?id=com.brambleway.dentist");
    EXPECT_EQ(WebLinks::DeveloperPage(), "https://play.google.com/store/apps/developer?id=Brambleway%20Games");
    for (const std::string& link : {WebLinks::PrivacyPolicy(), WebLinks::AppPage(), WebLinks::DeveloperPage()})
        EXPECT_TRUE(platform::Browser::IsWebAddress(link)) << link;
}

struct LinksFile {
    const char* name;
    const char* text;  // nullptr: no file at all
    // This and the next two fields are the expected links; an empty string means that the link
    // opens nothing.
    const char* privacy;
    const char* app;
    const char* developer;
    const char* logged;  // what the log names, or "" when it stays quiet
};

class LinksFileTest : public WebLinksTest, public testing::WithParamInterface<LinksFile> {
protected:
    void SetUp() override {
        WebLinksTest::SetUp();
        const auto content = dataDir() / "content";
        std::filesystem::create_directories(content / "settings");
        // The stream is a temporary, so the file is written out and closed at the end of this
        // statement, before anything reads it. Without text the folder exists but the file does
        // not.
        if (GetParam().text) std::ofstream(content / "settings" / "links.json") << GetParam().text;
        engine().SetContentDirectory(content);
    }
    // Both texts must stand in the same log line. An empty part is found in every line, so
    // Logged("") asks whether any line names the file at all, which is how the quiet case is
    // checked.
    static bool Logged(const std::string& part) {
        for (const auto& line : engine::Log::Captured())
            if (line.text.find(part) != std::string::npos && line.text.find("links.json") != std::string::npos)
                return true;
        return false;
    }
};

// A bad settings file never makes a link open something else: the link opens nothing, and the
// log names the file and what is wrong with it. Store identifiers are encoded as query values.
TEST_P(LinksFileTest, EachLinkComesFromItsSetting) {
    const LinksFile& file = GetParam();
    EXPECT_EQ(WebLinks::PrivacyPolicy(), file.privacy);
    EXPECT_EQ(WebLinks::AppPage(), file.app);
    EXPECT_EQ(WebLinks::DeveloperPage(), file.developer);
    if (std::string(file.logged).empty())
        EXPECT_FALSE(Logged("")) << "a good file is read without complaint";
    else
        EXPECT_TRUE(Logged(file.logged)) << "expected the log to name " << file.logged;
}

// Faults differ in reach. A file that cannot be parsed empties all three links, even though
// "Broken" holds a readable policy address. A single bad value empties only its own link: with 7
// as the policy, both store links still work. In "Complete", the identifier "A & B Games" becomes
// A%20%26%20B%20Games, since a bare & would end the query value.
INSTANTIATE_TEST_SUITE_P(
    Files, LinksFileTest,
    testing::Values(
        LinksFile{"Complete",
                  R"({"privacyPolicy": "https://a.example/p", "storeHost": "https://s.example",
                      "appId": "com.a.b", "developerId": "A & B Games"})",
                  "https://a.example/p", "https://s.example/store/apps/details?id=com.a.b",
                  "https://s.example/store/apps/developer?id=A%20%26%20B%20Games", ""},
        LinksFile{"Missing", nullptr, "", "", "", "cannot be read"},
        LinksFile{"Broken", R"({"privacyPolicy": "https://a.example/p",)", "", "", "", "cannot be read"},
        LinksFile{"PolicyNotText",
                  R"({"privacyPolicy": 7, "storeHost": "https://s.example", "appId": "x", "developerId": "y"})", "",
                  "https://s.example/store/apps/details?id=x", "https://s.example/store/apps/developer?id=y",
                  "\"privacyPolicy\""},
        LinksFile{"NoStoreIds", R"({"privacyPolicy": "https://a.example/p", "storeHost": "https://s.example"})",
                  "https://a.example/p", "", "", "\"appId\""}),
    [](const testing::TestParamInfo<LinksFile>& info) { return info.param.name; });

}  // namespace
