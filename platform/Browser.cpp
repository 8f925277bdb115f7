/*
 * Checks an address, records it and passes it to the WebBrowser in use. Open is what adds to the
 * list kept for the process, and the reset hook empties that list again.
 */
#include "platform/Browser.h"

#include <algorithm>
#include <cctype>

#include "engine/base/Log.h"
#include "engine/base/ProcessReset.h"
#include "platform/SystemBrowser.h"

namespace platform {
namespace {
std::vector<std::string>& opened() {
    static std::vector<std::string> addresses;
    return addresses;
}

bool StartsWithNoCase(const std::string& text, const std::string& prefix) {
    return text.size() >= prefix.size() &&
           std::equal(prefix.begin(), prefix.end(), text.begin(),
                      [](char wanted, char given) { return std::tolower(static_cast<unsigned char>(given)) == wanted; });
}

const engine::ProcessReset reset([] { opened().clear(); });
}  // namespace

bool Browser::IsWebAddress(const std::string& url) {
    const bool web = StartsWithNoCase(url, "https://") || StartsWithNoCase(url, "http://");
    const bool plain = std::none_of(url.begin(), url.end(), [](char c) {
        return std::iscntrl(static_cast<unsigned char>(c)) || std::isspace(static_cast<unsigned char>(c));
    });
    return web && plain && url.find("://") + 3 < url.size();
}

bool Browser::Open(const std::string& url) {
    if (!IsWebAddress(url)) {
        engine::Log::Warning("Browser: '" + url + "' is not an http or https address; not opened");
        return false;
    }
    opened().push_back(url);
    WebBrowser::Current().OpenAddress(url);
    return true;
}

void Browser::UseSystemBrowser() {
    static SystemBrowser system;
    WebBrowser::Use(&system);
}

const std::vector<std::string>& Browser::Opened() { return opened(); }

}  // namespace platform
