#pragma once
#include <filesystem>
#include <mutex>

#include "platform/AndroidBridge.h"

namespace platform {

// The phone's Java side on the desktop. It knows the game's own plugin class
// "com.brambleway.device.BWMonetization": its log methods append to android/BWMonetization.log in
// the data folder, and "getAdvertisingId" answers an id made once per data folder (an install) and
// kept in android/advertising-id. A toast is written to that log and to the engine log, and shown
// over the game for 2 s (3.5 s when long). Other classes and methods are logged as unknown.
class DesktopAndroidBridge : public AndroidBridge {
public:
    static constexpr const char* kMonetizationClass = "com.brambleway.device.BWMonetization";

    void CallStatic(const std::string& javaClass, const std::string& method,
                    const std::vector<std::string>& arguments) override;
    std::optional<std::string> CallStaticString(const std::string& javaClass, const std::string& method,
                                                const std::vector<std::string>& arguments) override;
    void ShowToast(const std::string& message, bool isLong) override;
    // Writes the address to the engine log; the desktop opens no browser.
    void OpenUrl(const std::string& url) override;
    // "English": the desktop stands in for a phone set to English.
    std::string SystemLanguage() override { return "English"; }
    // Writes to the engine log that the picker would open.
    void OpenWifiPicker() override;

    static std::filesystem::path PluginLogFile();
    static std::filesystem::path AdvertisingIdFile();

private:
    void AppendToPluginLog(const std::string& line);
    std::string AdvertisingId();

    // The plugin is called from the SDKs' threads as well as the main thread.
    std::mutex mutex_;
};

}  // namespace platform
