#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "engine/base/Application.h"
#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "platform/DesktopAndroidBridge.h"
#include "platform/ToastOverlay.h"
#include "tests/support/EngineTest.h"

namespace {

using DesktopAndroidBridgeTest = testing_support::EngineTest;

// Reads the whole file with its line breaks, so the tests compare exact contents; a file that
// cannot be opened gives an empty string.
std::string PluginLog() {
    std::ifstream in(platform::DesktopAndroidBridge::PluginLogFile());
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST_F(DesktopAndroidBridgeTest, ThePluginsLogMethodsWriteItsLogFileAsTheyAreCalled) {
    platform::DesktopAndroidBridge bridge;
    const std::string plugin = platform::DesktopAndroidBridge::kMonetizationClass;
    bridge.CallStatic(plugin, "logMessage", {"Fetching Consent"});
    bridge.CallStatic(plugin, "logWarning", {"slow network"});
    // The break inside the message is written as it is, so this one call takes two lines and only
    // the first carries the E.
    bridge.CallStatic(plugin, "logError", {"two\nlines"});
    // Neither an unknown method nor an unknown class may add to the plugin's log file; the unknown
    // method is also named in the engine's log.
    bridge.CallStatic(plugin, "logShout", {"nobody hears this"});
    bridge.CallStatic("android.widget.Other", "logMessage", {"nor this"});
    EXPECT_EQ(PluginLog(), "I Fetching Consent\nW slow network\nE two\nlines\n");
    EXPECT_TRUE(engine::Log::Contains("Android bridge: no static method com.brambleway.device.BWMonetization.logShout"));
}

TEST_F(DesktopAndroidBridgeTest, TheAdvertisingIdIsOnePerInstall) {
    const std::string plugin = platform::DesktopAndroidBridge::kMonetizationClass;
    const auto first = platform::DesktopAndroidBridge().CallStaticString(plugin, "getAdvertisingId", {"activity"});
    ASSERT_TRUE(first.has_value());
    EXPECT_EQ(first->size(), 36u);
    EXPECT_EQ(platform::DesktopAndroidBridge().CallStaticString(plugin, "getAdvertisingId", {"activity"}), first);

    // Another data folder stands for another install, so the id must follow the folder and not the
    // process.
    engine::Application::SetPersistentDataPath(dataDir() / "another install");
    const auto other = platform::DesktopAndroidBridge().CallStaticString(plugin, "getAdvertisingId", {"activity"});
    EXPECT_NE(other, first);
    EXPECT_FALSE(platform::DesktopAndroidBridge().CallStaticString(plugin, "getSomethingElse", {}).has_value());
}

TEST_F(DesktopAndroidBridgeTest, AToastIsLoggedAndShownForItsTimeOfRealTime) {
    platform::DesktopAndroidBridge().ShowToast("Debug Mode Enabled", false);
    EXPECT_TRUE(engine::Log::Contains("Toast: Debug Mode Enabled"));
    EXPECT_EQ(PluginLog(), "T Debug Mode Enabled\n");
    ASSERT_NE(engine::GameObject::Find(platform::ToastOverlay::kObjectName), nullptr);
    // Stops 0.1 s short of the toast's end; the 0.2 s after it then carry the time 0.1 s past.
    Seconds(platform::ToastOverlay::kShortSeconds - 0.1f);
    EXPECT_NE(engine::GameObject::Find(platform::ToastOverlay::kObjectName), nullptr);
    Seconds(0.2f);
    EXPECT_EQ(engine::GameObject::Find(platform::ToastOverlay::kObjectName), nullptr);
}

}  // namespace
