#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/Browser.h"
#include "platform/WebBrowser.h"
#include "tests/support/EngineTest.h"

namespace {

// The system's browser, recording what it is asked to open.
struct RecordingBrowser : platform::WebBrowser {
    std::vector<std::string> opened;
    void OpenAddress(const std::string& url) override { opened.push_back(url); }
};

using BrowserTest = testing_support::EngineTest;

struct Address {
    const char* url;
    bool web;
};

class BrowserAddressTest : public BrowserTest, public testing::WithParamInterface<Address> {};

// Only a plain http or https address reaches the browser: no other scheme, nothing a program
// could take for an option, no spaces or control characters that could split or hide a part.
TEST_P(BrowserAddressTest, OnlyPlainWebAddressesReachTheBrowser) {
    RecordingBrowser browser;
    platform::WebBrowser::Use(&browser);
    const std::vector<std::string>& handedOn = browser.opened;

    const std::string url = GetParam().url;
    EXPECT_EQ(platform::Browser::IsWebAddress(url), GetParam().web);
    EXPECT_EQ(platform::Browser::Open(url), GetParam().web);

    const std::vector<std::string> expected = GetParam().web ? std::vector<std::string>{url} : std::vector<std::string>{};
    EXPECT_EQ(handedOn, expected);
    EXPECT_EQ(platform::Browser::Opened(), expected);
    platform::WebBrowser::Use(nullptr);
}

INSTANTIATE_TEST_SUITE_P(
    Addresses, BrowserAddressTest,
    testing::Values(Address{"https://brambleway.example/dentist/privacy", true},
                    Address{"http://brambleway.example", true},
                    Address{"HTTPS://play.google.com/store/apps/details?id=com.brambleway.dentist", true},
                    Address{"https://play.google.com/store/apps/developer?id=Brambleway%20Games", true},
                    Address{"https://", false},
                    Address{"", false},
                    Address{"file:///etc/passwd", false},
                    Address{"javascript:alert(1)", false},
                    Address{"mailto:parents@brambleway.example", false},
                    Address{"--help", false},
                    Address{"brambleway.example/privacy", false},
                    Address{" https://brambleway.example", false},
                    Address{"https://brambleway.example/a b", false},
                    Address{"https://brambleway.example/\n--new-window", false},
                    Address{"https://brambleway.example/;rm -rf ~", false},
                    Address{"https://brambleway.example/\t", false}));

// A new engine forgets what was opened and goes back to recording only, so no test or headless
// run ever starts the system's browser.
TEST_F(BrowserTest, ANewEngineRecordsAgainWithoutOpening) {
    RecordingBrowser browser;
    platform::WebBrowser::Use(&browser);
    platform::Browser::Open("https://brambleway.example");
    RestartEngine();
    EXPECT_TRUE(platform::Browser::Opened().empty());
    EXPECT_TRUE(platform::Browser::Open("https://brambleway.example/again"));
    EXPECT_EQ(browser.opened.size(), 1u);
    EXPECT_EQ(platform::Browser::Opened(), std::vector<std::string>{"https://brambleway.example/again"});
}

}  // namespace
