#pragma once
#include "platform/WebBrowser.h"

namespace platform {

// The desktop's browser: `xdg-open URL`, started without a shell, so the address stays an address.
class SystemBrowser : public WebBrowser {
public:
    void OpenAddress(const std::string& url) override;
};

}  // namespace platform
