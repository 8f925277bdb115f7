#pragma once
#include "engine/base/Log.h"
#include "platform/WebBrowser.h"

namespace platform {

// Opens nothing: writes the address to the engine log.
class LoggedBrowser : public WebBrowser {
public:
    void OpenAddress(const std::string& url) override { engine::Log::Info("Browser: " + url); }
};

}  // namespace platform
