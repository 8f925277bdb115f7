#include "platform/WebBrowser.h"

#include "platform/LoggedBrowser.h"

namespace platform {

WebBrowser::~WebBrowser() = default;

WebBrowser& WebBrowser::StandIn() {
    static LoggedBrowser logged;
    return logged;
}

}  // namespace platform
