#pragma once
#include <optional>
#include <string>
#include <vector>

#include "engine/base/Service.h"
namespace platform {

// The phone's Java side as the game reaches it: static methods of Java classes called by name, and
// the system toast. On the desktop a stand-in answers (DesktopAndroidBridge); tests may plug in
// their own.
class AndroidBridge : public engine::Service<AndroidBridge> {
public:
    virtual ~AndroidBridge();

    // A static method taking strings and returning nothing.
    virtual void CallStatic(const std::string& javaClass, const std::string& method,
                            const std::vector<std::string>& arguments) = 0;
    // A static method returning a string; nothing when the call fails.
    virtual std::optional<std::string> CallStaticString(const std::string& javaClass, const std::string& method,
                                                        const std::vector<std::string>& arguments) = 0;
    virtual void ShowToast(const std::string& message, bool isLong) = 0;
    // Opens a web address in the phone's browser, handed over as an address, never as a command.
    virtual void OpenUrl(const std::string& url) = 0;
    // The name of the phone's system language in English ("English", "German").
    virtual std::string SystemLanguage() = 0;
    // Opens the system's Wi-Fi network picker; throws std::runtime_error when it cannot.
    virtual void OpenWifiPicker() = 0;

    // What answers while nothing is plugged in (see engine::Service).
    static AndroidBridge& StandIn();
};

}  // namespace platform
