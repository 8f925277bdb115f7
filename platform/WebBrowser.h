#pragma once
#include <string>

#include "engine/base/Service.h"

namespace platform {

// The system's web browser as a service: opens one address that Browser has checked is a plain
// http or https address. While none is plugged in, the address is only written to the log, so
// tests and headless runs open nothing; the desktop player plugs in the SystemBrowser.
class WebBrowser : public engine::Service<WebBrowser> {
public:
    virtual ~WebBrowser();
    virtual void OpenAddress(const std::string& url) = 0;

    // What answers while nothing is plugged in (see engine::Service).
    static WebBrowser& StandIn();
};

}  // namespace platform
